"""The settlement in time of an analysis, read out of the engine into numpy arrays."""

from __future__ import annotations

import ctypes
from dataclasses import dataclass

import numpy

from . import _library as lib
from . import fields


@dataclass(frozen=True, eq=False)
class TimeResults:
    """The answer of a problem that asks for time (:class:`veldor.TimeRequest`), as the
    "time" object of the results document holds it: float64 read-only arrays, times in
    ``unit`` ("day" or "year"), settlements in in or mm, pore pressures in ksf or kPa, degrees
    of consolidation as fractions. A value the document holds as null is NaN here, a time
    never reached +inf.

    - ``times`` (T,): the times of the answer, ascending;
    - ``stages``: the steps of loading and unloading, a structured array of ``start``,
      ``end`` and ``sign`` (+1 loading, -1 unloading);
    - ``final_primary`` (P,): each point's primary settlement once every load has
      consolidated;
    - ``settlement``, ``secondary``, ``degree`` (P, T): the settlement (primary and
      secondary), its secondary part and the point's degree of consolidation;
    - ``layer_degree`` (P, L, T): each layer's degree of consolidation beneath each point;
    - ``degrees`` (D,) asked and ``time_to_degree`` (P, D) the time each point reaches them;
    - ``isochrone_times`` (I,) asked, ``depths`` (K,) the depth points and ``isochrones``
      (P, I, K) the excess pore pressure at them.
    """

    unit: str
    times: numpy.ndarray
    stages: numpy.ndarray
    final_primary: numpy.ndarray
    settlement: numpy.ndarray
    secondary: numpy.ndarray
    degree: numpy.ndarray
    layer_degree: numpy.ndarray
    degrees: numpy.ndarray
    time_to_degree: numpy.ndarray
    isochrone_times: numpy.ndarray
    depths: numpy.ndarray
    isochrones: numpy.ndarray

    def table(self) -> dict[str, numpy.ndarray]:
        """One row per point and time, as time_settlements.csv: equal-length columns
        ``point`` (1-based), ``time``, ``settlement``, ``secondary`` and ``degree``, ready for
        ``pandas.DataFrame``."""
        points, times = self.settlement.shape
        return {
            "point": numpy.repeat(numpy.arange(1, points + 1), times),
            "time": numpy.tile(self.times, points),
            "settlement": self.settlement.reshape(-1).copy(),
            "secondary": self.secondary.reshape(-1).copy(),
            "degree": self.degree.reshape(-1).copy(),
        }


def _doubles(count: int) -> ctypes.Array:
    return (ctypes.c_double * count)()


def _filled(function, *arguments) -> numpy.ndarray:
    """The values of an array getter of doubles, through the size-then-fill convention."""
    count = function(*arguments, None, 0)
    values = _doubles(count)
    function(*arguments, values, count)
    return numpy.frombuffer(values, dtype=numpy.float64).copy()


def _read_only(*arrays: numpy.ndarray) -> None:
    for array in arrays:
        array.flags.writeable = False


def time_results(run) -> TimeResults | None:
    """The settlement in time of a completed analysis that asked for it; None otherwise."""
    library, handle = run._library, run.handle
    times = _filled(library.veldor_get_times, handle)
    if times.size == 0:
        return None
    stage_records = run.array("veldor_get_time_stages", lib.TimeStageRecord)
    stages = numpy.frombuffer(stage_records, dtype=numpy.dtype(lib.TimeStageRecord)).copy()
    final_primary = _filled(library.veldor_get_final_primary, handle)
    points, count = final_primary.size, times.size
    depths = numpy.array(run.array("veldor_get_depth_points", ctypes.c_float), dtype=numpy.float64)
    degrees = _filled(library.veldor_get_time_list, handle, fields.TIME_DEGREES)
    isochrone_times = _filled(library.veldor_get_time_list, handle, fields.TIME_ISOCHRONE_TIMES)
    summary = lib.Summary()
    library.veldor_get_summary(handle, ctypes.byref(summary))
    layers = summary.layers

    settlement, secondary, degree = (numpy.empty((points, count)) for _ in range(3))
    layer_degree = numpy.empty((points, layers, count))
    time_to_degree = numpy.empty((points, degrees.size))
    isochrones = numpy.empty((points, isochrone_times.size, depths.size))
    for p in range(points):
        rows = [_doubles(count) for _ in range(3)]
        library.veldor_get_time_settlements(handle, p + 1, *rows, count)
        for target, row in zip((settlement, secondary, degree), rows):
            target[p] = numpy.frombuffer(row, dtype=numpy.float64)
        for layer in range(layers):
            layer_degree[p, layer] = _filled(library.veldor_get_layer_degrees, handle, p + 1, layer + 1)
        time_to_degree[p] = _filled(library.veldor_get_times_to_degree, handle, p + 1)
        for k in range(isochrone_times.size):
            isochrones[p, k] = _filled(library.veldor_get_isochrone, handle, p + 1, k + 1)

    unit = "year" if _value(run, fields.TIME, fields.TIME_UNIT) == fields.TIME_YEARS else "day"
    found = TimeResults(
        unit,
        times,
        stages,
        final_primary,
        settlement,
        secondary,
        degree,
        layer_degree,
        degrees,
        time_to_degree,
        isochrone_times,
        depths,
        isochrones,
    )
    _read_only(*(getattr(found, name) for name in found.__dataclass_fields__ if name != "unit"))
    return found


def _value(run, kind: int, field: int) -> float:
    """A number field of the handle's problem."""
    value = ctypes.c_double()
    run._library.veldor_get_value(run.handle, kind, 0, field, ctypes.byref(value))
    return value.value
