"""The settlement in time of an analysis, read out of the engine into numpy arrays."""

from __future__ import annotations

import ctypes
from dataclasses import dataclass

import numpy

from . import _library as lib
from . import fields


@dataclass(frozen=True)
class AsaokaEstimate:
    """Asaoka's estimate from a plate's readings at equal ``interval``s from ``start_time``:
    S_k = ``intercept`` + ``slope`` S_(k-1), ``final_settlement`` = intercept / (1 - slope),
    ``determination`` the line's r squared and ``cv_over_drainage_path_squared`` -4 ln(slope)
    / (pi^2 interval). When not ``made``, ``reason`` says why."""

    made: bool
    reason: str
    start_time: float
    interval: float
    intercept: float
    slope: float
    determination: float
    final_settlement: float
    cv_over_drainage_path_squared: float


@dataclass(frozen=True)
class HyperbolicEstimate:
    """The hyperbolic estimate from a plate's readings from ``start_time`` (the settlement
    ``start_settlement`` then): (t - t0) / (S - S0) = ``intercept`` + ``slope`` (t - t0),
    ``final_settlement`` = S0 + 1 / slope. When not ``made``, ``reason`` says why."""

    made: bool
    reason: str
    start_time: float
    start_settlement: float
    intercept: float
    slope: float
    determination: float
    final_settlement: float


@dataclass(frozen=True)
class FittedValue:
    """One value of a plate's fit: ``name`` "rate_factor" or "compressibility_factor", its
    ``initial`` and ``fitted`` factor and ``standard_error`` (NaN when the fit did not
    converge); for the rate, the soil value it stands for (``soil_value``
    "consolidation_coefficient" or "permeability", else "") given and fitted."""

    name: str
    initial: float
    fitted: float
    standard_error: float
    soil_value: str
    soil_initial: float
    soil_fitted: float


@dataclass(frozen=True, eq=False)
class PlateFit:
    """A plate's least-squares fit of soil ``curve``: when ``made``, its ``values``
    (:class:`FittedValue`, the rate first), whether it ``converged`` in ``iterations``, the
    ``residuals`` (R,) (reading less fitted model), their ``root_mean_square_error`` and the
    fitted model's ``settlement`` (T,) at the answer's times. ``reason`` says why it was not
    made or did not converge; a plate that names no soil has ``made`` False and no reason."""

    made: bool
    reason: str
    curve: int
    converged: bool
    iterations: int
    values: tuple
    residuals: numpy.ndarray
    root_mean_square_error: float
    settlement: numpy.ndarray


@dataclass(frozen=True, eq=False)
class PlateResult:
    """What a settlement plate's readings give, in their units: the plate's ``id``, its
    ``point``, the readings' ``times`` and ``settlements`` (R,), the model's settlement with
    the values given at those times (``model_settlement`` (R,)), the site estimates
    ``asaoka`` and ``hyperbolic`` and the ``fit`` (:class:`PlateFit`)."""

    id: str
    point: int
    times: numpy.ndarray
    settlements: numpy.ndarray
    model_settlement: numpy.ndarray
    asaoka: AsaokaEstimate
    hyperbolic: HyperbolicEstimate
    fit: PlateFit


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
      (P, I, K) the excess pore pressure at them;
    - ``plates``: a :class:`PlateResult` for each settlement plate, in the problem's order.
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
    plates: tuple = ()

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
        tuple(_plate(run, k) for k in range(1, library.veldor_count(handle, fields.PLATE) + 1)),
    )
    arrays = (name for name in found.__dataclass_fields__ if name not in ("unit", "plates"))
    _read_only(*(getattr(found, name) for name in arrays))
    return found


def _estimate(kind, record: lib.PlateEstimateRecord):
    names = (name for name in kind.__dataclass_fields__ if name not in ("made", "reason"))
    values = {name: getattr(record, name) for name in names}
    return kind(made=bool(record.made), reason=record.reason.decode("latin-1"), **values)


def _plate(run, plate: int) -> PlateResult:
    """The answer for plate ``plate`` (1-based) of a completed analysis."""
    library, handle = run._library, run.handle
    asaoka, hyperbolic, fit = lib.PlateEstimateRecord(), lib.PlateEstimateRecord(), lib.PlateFitRecord()
    library.veldor_get_plate_estimates(handle, plate, asaoka, hyperbolic, fit)
    value_records = run.array("veldor_get_plate_fitted_values", lib.FittedValueRecord, plate)
    values = tuple(
        FittedValue(
            record.name.decode("latin-1"),
            record.initial,
            record.fitted,
            record.standard_error,
            record.soil_value.decode("latin-1"),
            record.soil_initial,
            record.soil_fitted,
        )
        for record in value_records
    )
    series = {
        code: _filled(library.veldor_get_plate_series, handle, plate, code)
        for code in (
            fields.PLATE_SERIES_MODEL,
            fields.PLATE_SERIES_RESIDUALS,
            fields.PLATE_SERIES_FITTED,
        )
    }
    count = library.veldor_get_plate_readings(handle, plate, None, None, 0)
    times, settlements = _doubles(count), _doubles(count)
    library.veldor_get_plate_readings(handle, plate, times, settlements, count)
    buffer = ctypes.create_string_buffer(64)
    library.veldor_get_text(handle, fields.PLATE, plate, fields.PLATE_ID, buffer, len(buffer))
    point = ctypes.c_double()
    library.veldor_get_value(handle, fields.PLATE, plate, fields.PLATE_POINT, ctypes.byref(point))
    found = PlateResult(
        buffer.value.decode("latin-1"),
        int(point.value),
        numpy.frombuffer(times, dtype=numpy.float64).copy(),
        numpy.frombuffer(settlements, dtype=numpy.float64).copy(),
        series[fields.PLATE_SERIES_MODEL],
        _estimate(AsaokaEstimate, asaoka),
        _estimate(HyperbolicEstimate, hyperbolic),
        PlateFit(
            bool(fit.made),
            fit.reason.decode("latin-1"),
            fit.curve,
            bool(fit.converged),
            fit.iterations,
            values,
            series[fields.PLATE_SERIES_RESIDUALS],
            fit.root_mean_square_error,
            series[fields.PLATE_SERIES_FITTED],
        ),
    )
    _read_only(
        found.times, found.settlements, found.model_settlement, found.fit.residuals, found.fit.settlement
    )
    return found


def _value(run, kind: int, field: int) -> float:
    """A number field of the handle's problem."""
    value = ctypes.c_double()
    run._library.veldor_get_value(run.handle, kind, 0, field, ctypes.byref(value))
    return value.value
