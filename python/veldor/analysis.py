"""A problem held in the engine's library, changed value by value and analysed again."""

from __future__ import annotations

import numpy

from . import _building, fields
from . import _library as lib
from .engine import Finding, Results, _findings_or_raise, _floats, _load, _Run, _warn
from .problem import Problem, _checked, _int32, _pair, _readings, _real, _sequence, _text, _vertices
from .statuses import STATUS_COMPLETED


class Analysis:
    """One problem held in one handle of the engine's library, to change and analyse again.

    ``source`` is a :class:`veldor.Problem` (passed in record by record), the path of an
    input data file or its text (read by the library). Records are named by kind and
    1-based position, their fields as the package's records name them::

        analysis = veldor.Analysis(problem)
        analysis.layer(1).unit_weight = 125.0
        analysis.curve(1).pairs = [(0.0, 0.05), (1.0, 0.5), (4.0, 2.0)]
        print(analysis.totals())

    or by the library's codes (:mod:`veldor.fields`) with :meth:`set` and :meth:`get`. A
    change that leaves the loads, the points' positions and the layers' depths as they were
    (a curve, a unit weight, a thickness factor, a start layer) keeps the stress increases
    of the last analysis: the next one computes only the settlements. Values are checked as
    the package's records check them when set, and by the library when analysed.
    ``threads`` shares each analysis among that many threads (0 or None: one per hardware
    thread); any count gives the same results.
    """

    def __init__(self, source, *, threads: int | None = None):
        self._run = _Run()
        try:
            if threads is not None:
                self._run.set_threads(threads)
            self._run.check(_load(self._run, source))
        except BaseException:
            self._run.close()
            raise
        self._builder = _building.Builder(self._run)
        self._analysed_as_is = False  # whether the handle holds the results of the problem as it stands

    # ------------------------------------------------------------------------------ records

    def layer(self, index: int) -> "RecordView":
        """Soil layer ``index`` (1-based)."""
        return RecordView(self, fields.LAYER, index)

    def curve(self, index: int) -> "RecordView":
        """Compressibility curve ``index``: ``pairs`` (strain %, pressure) or ``slope`` (%)."""
        return RecordView(self, fields.CURVE, index)

    def point(self, index: int) -> "RecordView":
        """Settlement point ``index``."""
        return RecordView(self, fields.POINT, index)

    def area(self, index: int) -> "RecordView":
        """Loaded area ``index``."""
        return RecordView(self, fields.AREA, index)

    def pile(self, index: int) -> "RecordView":
        """Pile group ``index``."""
        return RecordView(self, fields.PILE, index)

    def load(self, index: int) -> "RecordView":
        """Drawn load ``index``: its ``vertices`` [(x, y), ...] beside its values."""
        return RecordView(self, fields.LOAD, index)

    def drain(self, index: int) -> "RecordView":
        """Drain pattern ``index``."""
        return RecordView(self, fields.DRAIN, index)

    def plate(self, index: int) -> "RecordView":
        """Settlement plate ``index``: its ``readings`` [(time, settlement), ...] beside its
        values."""
        return RecordView(self, fields.PLATE, index)

    def count(self, kind: int) -> int:
        """The number of records of a kind (``veldor.fields.LAYER``, ...)."""
        return self._builder.count(kind)

    def set(self, kind: int, index: int, field: int, value) -> None:
        """Set a field by the library's codes: a number, or a text for the titles, a curve's
        title and an area's identifier. Raises :class:`EngineError` (status 20) for a kind,
        index or field that names nothing."""
        self._changed()
        if isinstance(value, str):
            self._builder.set_text(kind, index, field, _text("text", value))
        else:
            self._builder.set_value(kind, index, field, value)

    def get(self, kind: int, index: int, field: int) -> float:
        """A number field by the library's codes, as the engine holds it."""
        return self._builder.get_value(kind, index, field)

    def problem(self) -> Problem:
        """The problem as it stands, as records."""
        return _building.take(self._run)

    def replace(self, problem: Problem) -> None:
        """Hold ``problem`` instead, passed in record by record."""
        self._changed()
        _building.build(self._run, problem)

    def _changed(self) -> None:
        self._run.generation += 1
        self._analysed_as_is = False

    # ------------------------------------------------------------------------------ analyses

    def findings(self) -> list[Finding]:
        """The checks of the data of the problem as it stands; raises :class:`ProblemError`
        for a value that would stop the analysis."""
        return _findings_or_raise(self._run)

    def analyse(self) -> Results:
        """Analyse the problem as it stands (unless it was analysed as it stands) and return
        its :class:`Results`, raising and warning as :func:`veldor.run` does. The results'
        files can be written until the next change."""
        self._analysed()
        results = Results(self._run, owned=False)
        _warn(results.findings)
        return results

    def totals(self) -> numpy.ndarray:
        """Analyse and return only the total settlement of every point, a float32 array:
        the fast path of a study. Raises as :func:`veldor.run` does; does not warn."""
        self._analysed()
        return _floats(self._run.array("veldor_get_points", lib.PointRecord), "total_settlement")

    def _analysed(self) -> None:
        if self._analysed_as_is:
            return
        status = self._run._library.veldor_analyse(self._run.handle)
        if status != STATUS_COMPLETED:
            self._changed()  # a stop leaves results of its own; a change must come first
            raise self._run.stop(status)
        self._analysed_as_is = True

    def close(self) -> None:
        """Free the library's handle."""
        self._run.close()

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()


# The fields that travel by calls of their own: a curve's pairs and slope, a load's vertices,
# a plate's readings.
_SHAPE_FIELDS = {
    (fields.CURVE, "pairs"),
    (fields.CURVE, "slope"),
    (fields.LOAD, "vertices"),
    (fields.PLATE, "readings"),
}


class RecordView:
    """One record of an :class:`Analysis`: its fields read and set by the names of the
    package's records (:class:`veldor.Layer`, ...), each value checked as they check it."""

    __slots__ = ("_builder", "_analysis", "_kind", "_index")

    def __init__(self, analysis: Analysis, kind: int, index: int):
        _int32("index", index)
        count = analysis.count(kind)
        if not 1 <= index <= count:
            name = fields.LISTS[kind]
            raise IndexError(f"{name[:-1]} {index} is not in the problem: it has {count} {name}")
        object.__setattr__(self, "_analysis", analysis)
        object.__setattr__(self, "_builder", analysis._builder)
        object.__setattr__(self, "_kind", kind)
        object.__setattr__(self, "_index", index)

    def _field(self, name: str) -> tuple[dict, int]:
        for table in (fields.NUMBER_FIELDS, fields.TEXT_FIELDS):
            if name in table.get(self._kind, {}):
                return table, table[self._kind][name]
        if (self._kind, name) in _SHAPE_FIELDS:
            return {}, 0
        raise AttributeError(f"a {fields.LISTS[self._kind][:-1]} has no field {name!r}")

    def __getattr__(self, name: str):
        table, field = self._field(name)
        if table is fields.TEXT_FIELDS:
            return self._builder.get_text(self._kind, self._index, field)
        if table is fields.NUMBER_FIELDS:
            value = self._builder.get_value(self._kind, self._index, field)
            kind = _building.RECORDS[self._kind]._kinds()[name]
            return _checked(kind, name, int(value)) if kind is int else value
        if name == "vertices":
            return self._builder.get_vertices(self._index)
        if name == "readings":
            return self._builder.get_readings(self._index)
        pairs = self._builder.get_pairs(self._index)
        if name == "pairs":
            return pairs
        return None if pairs else self._builder.get_value(self._kind, self._index, fields.CURVE_SLOPE_PERCENT)

    def __setattr__(self, name: str, value) -> None:
        table, field = self._field(name)
        self._analysis._changed()
        if table is fields.TEXT_FIELDS:
            self._builder.set_text(self._kind, self._index, field, _text(name, value))
        elif table is fields.NUMBER_FIELDS:
            kind = _building.RECORDS[self._kind]._kinds()[name]
            self._builder.set_value(self._kind, self._index, field, _checked(kind, name, value))
        elif name == "vertices":
            self._builder.set_vertices(self._index, _vertices(value))
        elif name == "readings":
            self._builder.set_readings(self._index, _readings(value))
        elif name == "pairs":
            pairs = [_pair(k, pair) for k, pair in enumerate(_sequence("pairs", value), 1)]
            _building.set_curve_shape(self._builder, self._index, pairs, None)
        else:
            if value is None:
                raise ValueError("slope: set the pairs to make a curve tabulated")
            _building.set_curve_shape(self._builder, self._index, [], _real("slope", value))

    def __repr__(self) -> str:
        return f"<{fields.LISTS[self._kind][:-1]} {self._index} of an analysis>"
