"""Running an analysis in memory through the engine's library, and its results."""

from __future__ import annotations

import ctypes
import datetime
import functools
import json
import numbers
import os
import threading
import warnings as python_warnings
from dataclasses import dataclass
from typing import Callable

import numpy

from . import _building
from . import _library as lib
from . import fields
from .errors import DataWarning, EngineError, InputError
from .problem import Problem
from .distortion import distortion_results
from .map_results import map_results
from .time_results import time_results
from .statuses import (
    INPUT_STATUSES,
    STATUS_AREA_CHECKS_FAILED,
    STATUS_COMPLETED,
    STATUS_INTERNAL_FAILURE,
    status_text,
)


BELOW_RANGE = "below"
ABOVE_RANGE = "above"
PRECONSOLIDATION_BELOW_OVERBURDEN = "preconsolidation_below_overburden"
NO_EFFECTIVE_STRESS = "no_effective_stress"

# The kinds of warning by the library's numbers (VELDOR_WARNING_* of veldor_api.h).
WARNING_KINDS = {
    1: BELOW_RANGE,
    2: ABOVE_RANGE,
    3: PRECONSOLIDATION_BELOW_OVERBURDEN,
    4: NO_EFFECTIVE_STRESS,
}


def version() -> str:
    """The version of the engine's library, "MAJOR.MINOR.PATCH"."""
    return lib.library().veldor_version().decode()


def _text(raw: bytes) -> str:
    return raw.decode("latin-1")


@functools.cache
def _dtype(kind) -> numpy.dtype:
    """The numpy type of a ctypes type (converting a record's layout takes a while)."""
    return numpy.dtype(kind)


def _floats(values: ctypes.Array, field: str | None = None) -> numpy.ndarray:
    """A float32 array of its own: the values of a ctypes array of floats, or one field of a
    ctypes array of records."""
    view = numpy.frombuffer(values, dtype=_dtype(values._type_))
    return (view if field is None else view[field]).astype(numpy.float32)


def _read_only(array: numpy.ndarray) -> numpy.ndarray:
    array.flags.writeable = False
    return array


@dataclass(frozen=True)
class UnitLabels:
    """The unit symbols of a problem's unit system."""

    system: int
    name: str
    length: str
    pressure: str
    density: str
    force: str
    settlement: str


@dataclass(frozen=True)
class PointResult:
    """A settlement point and its total settlement (in or mm)."""

    number: int
    x: float
    y: float
    start_layer: int
    start_sublayer: int
    total: float


@dataclass(frozen=True)
class Sublayer:
    """A 0.5-thick sublayer: its depths, overburden pressure at the centre and initial
    strain F0 (a fraction)."""

    number: int
    layer: int
    curve: int
    top: float
    centre: float
    bottom: float
    thickness: float
    unit_weight: float
    thickness_factor: float
    overburden: float
    initial_strain: float


@dataclass(frozen=True, eq=False)
class RigidFootingResult:
    """A rigid footing once analysed (docs/rigid_footings.md): the plane it settles as,
    through its centre, and the contact pressures that make it settle so.

    ``area`` is the 1-based position of its area and ``id`` the area's identifier without
    its trailing blanks; ``settlement`` at the centre and ``misfit`` (the largest departure
    of a cell centre's settlement from the plane) are in or mm; ``tilt_x`` and ``tilt_y`` are
    the plane's slopes, dimensionless, positive where it settles more toward +X or +Y;
    ``iterations`` counts the steps taken. The cells, row by row (``cells_per_row`` to a row
    of a rectangle, to a ring of a circle), are read-only float64 arrays: ``x`` and ``y``
    their centroids, ``cell_area`` their plan areas and ``pressure`` their contact pressures
    (ksf or kPa; negative for tension)."""

    area: int
    id: str
    settlement: float
    tilt_x: float
    tilt_y: float
    misfit: float
    iterations: int
    cells_per_row: int
    x: numpy.ndarray
    y: numpy.ndarray
    cell_area: numpy.ndarray
    pressure: numpy.ndarray


@dataclass(frozen=True)
class RangeWarning:
    """A warning of the analysis; ``point`` and ``sublayer`` are 1-based.

    - ``kind`` "below" or "above": a final pressure outside its compressibility curve,
      ``limit`` the curve's first or last pressure;
    - "preconsolidation_below_overburden": a given preconsolidation pressure (``limit``)
      below the effective stress in place (``final_pressure``), taken as normally
      consolidated;
    - "no_effective_stress": the effective stress in place (``final_pressure``) is not above
      0 (``limit`` 0) beneath a model that needs no logarithm; the run goes on.
    """

    point: int
    sublayer: int
    curve: int
    kind: str
    final_pressure: float
    limit: float


@dataclass(frozen=True)
class Finding:
    """A value the engine accepts but that probably gives a meaningless result: ``item``
    names the record ("layer 2", "area 1 (TK)"), ``field`` its field ("THICKNESS FACTOR";
    empty when no single field applies), ``value`` the value found with its unit, and
    ``message`` what it does to the results."""

    item: str
    field: str
    value: str
    message: str

    def __str__(self) -> str:
        where = f"{self.item}, {self.field.lower()} {self.value}" if self.field else self.item
        return f"{where}: {self.message}"


class _Run:
    """One library handle; freed when closed or collected."""

    def __init__(self):
        self.handle = None
        self._library = lib.library()
        self.handle = self._library.veldor_run_create()
        if not self.handle.value:
            raise _out_of_memory()
        self._callbacks = []
        # Counts the changes of the handle's problem, so that results know when the handle no
        # longer holds them.
        self.generation = 0

    def close(self) -> None:
        if self.handle is not None and self.handle.value:
            self._library.veldor_run_destroy(self.handle)
        self.handle = None

    def __del__(self):
        self.close()

    def error(self) -> EngineError:
        info = lib.ErrorInfo()
        status = self._library.veldor_error(self.handle, ctypes.byref(info))
        record = _text(info.record_name)
        # The record of a read is named without its number ("SOIL LAYER RECORD"), the item of
        # a problem passed in with it ("LAYER 2").
        if info.record_number and not record.endswith(f" {info.record_number}"):
            record = f"{record} {info.record_number}"
        kind = InputError if status in INPUT_STATUSES else EngineError
        block = _text(info.message).strip("\n")
        # A note on a record that ran on over further lines stays in the block, not the message.
        lines = [line.strip() for line in block.splitlines() if not line.startswith(" NOTE: ")]
        lines = [line for line in lines if line]
        message = lines[-1] if lines else status_text(status)
        if status == STATUS_AREA_CHECKS_FAILED and len(lines) > 1:
            # The area checks name the areas under the heading of the first check that failed.
            message = f"{lines[0]} {lines[1]}"
        # A one-line message starts with the place of the error, which the fields hold.
        place = (
            f"{record}, FIELD {info.field_number} ({_text(info.field_name)}): "
            if info.field_number
            else f"{record}: "
        )
        for prefix in (f"LINE {info.line}, {place}", place):
            if record and message.startswith(prefix):
                message = message[len(prefix) :]
                break
        return kind(
            status,
            message,
            info.line,
            record,
            info.field_number,
            _text(info.field_name),
            _text(info.found),
            block,
        )

    def write_error(self, status: int, path) -> EngineError:
        """The error of a write that returned ``status``: the engine's file-check line, e.g.
        "THE JSON FILE x CANNOT BE OPENED: IT IS A DEVICE, NOT A REGULAR FILE"."""
        info = lib.ErrorInfo()
        if self._library.veldor_write_error(self.handle, ctypes.byref(info)) != status:
            return EngineError(status, f"{status_text(status)}: {os.fspath(path)}")
        line = _text(info.message)
        return EngineError(status, line.removeprefix("FILE ERROR: "), found=_text(info.found), text=line)

    def stop(self, status: int) -> EngineError:
        """The error of a call that returned ``status``."""
        error = self.error()
        return error if error.status == status else EngineError(status, status_text(status))

    def check(self, status: int) -> None:
        if status != STATUS_COMPLETED:
            raise self.stop(status)

    def set_trace(self, trace: Callable[[str], None]) -> None:
        callback = lib.TRACE_FUNCTION(lambda _user, line: trace(_text(line)))
        self._callbacks.append(callback)
        self._library.veldor_set_trace(self.handle, callback, None)

    def set_threads(self, threads: int) -> None:
        """How many threads the analyses share their points among: 0 one per hardware
        thread, 1 this thread alone; the results are the same for any count."""
        if isinstance(threads, bool) or not isinstance(threads, numbers.Integral) or threads < 0:
            raise ValueError(f"threads must be a whole number of 0 or more, not {threads!r}")
        self.check(self._library.veldor_set_threads(self.handle, min(int(threads), 2**31 - 1)))

    def set_progress(self, progress: Callable[[int, int], object]) -> None:
        callback = lib.PROGRESS_FUNCTION(
            lambda _user, done, total: 1 if progress(done, total) is False else 0
        )
        self._callbacks.append(callback)
        self._library.veldor_set_progress(self.handle, callback, None)

    def read_text(self, text: str | bytes) -> int:
        data = text.encode("latin-1") if isinstance(text, str) else text
        return self._library.veldor_read_text(self.handle, data, len(data))

    def read_file(self, path: str | os.PathLike) -> int:
        return self._library.veldor_read_file(self.handle, os.fsencode(path))

    def read_document(self, source: bytes | str | os.PathLike) -> int:
        """Reads a JSON problem document: its text as bytes, or its path."""
        library = self._library
        if isinstance(source, bytes):
            return library.veldor_read_problem_json_text(self.handle, source, len(source))
        return library.veldor_read_problem_json_file(self.handle, os.fsencode(source))

    def findings(self) -> list[Finding]:
        return [
            Finding(_text(f.item), _text(f.field), _text(f.value), _text(f.message))
            for f in self.array("veldor_get_findings", lib.FindingRecord)
        ]

    def array(self, getter: str, record, *arguments) -> ctypes.Array:
        function = getattr(self._library, getter)
        count = function(self.handle, *arguments, None, 0)
        buffer = (record * count)()
        function(self.handle, *arguments, buffer, count)
        return buffer

    def text(self, getter: str, *arguments, capacity: int = 0, encoding: str = "latin-1") -> str:
        """The whole text of a text getter: asked for its size first, or, given a capacity,
        into a buffer of that size first, so that a text that fits is made once. The engine's
        texts are bytes as read (latin-1 keeps each one); the HTML page is UTF-8."""
        function = getattr(self._library, getter)
        buffer = ctypes.create_string_buffer(capacity) if capacity else None
        size = function(self.handle, *arguments, buffer, capacity)
        if size >= capacity:
            buffer = ctypes.create_string_buffer(size + 1)
            function(self.handle, *arguments, buffer, size + 1)
        return buffer.raw[:size].decode(encoding)


# Room for the page of a problem of full capacity (about 2 MB): its grid runs cost a part of
# an analysis, so the page is made once.
_PAGE_CAPACITY = 4 << 20


def _report_options(
    version_label: str | None,
    prepared_by: str | None,
    input_name: str | None,
    output_name: str | None,
    plot_name: str | None,
    time: datetime.datetime | None,
) -> lib.ReportOptions:
    def encoded(value):
        return None if value is None else os.fsencode(value)

    options = lib.ReportOptions(
        encoded(version_label),
        encoded(prepared_by),
        encoded(input_name),
        encoded(output_name),
        encoded(plot_name),
    )
    if time is not None:
        options.use_time = 1
        options.time = lib.Time(time.year, time.month, time.day, time.hour, time.minute, time.second)
    return options


class Results:
    """The results of one analysis, read out of the engine into Python values and numpy
    arrays of the engine's float32 numbers.

    - :attr:`points`: one :class:`PointResult` per settlement point, in input order;
      :attr:`totals` their total settlements (in or mm) as an array;
    - :attr:`sublayers`: one :class:`Sublayer` per sublayer (overburden, initial strain);
    - :meth:`profile`: centre depth, average stress increase and settlement of each sublayer
      beneath a point; :attr:`stress` and :attr:`settlement` the last two as points ×
      sublayers arrays; :attr:`depth_points` the depths where stresses are computed and
      :attr:`stress_increase` the increase at each, points × depth points;
    - :attr:`warnings`: the warnings of the analysis as :class:`RangeWarning` objects;
    - :attr:`rigid_footings`: one :class:`RigidFootingResult` per rigid footing, in the
      order of its area: settlement, tilts and contact pressures (empty without one);
    - :attr:`time`: the settlement in time (:class:`veldor.TimeResults`) of a problem that
      asks for it (:class:`veldor.TimeRequest`); None for one that asks for none;
    - :attr:`distortion`: the outcome of the problem's distortion checks
      (:class:`veldor.DistortionResults`); None for a problem without checks;
    - :attr:`map`: the final settlements over the problem's map (:class:`veldor.MapResults`:
      numpy arrays of positions and settlements, the smallest and largest, a grid's
      distortion between neighbouring nodes); None for a problem without a map;
    - :attr:`findings`: the checks of the data as :class:`Finding` objects (each also
      issued as a :class:`DataWarning` by :func:`run` and :func:`analyse`);
    - the writers of the report, plot, message, JSON, CSV and HTML files and their texts.

    The arrays are read-only, like the records: copy one to change it. ``error`` is None,
    or the stop of a run made by :func:`analyse`. Results hold the engine's run until
    :meth:`close` (or a ``with`` block) frees it; the values read out stay usable after that.
    """

    def __init__(self, run: _Run, error: EngineError | None = None, owned: bool = True):
        self._run = run
        self._owned = owned
        self._generation = run.generation
        self.error = error
        summary = lib.Summary()
        run._library.veldor_get_summary(run.handle, ctypes.byref(summary))
        units = lib.UnitInfo()
        run._library.veldor_get_units(run.handle, ctypes.byref(units))
        self.title = (_text(summary.title1), _text(summary.title2))
        self.units = UnitLabels(
            units.system,
            *(
                _text(getattr(units, name))
                for name in ("name", "length", "pressure", "density", "force", "settlement")
            ),
        )
        point_records = run.array("veldor_get_points", lib.PointRecord)
        self.points = [
            PointResult(p.number, p.x, p.y, p.start_layer, p.start_sublayer, p.total_settlement)
            for p in point_records
        ]
        self.totals = _read_only(_floats(point_records, "total_settlement"))
        self.sublayers = [
            Sublayer(
                s.number,
                s.layer,
                s.curve_index,
                s.depth_to_top,
                s.centre_depth,
                s.depth_to_bottom,
                s.thickness,
                s.unit_weight,
                s.thickness_factor,
                s.overburden,
                s.initial_strain,
            )
            for s in run.array("veldor_get_sublayers", lib.SublayerRecord)
        ]
        self.depth_points = _read_only(_floats(run.array("veldor_get_depth_points", ctypes.c_float)))
        shape = (len(self.points), len(self.sublayers))
        self.stress = numpy.empty(shape, dtype=numpy.float32)
        self.settlement = numpy.empty(shape, dtype=numpy.float32)
        self.stress_increase = numpy.empty((len(self.points), len(self.depth_points)), dtype=numpy.float32)
        for p in range(len(self.points)):
            profile = run.array("veldor_get_point_profile", lib.PointSublayerRecord, p + 1)
            self.stress[p] = _floats(profile, "average_stress_increase")
            self.settlement[p] = _floats(profile, "settlement")
            self.stress_increase[p] = _floats(run.array("veldor_get_stress_increase", ctypes.c_float, p + 1))
        for array in (self.stress, self.settlement, self.stress_increase):
            _read_only(array)
        self.warnings = [
            RangeWarning(
                w.point,
                w.sublayer,
                w.curve_index,
                WARNING_KINDS.get(w.kind, str(w.kind)),
                w.final_pressure,
                w.limit,
            )
            for w in run.array("veldor_get_warnings", lib.WarningRecord)
        ]
        self.findings = run.findings()
        self.rigid_footings = _rigid_footings(run)
        self.time = time_results(run)
        self.distortion = None
        self.map = None
        has_checks = run.text("veldor_distortion_json_text", encoding="utf-8").strip() != "{}"
        has_map = run._library.veldor_count(run.handle, fields.MAP) > 0
        if has_checks or has_map:
            analysed = json.loads(run.text("veldor_json_text", encoding="utf-8"))["results"]
            if analysed is not None:
                self.distortion = distortion_results(analysed) if has_checks else None
                if "map" in analysed:
                    self.map = map_results(run._library, run.handle, analysed["map"])

    def profile(self, point: int) -> numpy.ndarray:
        """Beneath the 1-based ``point``, one row per sublayer: (centre depth, average stress
        increase, settlement), a sublayers × 3 float32 array."""
        self._check_point(point)
        centres = numpy.array([sublayer.centre for sublayer in self.sublayers], dtype=numpy.float32)
        return numpy.column_stack((centres, self.stress[point - 1], self.settlement[point - 1]))

    def as_arrays(self) -> tuple[numpy.ndarray, numpy.ndarray, numpy.ndarray]:
        """``(totals, stress, settlement)``: the arrays :attr:`totals`, :attr:`stress` and
        :attr:`settlement`."""
        return self.totals, self.stress, self.settlement

    # ------------------------------------------------------------------------------ outputs

    def _check_point(self, point) -> None:
        if isinstance(point, bool) or not isinstance(point, numbers.Integral):
            raise TypeError(f"a point is given by its 1-based position, a whole number, not {point!r}")
        if not 1 <= point <= len(self.points):
            raise IndexError(f"point {point} is not in the results: there are {len(self.points)} points")

    def sublayer_states(self, point: int) -> numpy.ndarray:
        """Beneath the 1-based ``point``, one record per sublayer from the point's first, in
        double precision: a numpy structured array with the fields ``sublayer``, ``branch``
        (0 curve, 1 normally consolidated, 2 overconsolidated, 3 crossing, 4 unloading,
        5 modulus), ``centre_depth``, ``thickness``, ``total_stress``, ``pore_pressure``,
        ``effective_stress``, ``preconsolidation``, ``stress_increase``,
        ``final_effective_stress``, ``strain`` (positive in compression) and ``settlement``
        (negative for heave). Read from the engine's run, so the results must be open."""
        self._check_point(point)
        run = self._handle()
        function = run._library.veldor_get_sublayer_states
        size = ctypes.sizeof(lib.SublayerStateRecord)
        count = function(run.handle, point, None, 0, size)
        buffer = (lib.SublayerStateRecord * count)()
        function(run.handle, point, buffer, count, size)
        return numpy.ctypeslib.as_array(buffer).copy()

    def _handle(self):
        if self._run is None or self._run.handle is None:
            raise ValueError("the results are closed: the engine's files can no longer be written")
        if self._run.generation != self._generation:
            raise ValueError(
                "the analysis has changed since these results: analyse it again to write its files"
            )
        return self._run

    def report_text(
        self,
        version_label=None,
        prepared_by=None,
        input_name=None,
        output_name=None,
        plot_name=None,
        time=None,
    ) -> str:
        """The report as text; the heading shows the given version label, preparer, file
        names and time (``datetime``; None: the local clock)."""
        options = _report_options(version_label, prepared_by, input_name, output_name, plot_name, time)
        return self._handle().text("veldor_report_text", ctypes.byref(options))

    def write_report(
        self,
        path,
        version_label=None,
        prepared_by=None,
        input_name=None,
        output_name=None,
        plot_name=None,
        time=None,
    ) -> None:
        """Write the report file, byte for byte as the classic routine writes it for a
        control file holding the same label, preparer and names (``output_name`` defaults
        to ``path``)."""
        options = _report_options(
            version_label,
            prepared_by,
            input_name,
            os.fspath(path) if output_name is None else output_name,
            plot_name,
            time,
        )
        run = self._handle()
        self._written(
            run, run._library.veldor_write_report(run.handle, os.fsencode(path), ctypes.byref(options)), path
        )

    def plot_text(self) -> str:
        """The plot output file as text."""
        return self._handle().text("veldor_plot_text")

    def messages_text(self) -> str:
        """The message file as text."""
        return self._handle().text("veldor_messages_text")

    def json_text(self) -> str:
        """The results document as JSON text."""
        return self._handle().text("veldor_json_text")

    def csv_text(self, table: str = "points") -> str:
        """``points.csv`` ("points"), ``profiles.csv`` ("profiles"), ``sublayers.csv``
        ("sublayers": the sublayer states of a problem with soil models or groundwater; only
        the header for a classic problem), ``contact_pressures.csv`` ("contact_pressures":
        the rigid footings' cells; only the header without one), ``time_settlements.csv``
        ("time_settlements": every point at every time; only the header without time) or
        ``map.csv`` ("map": every map point's final settlement, with a grid node's column and
        row; only the header without a map) as text."""
        tables = {
            "points": 1,
            "profiles": 2,
            "sublayers": 3,
            "contact_pressures": 4,
            "time_settlements": 5,
            "map": 6,
        }
        if not isinstance(table, str) or table not in tables:
            raise ValueError(
                "table must be 'points', 'profiles', 'sublayers', 'contact_pressures', "
                f"'time_settlements' or 'map', not {table!r}"
            )
        return self._handle().text("veldor_csv_text", tables[table])

    def html_text(self, input_name=None) -> str:
        """The HTML report page (docs/html_report.md) as text; it names the input by the file
        name part of ``input_name``, else of the file read. Empty unless the analysis
        completed."""
        options = _report_options(None, None, input_name, None, None, None)
        return self._handle().text(
            "veldor_html_text", ctypes.byref(options), capacity=_PAGE_CAPACITY, encoding="utf-8"
        )

    def write_html(self, path, input_name=None) -> None:
        """Write the HTML report page; needs a completed analysis."""
        options = _report_options(None, None, input_name, None, None, None)
        run = self._handle()
        self._written(
            run, run._library.veldor_write_html(run.handle, os.fsencode(path), ctypes.byref(options)), path
        )

    def write_plot(self, path) -> None:
        """Write the plot output file."""
        self._write("veldor_write_plot", path)

    def write_messages(self, path) -> None:
        """Write the message file."""
        self._write("veldor_write_messages", path)

    def write_json(self, path) -> None:
        """Write the results document as JSON."""
        self._write("veldor_write_json", path)

    def write_csv(self, directory) -> None:
        """Write points.csv, profiles.csv, sublayers.csv, contact_pressures.csv,
        time_settlements.csv and, for a problem with a map, map.csv into an existing
        directory."""
        self._write("veldor_write_csv", directory)

    def _write(self, writer: str, path) -> None:
        run = self._handle()
        self._written(run, getattr(run._library, writer)(run.handle, os.fsencode(path)), path)

    @staticmethod
    def _written(run: _Run, status: int, path) -> None:
        if status != STATUS_COMPLETED:
            raise run.write_error(status, path)

    def close(self) -> None:
        """Free the engine's run (or let go of the :class:`veldor.Analysis` that made them);
        the values read out stay."""
        if self._run is not None and self._owned:
            self._run.close()
        self._run = None

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()


def _rigid_footings(run: _Run) -> list[RigidFootingResult]:
    """The rigid footings of a completed analysis, each with its cells' arrays."""
    footings = run.array("veldor_get_rigid_footings", lib.RigidFootingRecord)
    if not footings:
        return []
    ids = [_text(area.id).rstrip(" ") for area in run.array("veldor_get_areas", lib.LoadRecord)]
    found = []
    for number, footing in enumerate(footings, 1):
        cells = run.array("veldor_get_contact_cells", lib.ContactCellRecord, number)
        view = numpy.frombuffer(cells, dtype=_dtype(lib.ContactCellRecord))
        arrays = [_read_only(view[name].copy()) for name in ("x", "y", "area", "pressure")]
        found.append(
            RigidFootingResult(
                footing.area,
                ids[footing.area - 1],
                footing.settlement,
                footing.tilt_x,
                footing.tilt_y,
                footing.misfit,
                footing.iterations,
                footing.cells_per_row,
                *arrays,
            )
        )
    return found


def _out_of_memory() -> EngineError:
    """The error of a run that found no memory, in the engine or in this process."""
    return EngineError(STATUS_INTERNAL_FAILURE, status_text(STATUS_INTERNAL_FAILURE))


def _load(run: _Run, source) -> int:
    """Puts a Problem into the handle through the building calls, or reads an input data
    file's text or path; returns the status of the read."""
    if isinstance(source, Problem):
        _building.build(run, source)
        return STATUS_COMPLETED
    if isinstance(source, (bytes, str)) and (
        "\n" in (source if isinstance(source, str) else source.decode("latin-1"))
    ):
        return run.read_text(source)
    return run.read_file(source)


def _analyse(source, trace, progress, threads) -> Results:
    """Reads and analyses; raises EngineError with status 17 when there is no memory even for
    the results."""
    try:
        return _analysed(source, trace, progress, threads)
    except MemoryError:
        pass
    # Raised only now, once the handle and the partial results of the failed attempt are freed.
    raise _out_of_memory()


def _analysed(source, trace, progress, threads) -> Results:
    engine_run = _Run()
    if threads is not None:
        engine_run.set_threads(threads)
    if trace is not None:
        engine_run.set_trace(trace)
    if progress is not None:
        engine_run.set_progress(progress)
    status = _load(engine_run, source)
    if status == STATUS_COMPLETED:
        status = engine_run._library.veldor_analyse(engine_run.handle)
    return Results(engine_run, None if status == STATUS_COMPLETED else engine_run.stop(status))


def analyse(
    source,
    trace: Callable[[str], None] | None = None,
    progress: Callable[[int, int], object] | None = None,
    threads: int | None = None,
) -> Results:
    """Read and analyse like :func:`run`, but without raising when the engine stops: the
    results' ``error`` holds the :class:`InputError` or :class:`EngineError` of the stop
    (None when the run completed), their values hold what was computed before it, and the
    classic files show the stop as the engine writes it. Issues the checks of the data as
    :func:`run` does. Raises :class:`EngineError` with status 17 when there is no memory even
    for the results."""
    results = _analyse(source, trace, progress, threads)
    _warn(results.findings)
    return results


def run(
    source,
    trace: Callable[[str], None] | None = None,
    progress: Callable[[int, int], object] | None = None,
    threads: int | None = None,
) -> Results:
    """Analyse a problem in memory and return its :class:`Results`.

    ``source`` is a :class:`Problem` (passed into the library record by record), the text
    of an input data file, or the path of one. ``trace`` receives the reader's trace lines;
    ``progress`` receives (done, total) load-and-point pairs of the stress step and cancels
    the run by returning False. ``threads`` shares the analysis among that many threads (0:
    one per hardware thread, 1: the calling thread alone; None: the library's default); the
    results are the same, bit for bit, for any count. Raises :class:`InputError` (status,
    line, record, field) for input the engine cannot use (for a Problem: ``record`` names
    the record, "LAYER 2", and ``field_name`` its value's key, "curve"), :class:`EngineError`
    for any other stop. Values
    the engine accepts but that probably give a meaningless result (a thickness factor not
    above 0, a layer that yields no sublayer, ...) are issued as :class:`DataWarning` through
    Python's ``warnings`` module and kept in the results' ``findings``.
    """
    results = _analyse(source, trace, progress, threads)
    if results.error is not None:
        results.close()
        raise results.error
    _warn(results.findings)
    return results


def _warn(findings: list[Finding]) -> None:
    for finding in findings:
        python_warnings.warn(DataWarning(finding), stacklevel=3)


def check_data(source) -> list[Finding]:
    """The checks of the data of a :class:`Problem`, an input data file's text or path,
    without analysing it: the values the engine accepts but that probably give a
    meaningless result. Raises like :func:`run` where the engine cannot read the input, and
    :class:`ProblemError` for a value that would stop the analysis."""
    engine_run = _Run()
    try:
        engine_run.check(_load(engine_run, source))
        return _findings_or_raise(engine_run)
    finally:
        engine_run.close()


def _findings_or_raise(engine_run: _Run) -> list[Finding]:
    found = _building.issues(engine_run)
    for issue in found:
        if issue.status != STATUS_COMPLETED:
            raise _building.problem_error(issue)
    return [Finding(issue.item, issue.field, issue.value, issue.message) for issue in found]


def read_problem(source, check: bool, document: bool = False) -> Problem:
    """The problem the library reads from an input data file or, with ``document``, a JSON
    problem document (its path, or its text as bytes); with ``check`` checked as
    :meth:`Problem.check` does."""
    engine_run = _Run()
    try:
        if document:
            engine_run.check(engine_run.read_document(source))
        elif isinstance(source, bytes):
            engine_run.check(engine_run.read_text(source))
        else:
            engine_run.check(engine_run.read_file(source))
        problem = _building.take(engine_run)
        if check:
            _findings_or_raise(engine_run)
        return problem
    finally:
        engine_run.close()


_local = threading.local()


def totals(text: str | bytes) -> numpy.ndarray:
    """The total settlement of every point of a problem given as input text, as a float32
    array: the fast path of a study. Reuses one engine run per thread; raises like
    :func:`run`."""
    engine_run = getattr(_local, "run", None)
    if engine_run is None:
        engine_run = _local.run = _Run()
    engine_run.check(engine_run.read_text(text))
    engine_run.check(engine_run._library.veldor_analyse(engine_run.handle))
    return _floats(engine_run.array("veldor_get_points", lib.PointRecord), "total_settlement")
