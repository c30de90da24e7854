"""A Problem passed into a library handle record by record, and taken back out of one, through
the library's building calls; the library's checks of the problem it holds."""

from __future__ import annotations

import ctypes
from dataclasses import dataclass

from . import _library as lib
from . import fields
from .distortion import DistortionChecks
from .errors import EngineError, ProblemError
from .maps import Map
from .problem import Area, Curve, Drain, Layer, Load, Pile, Plate, Point, Problem, TimeRequest
from .statuses import STATUS_COMPLETED, status_text

RECORDS = {
    fields.LAYER: Layer,
    fields.CURVE: Curve,
    fields.POINT: Point,
    fields.AREA: Area,
    fields.PILE: Pile,
    fields.LOAD: Load,
    fields.DRAIN: Drain,
    fields.PLATE: Plate,
    fields.TIME: TimeRequest,
}
_ITEM_NAMES = {kind: name[:-1] for kind, name in fields.LISTS.items()} | {fields.TIME: "time request"}


def _refused(status: int, what: str) -> EngineError:
    return EngineError(status, f"{status_text(status)}: {what}")


class Builder:
    """The building calls on one handle (``run``: an engine run with ``handle`` and
    ``_library``), each raising :class:`EngineError` when the library refuses it."""

    def __init__(self, run):
        self.library = run._library
        self.handle = run.handle
        # Bound once: a problem takes a few dozen calls, each worth a microsecond.
        self._set_value = self.library.veldor_set_value
        self._get_value = self.library.veldor_get_value
        self._value = ctypes.c_double()
        self._value_pointer = ctypes.byref(self._value)

    def set_distortion(self, checks: DistortionChecks) -> None:
        if not isinstance(checks, DistortionChecks):
            raise TypeError(f"distortion must be a DistortionChecks, not {checks!r}")
        text = checks.to_document().encode("utf-8")
        if status := self.library.veldor_set_distortion_json(self.handle, text, len(text)):
            raise _refused(status, "the distortion checks")

    def get_distortion(self) -> DistortionChecks:
        size = self.library.veldor_distortion_json_text(self.handle, None, 0)
        buffer = ctypes.create_string_buffer(size + 1)
        self.library.veldor_distortion_json_text(self.handle, buffer, size + 1)
        return DistortionChecks.from_document(buffer.raw[:size].decode("utf-8"))

    def set_map(self, problem_map: Map | None) -> None:
        if problem_map is not None and not isinstance(problem_map, Map):
            raise TypeError(f"map must be a Map or None, not {problem_map!r}")
        text = b"{}" if problem_map is None else problem_map.to_document().encode("utf-8")
        if status := self.library.veldor_set_map_json(self.handle, text, len(text)):
            message = f"{status_text(status)}: the library does not read it"
            raise ProblemError("map", message, "map", status=status)

    def get_map(self) -> Map | None:
        size = self.library.veldor_map_json_text(self.handle, None, 0)
        buffer = ctypes.create_string_buffer(size + 1)
        self.library.veldor_map_json_text(self.handle, buffer, size + 1)
        return Map.from_document(buffer.raw[:size].decode("utf-8"))

    def new_problem(self, units: int) -> None:
        if status := self.library.veldor_new_problem(self.handle, units):
            raise _refused(status, "a new problem")

    def count(self, kind: int) -> int:
        return self.library.veldor_count(self.handle, kind)

    def add(self, kind: int) -> int:
        index = ctypes.c_int32()
        if status := self.library.veldor_add(self.handle, kind, ctypes.byref(index)):
            raise _refused(status, f"a new {_ITEM_NAMES[kind]}")
        return index.value

    def set_value(self, kind: int, index: int, field: int, value) -> None:
        if status := self._set_value(self.handle, kind, index, field, value):
            raise _refused(status, f"field {field} of {_item(kind, index)}")

    def get_value(self, kind: int, index: int, field: int) -> float:
        if status := self._get_value(self.handle, kind, index, field, self._value_pointer):
            raise _refused(status, f"field {field} of {_item(kind, index)}")
        return self._value.value

    def set_text(self, kind: int, index: int, field: int, text: str) -> None:
        if status := self.library.veldor_set_text(self.handle, kind, index, field, text.encode("latin-1")):
            raise _refused(status, f"text {field} of {_item(kind, index)}")

    def get_text(self, kind: int, index: int, field: int) -> str:
        buffer = ctypes.create_string_buffer(80)
        size = self.library.veldor_get_text(self.handle, kind, index, field, buffer, len(buffer))
        if size >= len(buffer):
            buffer = ctypes.create_string_buffer(size + 1)
            self.library.veldor_get_text(self.handle, kind, index, field, buffer, size + 1)
        return buffer.raw[:size].decode("latin-1")

    def set_pairs(self, curve: int, pairs: list) -> None:
        count = len(pairs)
        strains = (ctypes.c_double * count)(*(strain for strain, _ in pairs))
        pressures = (ctypes.c_double * count)(*(pressure for _, pressure in pairs))
        if status := self.library.veldor_set_curve_pairs(self.handle, curve, strains, pressures, count):
            raise _refused(status, f"the pairs of curve {curve}")

    def get_pairs(self, curve: int) -> list[tuple[float, float]]:
        count = self.library.veldor_get_curve_pair_values(self.handle, curve, None, None, 0)
        strains, pressures = (ctypes.c_double * count)(), (ctypes.c_double * count)()
        self.library.veldor_get_curve_pair_values(self.handle, curve, strains, pressures, count)
        return list(zip(strains, pressures))

    def set_vertices(self, load: int, vertices: list) -> None:
        count = len(vertices)
        xs = (ctypes.c_double * count)(*(x for x, _ in vertices))
        ys = (ctypes.c_double * count)(*(y for _, y in vertices))
        if status := self.library.veldor_set_load_vertices(self.handle, load, xs, ys, count):
            raise _refused(status, f"the vertices of load {load}")

    def set_time_list(self, list_code: int, values: list) -> None:
        count = len(values)
        array = (ctypes.c_double * count)(*values)
        if status := self.library.veldor_set_time_list(self.handle, list_code, array, count):
            raise _refused(status, f"time list {list_code}")

    def get_time_list(self, list_code: int) -> list[float]:
        count = self.library.veldor_get_time_list(self.handle, list_code, None, 0)
        array = (ctypes.c_double * count)()
        self.library.veldor_get_time_list(self.handle, list_code, array, count)
        return list(array)

    def set_readings(self, plate: int, readings: list) -> None:
        count = len(readings)
        times = (ctypes.c_double * count)(*(time for time, _ in readings))
        settlements = (ctypes.c_double * count)(*(settlement for _, settlement in readings))
        if status := self.library.veldor_set_plate_readings(self.handle, plate, times, settlements, count):
            raise _refused(status, f"the readings of plate {plate}")

    def get_readings(self, plate: int) -> list[tuple[float, float]]:
        count = self.library.veldor_get_plate_readings(self.handle, plate, None, None, 0)
        times, settlements = (ctypes.c_double * count)(), (ctypes.c_double * count)()
        self.library.veldor_get_plate_readings(self.handle, plate, times, settlements, count)
        return list(zip(times, settlements))

    def get_vertices(self, load: int) -> list[tuple[float, float]]:
        count = self.library.veldor_get_load_vertices(self.handle, load, None, None, 0)
        xs, ys = (ctypes.c_double * count)(), (ctypes.c_double * count)()
        self.library.veldor_get_load_vertices(self.handle, load, xs, ys, count)
        return list(zip(xs, ys))


def _item(kind: int, index: int) -> str:
    if kind in (fields.PROBLEM, fields.TIME):
        return "the problem" if kind == fields.PROBLEM else "the time request"
    return f"{_ITEM_NAMES[kind]} {index}"


def build(run, problem: Problem) -> None:
    """Replace the handle's problem with ``problem``, record by record."""
    if not isinstance(problem, Problem):
        raise TypeError(f"a problem must be a Problem, not {problem!r}")
    builder = Builder(run)
    builder.new_problem(fields.UNITS_US)
    builder.set_value(fields.PROBLEM, 0, fields.UNIT_SYSTEM, int(problem.units))
    builder.set_value(fields.PROBLEM, 0, fields.PILE_LOAD_DEPTH_MODE, problem.pile_mode)
    builder.set_text(fields.PROBLEM, 0, fields.TITLE_1, problem.title[0])
    builder.set_text(fields.PROBLEM, 0, fields.TITLE_2, problem.title[1])
    for name, field in fields.NUMBER_FIELDS[fields.PROBLEM].items():
        builder.set_value(fields.PROBLEM, 0, field, getattr(problem, name))
    for kind, name in fields.LISTS.items():
        record_class = RECORDS[kind]
        for position, record in enumerate(getattr(problem, name), 1):
            if not isinstance(record, record_class):
                raise TypeError(f"{name} {position} must be a {record_class.__name__}, not {record!r}")
            index = builder.add(kind)
            set_record(builder, kind, index, record)
    if not isinstance(problem.time, TimeRequest):
        raise TypeError(f"time must be a TimeRequest, not {problem.time!r}")
    set_record(builder, fields.TIME, 0, problem.time)
    builder.set_distortion(problem.distortion)
    builder.set_map(problem.map)


def set_record(builder: Builder, kind: int, index: int, record) -> None:
    """Set every field of ``record`` into record ``index`` of its kind."""
    set_value, handle = builder._set_value, builder.handle
    for name, field in fields.NUMBER_FIELDS[kind].items():
        if set_value(handle, kind, index, field, getattr(record, name)):
            builder.set_value(kind, index, field, getattr(record, name))  # raises the refusal
    for name, field in fields.TEXT_FIELDS.get(kind, {}).items():
        builder.set_text(kind, index, field, getattr(record, name))
    if kind == fields.CURVE:
        set_curve_shape(builder, index, record.pairs, record.slope)
    elif kind == fields.LOAD:
        builder.set_vertices(index, record.vertices)
    elif kind == fields.PLATE:
        builder.set_readings(index, record.readings)
    elif kind == fields.TIME:
        for name, list_code in fields.TIME_LISTS.items():
            builder.set_time_list(list_code, getattr(record, name))


def set_curve_shape(builder: Builder, curve: int, pairs: list, slope: float | None) -> None:
    """A curve is either its pairs or its slope: a slope clears the pairs."""
    if slope is not None and pairs:
        raise ProblemError(f"curve {curve}", "has both a slope and pairs: a curve is either", field="slope")
    builder.set_pairs(curve, pairs)
    builder.set_value(fields.CURVE, curve, fields.CURVE_SLOPE_PERCENT, 0.0 if slope is None else slope)


def take(run) -> Problem:
    """The problem the handle holds, as records."""
    builder = Builder(run)
    problem = Problem(
        title=(
            builder.get_text(fields.PROBLEM, 0, fields.TITLE_1),
            builder.get_text(fields.PROBLEM, 0, fields.TITLE_2),
        ),
        units=int(builder.get_value(fields.PROBLEM, 0, fields.UNIT_SYSTEM)),
        pile_mode=int(builder.get_value(fields.PROBLEM, 0, fields.PILE_LOAD_DEPTH_MODE)),
        **_numbers(builder, Problem, fields.PROBLEM, 0),
    )
    for kind, name in fields.LISTS.items():
        records = [take_record(builder, kind, index) for index in range(1, builder.count(kind) + 1)]
        setattr(problem, name, records)
    problem.time = take_record(builder, fields.TIME, 0)
    problem.distortion = builder.get_distortion()
    problem.map = builder.get_map()
    return problem


def take_record(builder: Builder, kind: int, index: int):
    """Record ``index`` of its kind as the package's record."""
    record_class = RECORDS[kind]
    values = _numbers(builder, record_class, kind, index)
    for name, field in fields.TEXT_FIELDS.get(kind, {}).items():
        values[name] = builder.get_text(kind, index, field)
    if kind == fields.CURVE:
        values["pairs"] = builder.get_pairs(index)
        if not values["pairs"]:
            values["slope"] = builder.get_value(kind, index, fields.CURVE_SLOPE_PERCENT)
    elif kind == fields.LOAD:
        values["vertices"] = builder.get_vertices(index)
    elif kind == fields.PLATE:
        values["readings"] = builder.get_readings(index)
    elif kind == fields.TIME:
        for name, list_code in fields.TIME_LISTS.items():
            values[name] = builder.get_time_list(list_code)
    return record_class(**values)


def _numbers(builder: Builder, record_class, kind: int, index: int) -> dict:
    """The number fields of a record by name, whole numbers (and flags) as int."""
    kinds = record_class._kinds()
    return {
        name: (int if kinds[name] in (int, bool) else float)(builder.get_value(kind, index, field))
        for name, field in fields.NUMBER_FIELDS[kind].items()
    }


@dataclass(frozen=True)
class Issue:
    """One issue of the library's checks: ``status`` the stop it causes (0 for a finding),
    ``kind`` and ``index`` the record (0 for the problem or a finding)."""

    status: int
    kind: int
    index: int
    item: str
    field: str
    value: str
    message: str


def issues(run) -> list[Issue]:
    """Every issue of the handle's problem as the library's validation lists them: the
    values that would stop the analysis (status not 0) or, when there are none, the
    findings of the checks of the data (status 0)."""
    library = run._library
    count = library.veldor_validate(run.handle)
    if count < 0:
        raise _refused(-count, "the checks of the problem")
    found = []
    for index in range(1, count + 1):
        record = lib.Issue(size=ctypes.sizeof(lib.Issue))
        status = library.veldor_get_issue(run.handle, index, ctypes.byref(record))
        if status != STATUS_COMPLETED:
            raise _refused(status, f"issue {index} of the checks")
        texts = (getattr(record, name).decode("latin-1") for name in ("item", "field", "value", "message"))
        found.append(Issue(record.status, record.kind, record.index, *texts))
    return found


def problem_error(issue: Issue) -> ProblemError:
    return ProblemError(issue.item, issue.message, issue.field, issue.value, issue.status)
