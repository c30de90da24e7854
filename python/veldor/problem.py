"""A foundation-settlement problem as plain objects, and its input data file.

A :class:`Problem` holds the values of one input data file in the units of that file
(depths in ft or m, unit weights in lb/ft3 or kN/m3, strains and slopes in percent,
pressures in ksf or kPa). Every real of the input data file is held as the float32 the
engine reads, so that :meth:`Problem.to_text` writes a file that the engine reads back to
exactly these values; the soil models and groundwater, which the file cannot hold, keep
their reals as given (doubles).
"""

from __future__ import annotations

import copy
import ctypes
import dataclasses
import enum
import math
import numbers
import os
from dataclasses import dataclass, field

import numpy

from .distortion import DistortionChecks
from .maps import Map
from .statuses import STATUS_INPUT_OUT_OF_RANGE

from .numbers import INT32_MAX, INT32_MIN, float32


class Units(enum.IntEnum):
    """The unit system of a problem."""

    US = 1  #: ft, lb/ft3, ksf; settlements in inches
    SI = 2  #: m, kN/m3, kPa; settlements in millimetres


class Shape(enum.IntEnum):
    """The shape of a loaded area."""

    RECTANGLE = 1
    CIRCLE = 2


class SoilModel(enum.IntEnum):
    """How a curve gives its soil's compressibility (:attr:`Curve.model`)."""

    CURVE = 0  #: the pairs or the slope
    COMPRESSION_INDICES = 1  #: Cc, Cr and e0
    COMPRESSION_RATIOS = 2  #: CR and RR
    CONSTRAINED_MODULUS = 3  #: M
    VOLUME_COMPRESSIBILITY = 4  #: mv
    MODULUS_NUMBER = 5  #: m, a and pr
    ELASTIC_MODULUS = 6  #: E and Poisson's ratio


class Preconsolidation(enum.IntEnum):
    """How an index or ratio model gives its preconsolidation pressure
    (:attr:`Curve.preconsolidation`)."""

    NORMALLY_CONSOLIDATED = 0  #: s'p = s'v0
    PRESSURE = 1  #: s'p given
    OVERCONSOLIDATION_RATIO = 2  #: s'p = OCR s'v0
    PREOVERBURDEN_PRESSURE = 3  #: s'p = s'v0 + POP


class LoadKind(enum.IntEnum):
    """The kind of a drawn load (:attr:`Load.kind`)."""

    POLYGON = 1  #: a uniform pressure over its outline
    FILL = 2  #: unit weight x height over its outline
    EXCAVATION = 3  #: the soil above its depth removed over its outline
    STRIP = 4  #: a strip of plane strain, its centreline through two vertices
    EMBANKMENT = 5  #: an embankment, its crest's centreline through two vertices
    POINT = 6  #: a force at one vertex
    LINE = 7  #: a force per length along the segment between two vertices


class StressMethod(enum.IntEnum):
    """How the areas' and drawn loads' pressures spread (:attr:`Problem.stress_method`)."""

    BOUSSINESQ = 0  #: an elastic half-space
    WESTERGAARD = 1  #: held against lateral strain by thin rigid layers
    TWO_TO_ONE = 2  #: spread 2 vertical to 1 horizontal


class Secondary(enum.IntEnum):
    """How a curve gives its secondary compression index (:attr:`Curve.secondary_compression`)."""

    NONE = 0  #: no secondary compression
    VOID_RATIO = 1  #: C_alpha = de / dlog10 t, with the void ratio e0
    STRAIN = 2  #: C_alpha_eps = dstrain / dlog10 t


class TimeUnit(enum.IntEnum):
    """The unit of every time of a problem (:attr:`TimeRequest.unit`)."""

    DAYS = 0
    YEARS = 1


class Drainage(enum.IntEnum):
    """Whether a face of the soil profile lets the pore water out."""

    OPEN = 1
    CLOSED = 2


class DrainPattern(enum.IntEnum):
    """The layout of vertical drains in plan (:attr:`Drain.pattern`)."""

    SQUARE = 1
    TRIANGULAR = 2


class Double(float):
    """The annotation of a real held as given (a double), not rounded to float32."""


def _int32(name: str, value) -> int:
    if isinstance(value, bool) or not isinstance(value, numbers.Integral):
        raise TypeError(f"{name} must be a whole number, not {value!r}")
    if not INT32_MIN <= value <= INT32_MAX:
        raise ValueError(f"{name} = {value} is beyond the range of a 32-bit integer")
    return value


def _real(name: str, value) -> float:
    # A float is the common case, and asking the abstract base class is slow.
    if type(value) is not float:
        if isinstance(value, bool) or not isinstance(value, numbers.Real):
            raise TypeError(f"{name} must be a number, not {value!r}")
        value = float(value)
    if math.isnan(value) or math.isinf(value):
        raise ValueError(f"{name} = {value} is not a finite number")
    try:
        return float32(value)
    except OverflowError:
        raise ValueError(f"{name} = {value} is beyond the range of a single-precision real") from None


def _double(name: str, value) -> float:
    if isinstance(value, bool) or not isinstance(value, numbers.Real):
        raise TypeError(f"{name} must be a number, not {value!r}")
    value = float(value)
    if math.isnan(value) or math.isinf(value):
        raise ValueError(f"{name} = {value} is not a finite number")
    return value


def _flag(name: str, value) -> bool:
    if isinstance(value, bool):
        return value
    if isinstance(value, numbers.Integral) and value in (0, 1):
        return bool(value)
    raise TypeError(f"{name} must be True or False, not {value!r}")


def _text(name: str, value) -> str:
    if not isinstance(value, str):
        raise TypeError(f"{name} must be text, not {value!r}")
    if any(c in value for c in "\n\r\0"):
        raise ValueError(f"{name} must be one line")
    try:
        value.encode("latin-1")  # one byte per column, as the engine counts them
    except UnicodeEncodeError:
        raise ValueError(f"{name} {value!r} holds a character outside Latin-1") from None
    return value.rstrip(" ")


def _sequence(name: str, value) -> list:
    """A list or tuple as a list (the same list when it is one)."""
    if isinstance(value, list):
        return value
    if isinstance(value, tuple):
        return list(value)
    raise TypeError(f"{name} must be a list, not {value!r}")


def _pair(k: int, pair) -> tuple[float, float]:
    if not isinstance(pair, (list, tuple)) or len(pair) != 2:
        raise TypeError(f"pairs: pair {k} must be (strain, pressure), not {pair!r}")
    return (_real(f"pairs: pair {k} strain", pair[0]), _real(f"pairs: pair {k} pressure", pair[1]))


def _vertex(k: int, vertex) -> tuple[float, float]:
    if isinstance(vertex, numpy.ndarray):
        vertex = vertex.tolist()
    if not isinstance(vertex, (list, tuple)) or len(vertex) != 2:
        raise TypeError(f"vertices: vertex {k} must be (x, y), not {vertex!r}")
    return (_double(f"vertices: vertex {k} x", vertex[0]), _double(f"vertices: vertex {k} y", vertex[1]))


def _vertices(value) -> list[tuple[float, float]]:
    """Plan vertices as (x, y) tuples of doubles, from pairs (sequences or arrays of two) or
    an (n, 2) array."""
    if isinstance(value, numpy.ndarray):
        if value.ndim != 2 or value.shape[1] != 2:
            raise ValueError(f"vertices must be an (n, 2) array, not one of shape {value.shape}")
        value = value.tolist()
    return [_vertex(k, vertex) for k, vertex in enumerate(_sequence("vertices", value))]


# The check of a field by the kind of value it holds.
_CHECKS = {int: _int32, float: _real, Double: _double, str: _text, bool: _flag}

# The fields held as names: a valid whole number becomes its enumeration member.
_NAMED = {
    "model": SoilModel,
    "preconsolidation": Preconsolidation,
    "kind": LoadKind,
    "secondary_compression": Secondary,
    "unit": TimeUnit,
    "top_drainage": Drainage,
    "base_drainage": Drainage,
    "pattern": DrainPattern,
}


def _checked(kind, name: str, value):
    """``value`` checked (and rounded) as a field of ``kind`` holds it."""
    value = _CHECKS[kind](name, value) if kind in _CHECKS else value
    named = _NAMED.get(name)
    if named is not None and value in named.__members__.values():
        value = named(value)
    return value


class _Record:
    """Checks and rounds each field as it is set: whole numbers stay 32-bit integers,
    reals become float32 values (doubles for the soil models and groundwater), text is one
    line of Latin-1 without trailing blanks."""

    def __setattr__(self, name, value):
        super().__setattr__(name, _checked(self._kinds().get(name), name, value))

    @classmethod
    def _kinds(cls) -> dict:
        kinds = cls.__dict__.get("_kind_cache")
        if kinds is None:
            names = {"int": int, "float": float, "Double": Double, "str": str, "bool": bool}
            kinds = {f.name: names.get(f.type) for f in dataclasses.fields(cls)}
            cls._kind_cache = kinds
        return kinds


@dataclass(eq=True)
class Layer(_Record):
    """A soil layer, from the top down.

    ``depth_to_bottom`` is measured from the ground surface; ``unit_weight`` is in lb/ft3
    (U.S.) or kN/m3 (S.I.), moist above the water table; ``curve`` is the 1-based position
    of its compressibility curve in :attr:`Problem.curves`; ``thickness_factor`` multiplies
    the settlement of its sublayers; ``number`` is printed only.

    With groundwater (:attr:`Problem.groundwater`): ``saturated_unit_weight`` below the water
    table (0 takes ``unit_weight``); ``own_piezometric_level`` 1 makes the layer's pore
    pressure follow its own level at ``piezometric_depth`` below the ground (negative above).
    """

    number: int
    depth_to_bottom: float
    unit_weight: float
    curve: int = 1
    thickness_factor: float = 1.0
    saturated_unit_weight: Double = 0.0
    own_piezometric_level: int = 0
    piezometric_depth: Double = 0.0


@dataclass(eq=True)
class Curve(_Record):
    """A soil compressibility curve: either (strain %, pressure) pairs, strain against log
    pressure, or a single ``slope`` in percent (negative: an F-P slope of its magnitude per
    unit of pressure; zero or positive: an F-log P slope per tenfold pressure).

    ``number`` is printed only; layers refer to a curve by its position.

    Beside the curve, ``model`` (:class:`SoilModel`) may give the soil by other values, each
    model reading only its own: ``compression_index``, ``recompression_index`` and
    ``void_ratio``; ``compression_ratio`` and ``recompression_ratio``; ``constrained_modulus``
    (ksf or kPa); ``volume_compressibility`` (1/ksf or 1/kPa); ``modulus_number``,
    ``stress_exponent`` and ``reference_pressure`` (0 takes 2.0885 ksf or 100 kPa);
    ``elastic_modulus`` and ``poisson_ratio``. The index and ratio models take their
    preconsolidation pressure as ``preconsolidation`` (:class:`Preconsolidation`) says:
    ``preconsolidation_pressure``, ``overconsolidation_ratio`` or ``preoverburden_pressure``
    (pressures in ksf or kPa). These reals are held as given.

    For the settlement in time (keyword-only, times in :attr:`TimeRequest.unit`):
    ``consolidation_coefficient`` c_v (ft2 or m2 per unit of time) or, when it is 0,
    ``permeability`` k_v (ft or m per unit of time) with the model's compressibility;
    ``free_draining`` for a soil that settles as it is loaded and drains its neighbours;
    ``horizontal_coefficient`` c_h toward drains (0 takes c_v); ``secondary_compression``
    (:class:`Secondary`) and its ``secondary_index`` per tenfold time, from the end of
    primary consolidation.
    """

    number: int
    title: str = ""
    pairs: list = field(default_factory=list)
    slope: float | None = None
    model: int = SoilModel.CURVE
    compression_index: Double = 0.0
    recompression_index: Double = 0.0
    void_ratio: Double = 0.0
    compression_ratio: Double = 0.0
    recompression_ratio: Double = 0.0
    preconsolidation: int = Preconsolidation.NORMALLY_CONSOLIDATED
    preconsolidation_pressure: Double = 0.0
    overconsolidation_ratio: Double = 1.0
    preoverburden_pressure: Double = 0.0
    constrained_modulus: Double = 0.0
    volume_compressibility: Double = 0.0
    modulus_number: Double = 0.0
    stress_exponent: Double = 0.0
    reference_pressure: Double = 0.0
    elastic_modulus: Double = 0.0
    poisson_ratio: Double = 0.0
    consolidation_coefficient: Double = field(default=0.0, kw_only=True)
    permeability: Double = field(default=0.0, kw_only=True)
    free_draining: bool = field(default=False, kw_only=True)
    horizontal_coefficient: Double = field(default=0.0, kw_only=True)
    secondary_compression: int = field(default=Secondary.NONE, kw_only=True)
    secondary_index: Double = field(default=0.0, kw_only=True)

    def __setattr__(self, name, value):
        if name == "pairs":
            value = [_pair(k, pair) for k, pair in enumerate(_sequence("pairs", value), 1)]
        elif name == "slope" and value is not None:
            value = _real("slope", value)
        super().__setattr__(name, value)

    @property
    def strains(self) -> list[float]:
        """The strains of the pairs, in percent."""
        return [f for f, _ in self.pairs]

    @property
    def pressures(self) -> list[float]:
        """The pressures of the pairs."""
        return [p for _, p in self.pairs]

    @property
    def is_slope(self) -> bool:
        """Whether the curve is given by a single slope."""
        return self.slope is not None


@dataclass(eq=True)
class Point(_Record):
    """A settlement point at plan position (``x``, ``y``); its settlement is summed from
    the soil layer numbered ``start_layer`` down."""

    number: int
    x: float
    y: float
    start_layer: int = 1


@dataclass(eq=True)
class Area(_Record):
    """A uniformly loaded area: a rectangle (possibly rotated; ``slope`` is the tangent of
    its angle to the X axis) or a circle (``x_length`` is the diameter).

    ``id`` is the 4-column identifier; ``load`` is a pressure (ksf or kPa); ``elevation``,
    the depth of the loaded level, must be the ground surface (0) or a layer bottom.
    ``rigid`` makes the area a rigid footing: it settles as a plane, its contact pressure
    redistributed to carry its load through its centre. The 2:1 stress method takes no rigid
    circle, and the input data file holds no rigid footing.

    ``applied``, ``construction_period``, ``removed`` and ``removal_period`` (keyword-only,
    in :attr:`TimeRequest.unit`) say when the load acts: applied from ``applied``, rising
    linearly to full over ``construction_period``, taken off from ``removed`` (0: never) over
    ``removal_period``.
    """

    id: str
    shape: int
    x: float
    y: float
    x_length: float
    y_length: float
    slope: float = 0.0
    load: float = 0.0
    elevation: float = 0.0
    rigid: bool = field(default=False, kw_only=True)
    applied: Double = field(default=0.0, kw_only=True)
    construction_period: Double = field(default=0.0, kw_only=True)
    removed: Double = field(default=0.0, kw_only=True)
    removal_period: Double = field(default=0.0, kw_only=True)


@dataclass(eq=True)
class Pile(_Record):
    """A pile group: the load (a force, kips or kN) spreads from a footprint of
    ``x_length`` by ``y_length`` at the depth chosen by :attr:`Problem.pile_mode`.
    ``number`` is written to the file but not used by the engine.

    ``applied``, ``construction_period``, ``removed`` and ``removal_period`` (keyword-only,
    in :attr:`TimeRequest.unit`) say when the load acts: applied from ``applied``, rising
    linearly to full over ``construction_period``, taken off from ``removed`` (0: never) over
    ``removal_period``.
    """

    number: int
    x: float
    y: float
    x_length: float
    y_length: float
    elevation: float
    top_depth: float
    tip_depth: float
    load: float
    applied: Double = field(default=0.0, kw_only=True)
    construction_period: Double = field(default=0.0, kw_only=True)
    removed: Double = field(default=0.0, kw_only=True)
    removal_period: Double = field(default=0.0, kw_only=True)


@dataclass(eq=True)
class Load(_Record):
    """A load drawn in plan, computed in double precision (its reals are held as given).

    ``id`` is its identifier (16 characters); ``kind`` (:class:`LoadKind`) says which of the
    values it reads. A polygon, fill or excavation has its outline as ``vertices``, a simple
    polygon of three vertices or more in either order, not closed by repeating the first; a
    strip or embankment has two points of its centreline. A polygon takes ``pressure`` (ksf
    or kPa); a fill ``unit_weight`` (lb/ft3 or kN/m3) times ``height`` (ft or m); an
    excavation removes the total vertical stress of the soil above its ``depth``; a strip
    of ``width`` takes ``pressure`` on its left edge, seen from the first vertex toward the
    second, rising by ``pressure_rise`` to its right edge; an embankment has a crest of
    ``width`` loaded with ``unit_weight`` times ``height``, and sides of ``side_slope``
    horizontal per vertical, endless both ways (plane strain) unless ``finite`` (then its crest
    runs between the two vertices, sloped at its ends too); a point load has one vertex and
    a line load two, with their ``force`` (per length along a line). ``depth`` is the plane
    of every kind below the ground.
    ``vertices`` takes (x, y) pairs or an (n, 2) array and holds tuples of floats.

    ``applied``, ``construction_period``, ``removed`` and ``removal_period`` (keyword-only,
    in :attr:`TimeRequest.unit`) say when the load acts: applied from ``applied``, rising
    linearly to full over ``construction_period``, taken off from ``removed`` (0: never) over
    ``removal_period``.
    """

    id: str
    kind: int = LoadKind.POLYGON
    vertices: list = field(default_factory=list)
    pressure: Double = 0.0
    unit_weight: Double = 0.0
    height: Double = 0.0
    depth: Double = 0.0
    width: Double = 0.0
    pressure_rise: Double = 0.0
    side_slope: Double = 0.0
    force: Double = 0.0
    finite: int = 0
    applied: Double = field(default=0.0, kw_only=True)
    construction_period: Double = field(default=0.0, kw_only=True)
    removed: Double = field(default=0.0, kw_only=True)
    removal_period: Double = field(default=0.0, kw_only=True)

    def __setattr__(self, name, value):
        if name == "vertices":
            value = _vertices(value)
        super().__setattr__(name, value)

    @classmethod
    def polygon(cls, id: str, vertices, pressure: float, depth: float = 0.0) -> "Load":
        """A uniform ``pressure`` over an outline on the plane ``depth`` below the ground."""
        return cls(id, LoadKind.POLYGON, vertices, pressure=pressure, depth=depth)

    @classmethod
    def fill(cls, id: str, vertices, unit_weight: float, height: float, depth: float = 0.0) -> "Load":
        """A fill of ``height`` and ``unit_weight`` over an outline."""
        return cls(id, LoadKind.FILL, vertices, unit_weight=unit_weight, height=height, depth=depth)

    @classmethod
    def excavation(cls, id: str, vertices, depth: float) -> "Load":
        """The soil above ``depth`` dug out over an outline."""
        return cls(id, LoadKind.EXCAVATION, vertices, depth=depth)

    @classmethod
    def strip(
        cls,
        id: str,
        start,
        end,
        width: float,
        pressure: float,
        pressure_rise: float = 0.0,
        depth: float = 0.0,
    ) -> "Load":
        """A strip of ``width`` along the line through ``start`` and ``end`` (x, y), loaded
        with ``pressure`` on its left edge and ``pressure + pressure_rise`` on its right."""
        return cls(
            id,
            LoadKind.STRIP,
            [start, end],
            pressure=pressure,
            width=width,
            pressure_rise=pressure_rise,
            depth=depth,
        )

    @classmethod
    def embankment(
        cls,
        id: str,
        start,
        end,
        crest_width: float,
        side_slope: float,
        height: float,
        unit_weight: float,
        depth: float = 0.0,
        finite: bool = False,
    ) -> "Load":
        """An embankment whose crest of ``crest_width`` runs along the line through ``start``
        and ``end`` (between them when ``finite``), with sides of ``side_slope`` horizontal
        per vertical."""
        return cls(
            id,
            LoadKind.EMBANKMENT,
            [start, end],
            unit_weight=unit_weight,
            height=height,
            depth=depth,
            width=crest_width,
            side_slope=side_slope,
            finite=int(finite),
        )

    @classmethod
    def point(cls, id: str, at, force: float, depth: float = 0.0) -> "Load":
        """A ``force`` at the point ``at`` (x, y)."""
        return cls(id, LoadKind.POINT, [at], force=force, depth=depth)

    @classmethod
    def line(cls, id: str, start, end, force: float, depth: float = 0.0) -> "Load":
        """A ``force`` per length along the segment from ``start`` to ``end``."""
        return cls(id, LoadKind.LINE, [start, end], force=force, depth=depth)


@dataclass(eq=True)
class Drain(_Record):
    """Vertical drains beneath every point through layers ``first_layer`` to ``last_layer``
    (1-based, inclusive), at ``spacing`` in a square or triangular ``pattern``
    (:class:`DrainPattern`); ``diameter`` is the drain's equivalent diameter (ft or m).
    ``smear_ratio`` is the smeared zone's diameter over the drain's, ``permeability_ratio``
    the soil's horizontal permeability over the smeared zone's; ``discharge_capacity`` q_w
    (ft3 or m3 per unit of time, :attr:`TimeRequest.unit`) gives the well resistance, 0 none.
    ``id`` is its identifier (16 characters). All but ``id`` are keyword-only.
    """

    id: str = ""
    pattern: int = field(default=DrainPattern.SQUARE, kw_only=True)
    spacing: Double = field(default=0.0, kw_only=True)
    diameter: Double = field(default=0.0, kw_only=True)
    smear_ratio: Double = field(default=1.0, kw_only=True)
    permeability_ratio: Double = field(default=1.0, kw_only=True)
    discharge_capacity: Double = field(default=0.0, kw_only=True)
    first_layer: int = field(default=1, kw_only=True)
    last_layer: int = field(default=1, kw_only=True)


def _reading(k: int, reading) -> tuple[float, float]:
    if isinstance(reading, numpy.ndarray):
        reading = reading.tolist()
    if not isinstance(reading, (list, tuple)) or len(reading) != 2:
        raise TypeError(f"readings: reading {k} must be (time, settlement), not {reading!r}")
    time = _double(f"readings: reading {k} time", reading[0])
    return (time, _double(f"readings: reading {k} settlement", reading[1]))


def _readings(value) -> list[tuple[float, float]]:
    """Readings as (time, settlement) tuples of doubles, from pairs, an (n, 2) array or two
    equal-length arrays (times, settlements)."""
    if isinstance(value, numpy.ndarray):
        if value.ndim != 2 or value.shape[1] != 2:
            raise ValueError(f"readings must be an (n, 2) array, not one of shape {value.shape}")
        value = value.tolist()
    elif isinstance(value, tuple) and len(value) == 2 and all(isinstance(v, numpy.ndarray) for v in value):
        times, settlements = value
        if times.ndim != 1 or times.shape != settlements.shape:
            raise ValueError("readings: the times and settlements must be two arrays of one length")
        value = list(zip(times.tolist(), settlements.tolist()))
    return [_reading(k, reading) for k, reading in enumerate(_sequence("readings", value), 1)]


@dataclass(eq=True)
class Plate(_Record):
    """A settlement plate: ``readings`` of the settlement (in or mm) at point ``point``
    (1-based) against time (:attr:`TimeRequest.unit`, from the loads' origin of time), as
    (time, settlement) pairs, an (n, 2) array or a tuple of two arrays (times, settlements);
    held as a list of tuples of doubles. They give the final settlement by Asaoka's method
    from ``asaoka_start_time`` at ``asaoka_interval`` (0: the readings' mean spacing) and by
    the hyperbolic method from ``hyperbolic_start_time`` (0: from the first reading); and
    when ``fit_curve`` names a soil (1-based curve; 0 none), the factors on its rate of
    consolidation (``fit_rate``) and its compressibility (``fit_compressibility``) that fit
    the readings best by least squares. ``id`` is its identifier (16 characters). All but
    ``id`` are keyword-only.
    """

    id: str = ""
    point: int = field(default=1, kw_only=True)
    readings: list = field(default_factory=list, kw_only=True)
    asaoka_start_time: Double = field(default=0.0, kw_only=True)
    asaoka_interval: Double = field(default=0.0, kw_only=True)
    hyperbolic_start_time: Double = field(default=0.0, kw_only=True)
    fit_curve: int = field(default=0, kw_only=True)
    fit_rate: bool = field(default=False, kw_only=True)
    fit_compressibility: bool = field(default=False, kw_only=True)

    def __setattr__(self, name, value):
        if name == "readings":
            value = _readings(value)
        super().__setattr__(name, value)

    @property
    def times(self) -> numpy.ndarray:
        """The readings' times."""
        return numpy.array([t for t, _ in self.readings], dtype=numpy.float64)

    @property
    def settlements(self) -> numpy.ndarray:
        """The readings' settlements."""
        return numpy.array([s for _, s in self.readings], dtype=numpy.float64)


def _times(name: str, value) -> list[float]:
    if isinstance(value, numpy.ndarray):
        value = value.tolist()
    return [_double(f"{name} {k}", time) for k, time in enumerate(_sequence(name, value), 1)]


@dataclass(eq=True, kw_only=True)
class TimeRequest(_Record):
    """What a problem asks about time (:attr:`Problem.time`), every value keyword-only.

    The answer's times are ``times`` and ``time_count`` more spaced evenly in log time from
    ``first_time`` to ``last_time`` (one at ``first_time`` when the count is 1), all in
    ``unit`` (:class:`TimeUnit`), the unit of every time of the problem, also of c_v, the
    permeabilities and q_w. ``degrees`` (fractions) asks for the time at which each point
    reaches them, ``isochrone_times`` for the excess pore pressure against depth.
    ``top_drainage`` (the ground surface) and ``base_drainage`` (the bottom of the deepest
    layer) are :class:`Drainage`; secondary compression starts at ``end_of_primary_degree``.
    A problem that asks for no time (no times, degrees or isochrone times, ``time_count`` 0)
    is analysed without it.
    """

    unit: int = TimeUnit.DAYS
    top_drainage: int = Drainage.OPEN
    base_drainage: int = Drainage.CLOSED
    first_time: Double = 0.0
    last_time: Double = 0.0
    time_count: int = 0
    end_of_primary_degree: Double = 0.95
    times: list = field(default_factory=list)
    degrees: list = field(default_factory=list)
    isochrone_times: list = field(default_factory=list)

    def __setattr__(self, name, value):
        if name in ("times", "degrees", "isochrone_times"):
            value = _times(name, value)
        super().__setattr__(name, value)

    @property
    def asks(self) -> bool:
        """Whether the problem asks for settlements in time."""
        return bool(self.times or self.degrees or self.isochrone_times or self.time_count > 0)


# The lists of records a problem holds, and the kind of record each holds.
_RECORD_LISTS = {
    "layers": Layer,
    "curves": Curve,
    "points": Point,
    "areas": Area,
    "piles": Pile,
    "loads": Load,
    "drains": Drain,
    "plates": Plate,
}


@dataclass(eq=True)
class Problem(_Record):
    """One foundation-settlement problem: what one input data file holds.

    ``title`` holds the two title lines (68 columns each); ``pile_mode`` is 1 (piles load
    from their top), 2 (from two thirds of their length) or 3 (from their tip).
    ``groundwater`` 1 puts a water table at ``water_table_depth`` below the ground, with
    hydrostatic pore pressure beneath it in every layer without a level of its own;
    ``water_unit_weight`` 0 takes 62.4 lb/ft3 or 9.81 kN/m3. ``loads`` lists the drawn
    loads (:class:`Load`); ``stress_method`` (:class:`StressMethod`) spreads the areas' and
    drawn loads' pressures, Westergaard's with ``westergaard_poisson_ratio``. The input data
    file cannot hold groundwater, the soil models, rigid footings or drawn loads: :meth:`to_text` refuses a problem that uses them; the JSON problem document
    (:meth:`to_json`, :meth:`read_json`) holds them all.

    ``time`` (:class:`TimeRequest`) asks for the settlement in time, ``drains`` lists the
    vertical drains (:class:`Drain`) and ``plates`` the settlement plates (:class:`Plate`);
    ``distortion`` (:class:`veldor.DistortionChecks`) names distortion checks on the points;
    ``map`` (:class:`veldor.Map`, None for none) asks for the final settlements over a grid
    or a list of plan points (docs/maps.md); all keyword-only, and only in the JSON problem
    document.
    """

    title: tuple = ("", "")
    units: int = Units.US
    layers: list = field(default_factory=list)
    curves: list = field(default_factory=list)
    points: list = field(default_factory=list)
    areas: list = field(default_factory=list)
    piles: list = field(default_factory=list)
    pile_mode: int = 1
    groundwater: int = 0
    water_table_depth: Double = 0.0
    water_unit_weight: Double = 0.0
    loads: list = field(default_factory=list)
    stress_method: int = StressMethod.BOUSSINESQ
    westergaard_poisson_ratio: Double = 0.0
    drains: list = field(default_factory=list, kw_only=True)
    plates: list = field(default_factory=list, kw_only=True)
    time: TimeRequest = field(default_factory=TimeRequest, kw_only=True)
    distortion: DistortionChecks = field(default_factory=DistortionChecks, kw_only=True)
    map: Map | None = field(default=None, kw_only=True)

    def __setattr__(self, name, value):
        if name == "title":
            if isinstance(value, str):
                value = (value, "")
            value = _sequence("title", value)
            if len(value) != 2:
                raise ValueError(f"title must be two lines, not {len(value)}")
            value = tuple(_text(f"title line {i}", line) for i, line in enumerate(value, 1))
        elif name in _RECORD_LISTS:
            value = _sequence(name, value)
            kind = _RECORD_LISTS[name]
            for i, record in enumerate(value, 1):
                if not isinstance(record, kind):
                    raise TypeError(f"{name} {i} must be a {kind.__name__}, not {record!r}")
        elif name == "units":
            value = _int32("units", value)
            if value in (1, 2):
                value = Units(value)
        elif name == "pile_mode":
            value = _int32("pile_mode", value)
        elif name == "time" and not isinstance(value, TimeRequest):
            raise TypeError(f"time must be a TimeRequest, not {value!r}")
        elif name == "distortion" and not isinstance(value, DistortionChecks):
            raise TypeError(f"distortion must be a DistortionChecks, not {value!r}")
        elif name == "map" and value is not None and not isinstance(value, Map):
            raise TypeError(f"map must be a Map or None, not {value!r}")
        super().__setattr__(name, value)

    # ----------------------------------------------------------------- reading and writing

    @classmethod
    def read(cls, path: str | os.PathLike, check: bool = True) -> "Problem":
        """Read an input data file through the engine's library. Raises :class:`InputError`
        where the engine finds the file unreadable, and (with ``check``) :class:`ProblemError`
        for values that would stop its analysis."""
        from .engine import read_problem

        return read_problem(path, check)

    @classmethod
    def parse(cls, text: str | bytes, check: bool = True) -> "Problem":
        """Read the text of an input data file; see :meth:`read`."""
        from .engine import read_problem

        return read_problem(text.encode("latin-1") if isinstance(text, str) else text, check)

    def write(self, path: str | os.PathLike) -> None:
        """Write the problem as an input data file (checked first)."""
        text = self.to_text()
        with open(path, "w", encoding="latin-1", newline="") as file:
            file.write(text)

    def to_text(self, check: bool = True) -> str:
        """The input data file text of the problem as the library writes it, LF line ends.
        Raises :class:`InputError` where the text cannot hold the problem, such as more
        records than the file holds."""
        return self._written("veldor_problem_text", "problem text", "latin-1", check)

    @classmethod
    def read_json(cls, path: str | os.PathLike, check: bool = True) -> "Problem":
        """Read a JSON problem document through the engine's library. Raises
        :class:`InputError` where the library finds the document unreadable (its
        ``field_name`` holds the JSON pointer of the value), and (with ``check``)
        :class:`ProblemError` for values that would stop its analysis."""
        from .engine import read_problem

        return read_problem(path, check, document=True)

    @classmethod
    def parse_json(cls, text: str | bytes, check: bool = True) -> "Problem":
        """Read the text of a JSON problem document; see :meth:`read_json`."""
        from .engine import read_problem

        return read_problem(text.encode("utf-8") if isinstance(text, str) else text, check, document=True)

    def write_json(self, path: str | os.PathLike) -> None:
        """Write the problem as a JSON problem document (checked first)."""
        text = self.to_json()
        with open(path, "w", encoding="utf-8", newline="") as file:
            file.write(text)

    def to_json(self, check: bool = True) -> str:
        """The JSON problem document of the problem as the library writes it. Raises
        :class:`InputError` where the document cannot hold the problem."""
        return self._written("veldor_problem_json_text", "problem document", "utf-8", check)

    def _written(self, getter: str, what: str, encoding: str, check: bool) -> str:
        """The problem as the library's text getter ``getter`` writes it."""
        if check:
            self.check()
        from ._building import build
        from .engine import _Run
        from .errors import InputError

        run = _Run()
        try:
            build(run, self)
            length = getattr(run._library, getter)(run.handle, None, 0)
            if length == 0:
                refused = run.write_error(STATUS_INPUT_OUT_OF_RANGE, what)
                raise InputError(refused.status, refused.message, found=refused.found, text=refused.text)
            buffer = ctypes.create_string_buffer(length + 1)
            getattr(run._library, getter)(run.handle, buffer, length + 1)
            return buffer.raw[:length].decode(encoding)
        finally:
            run.close()

    def copy(self) -> "Problem":
        """A deep copy: changing it leaves this problem as it is."""
        return copy.deepcopy(self)

    # ------------------------------------------------------------------------------ checks

    def check(self) -> None:
        """Raise :class:`ProblemError` for the first value that would stop the engine's
        analysis, as its library finds them: a unit system other than 1 or 2, a layer naming
        no curve, a curve of one pair or a pressure below 0 (or 0), a text longer than its
        record, an area of another shape or off the layer boundaries, a pile mode other
        than 1 to 3; the error holds the library's status, item, field, value and message."""
        from .engine import check_data

        check_data(self)

    def findings(self) -> list:
        """The engine's checks of the data: the values it accepts but that probably give a
        meaningless result, such as a thickness factor not above 0 or a layer that yields
        no sublayer, as :class:`veldor.Finding` objects; an empty list when there are none.
        Raises :class:`ProblemError` first for a value that would stop the analysis."""
        from .engine import check_data

        return check_data(self)
