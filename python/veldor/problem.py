"""A foundation-settlement problem as plain objects, and its input data file.

A :class:`Problem` holds the values of one input data file in the units of that file
(depths in ft or m, unit weights in lb/ft3 or kN/m3, strains and slopes in percent,
pressures in ksf or kPa). Every real is held as the float32 the engine reads, so that
:meth:`Problem.to_text` writes a file that the engine reads back to exactly these values.
"""

from __future__ import annotations

import copy
import dataclasses
import enum
import math
import numbers
import os
from dataclasses import dataclass, field
from typing import Iterator

from .errors import InputError, ProblemError
from .numbers import (
    INT32_MAX,
    INT32_MIN,
    NumberTextError,
    float32,
    float32_from_text,
    format_real,
    int32_from_text,
)
from .statuses import STATUS_TOO_MANY_CURVE_POINTS, STATUS_UNREADABLE_INPUT

MAX_LAYERS = 30
MAX_CURVES = 50
MAX_CURVE_PAIRS = 48
MAX_POINTS = 250
MAX_LOADS = 250
MAX_SUBLAYERS = 775
SUBLAYER_THICKNESS = 0.5

TITLE_WIDTH = 68
CURVE_TITLE_WIDTH = 60
AREA_ID_WIDTH = 4


class Units(enum.IntEnum):
    """The unit system of a problem."""

    US = 1  #: ft, lb/ft3, ksf; settlements in inches
    SI = 2  #: m, kN/m3, kPa; settlements in millimetres


class Shape(enum.IntEnum):
    """The shape of a loaded area."""

    RECTANGLE = 1
    CIRCLE = 2


def _int32(name: str, value) -> int:
    if isinstance(value, bool) or not isinstance(value, numbers.Integral):
        raise TypeError(f"{name} must be a whole number, not {value!r}")
    if not INT32_MIN <= value <= INT32_MAX:
        raise ValueError(f"{name} = {value} is beyond the range of a 32-bit integer")
    return value


def _real(name: str, value) -> float:
    if isinstance(value, bool) or not isinstance(value, numbers.Real):
        raise TypeError(f"{name} must be a number, not {value!r}")
    value = float(value)
    if math.isnan(value) or math.isinf(value):
        raise ValueError(f"{name} = {value} is not a finite number")
    try:
        return float32(value)
    except OverflowError:
        raise ValueError(f"{name} = {value} is beyond the range of a single-precision real") from None


def _text(name: str, width: int, value) -> str:
    if not isinstance(value, str):
        raise TypeError(f"{name} must be text, not {value!r}")
    if "\n" in value or "\r" in value:
        raise ValueError(f"{name} must be one line")
    try:
        value.encode("latin-1")  # one byte per column, as the engine counts them
    except UnicodeEncodeError:
        raise ValueError(f"{name} {value!r} holds a character outside Latin-1") from None
    value = value.rstrip(" ")
    if len(value) > width:
        raise ValueError(f"{name} {value!r} is longer than {width} characters")
    return value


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


class _Record:
    """Checks and rounds each field as it is set: whole numbers stay 32-bit integers,
    reals become float32 values, text fits its columns."""

    _text_widths: dict[str, int] = {}

    def __setattr__(self, name, value):
        kind = self._kinds().get(name)
        if kind is int:
            value = _int32(name, value)
        elif kind is float:
            value = _real(name, value)
        elif kind is str:
            value = _text(name, self._text_widths[name], value)
        super().__setattr__(name, value)

    @classmethod
    def _kinds(cls) -> dict:
        kinds = cls.__dict__.get("_kind_cache")
        if kinds is None:
            kinds = {
                f.name: {"int": int, "float": float, "str": str}.get(f.type) for f in dataclasses.fields(cls)
            }
            cls._kind_cache = kinds
        return kinds


@dataclass(eq=True)
class Layer(_Record):
    """A soil layer, from the top down.

    ``depth_to_bottom`` is measured from the ground surface; ``unit_weight`` is in lb/ft3
    (U.S.) or kN/m3 (S.I.); ``curve`` is the 1-based position of its compressibility curve
    in :attr:`Problem.curves`; ``thickness_factor`` multiplies the settlement of its
    sublayers; ``number`` is printed only.
    """

    number: int
    depth_to_bottom: float
    unit_weight: float
    curve: int = 1
    thickness_factor: float = 1.0


@dataclass(eq=True)
class Curve(_Record):
    """A soil compressibility curve: either (strain %, pressure) pairs, strain against log
    pressure, or a single ``slope`` in percent (negative: an F-P slope of its magnitude per
    unit of pressure; zero or positive: an F-log P slope per tenfold pressure).

    ``number`` is printed only; layers refer to a curve by its position.
    """

    number: int
    title: str = ""
    pairs: list = field(default_factory=list)
    slope: float | None = None

    _text_widths = {"title": CURVE_TITLE_WIDTH}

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

    _text_widths = {"id": AREA_ID_WIDTH}


@dataclass(eq=True)
class Pile(_Record):
    """A pile group: the load (a force, kips or kN) spreads from a footprint of
    ``x_length`` by ``y_length`` at the depth chosen by :attr:`Problem.pile_mode`.
    ``number`` is written to the file but not used by the engine."""

    number: int
    x: float
    y: float
    x_length: float
    y_length: float
    elevation: float
    top_depth: float
    tip_depth: float
    load: float


# The lists of records a problem holds, and the kind of record each holds.
_RECORD_LISTS = {"layers": Layer, "curves": Curve, "points": Point, "areas": Area, "piles": Pile}


@dataclass(eq=True)
class Problem(_Record):
    """One foundation-settlement problem: what one input data file holds.

    ``title`` holds the two title lines (68 columns each); ``pile_mode`` is 1 (piles load
    from their top), 2 (from two thirds of their length) or 3 (from their tip).
    """

    title: tuple = ("", "")
    units: int = Units.US
    layers: list = field(default_factory=list)
    curves: list = field(default_factory=list)
    points: list = field(default_factory=list)
    areas: list = field(default_factory=list)
    piles: list = field(default_factory=list)
    pile_mode: int = 1

    def __setattr__(self, name, value):
        if name == "title":
            if isinstance(value, str):
                value = (value, "")
            value = _sequence("title", value)
            if len(value) != 2:
                raise ValueError(f"title must be two lines, not {len(value)}")
            value = tuple(_text(f"title line {i}", TITLE_WIDTH, line) for i, line in enumerate(value, 1))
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
        super().__setattr__(name, value)

    # ----------------------------------------------------------------- reading and writing

    @classmethod
    def read(cls, path: str | os.PathLike, check: bool = True) -> "Problem":
        """Read an input data file. Raises :class:`InputError` where the engine would find
        the file unreadable, and (with ``check``) :class:`ProblemError` for values the
        engine would refuse."""
        with open(path, encoding="latin-1", newline="") as file:
            return cls.parse(file.read(), check=check)

    @classmethod
    def parse(cls, text: str, check: bool = True) -> "Problem":
        """Read the text of an input data file; see :meth:`read`."""
        problem = _Parser(text).problem()
        if check:
            problem.check()
        return problem

    def write(self, path: str | os.PathLike) -> None:
        """Write the problem as an input data file (checked first)."""
        text = self.to_text()
        with open(path, "w", encoding="latin-1", newline="") as file:
            file.write(text)

    def to_text(self, check: bool = True) -> str:
        """The input data file text of the problem, LF line ends."""
        if check:
            self.check()
        return "".join(line + "\n" for line in self._lines())

    def _lines(self) -> Iterator[str]:
        def record(*values) -> str:
            return " ".join(format_real(v) if isinstance(v, float) else str(int(v)) for v in values)

        yield self.title[0]
        yield self.title[1]
        yield record(int(self.units))
        yield record(len(self.layers), len(self.curves), len(self.points), len(self.areas))
        for layer in self.layers:
            yield record(
                layer.number, layer.depth_to_bottom, layer.unit_weight, layer.curve, layer.thickness_factor
            )
        for curve in self.curves:
            yield record(curve.number, 0 if curve.is_slope else len(curve.pairs))
            yield curve.title
            if curve.is_slope:
                yield record(curve.slope)
            else:
                for strain, pressure in curve.pairs:
                    yield record(float32(strain), float32(pressure))
        for point in self.points:
            yield record(point.number, point.x, point.y, point.start_layer)
        for area in self.areas:
            yield area.id
            yield record(
                area.shape,
                area.x,
                area.y,
                area.x_length,
                area.y_length,
                area.slope,
                area.load,
                area.elevation,
            )
        yield record(len(self.piles))
        yield record(self.pile_mode)
        for pile in self.piles:
            yield record(
                pile.number,
                pile.x,
                pile.y,
                pile.x_length,
                pile.y_length,
                pile.elevation,
                pile.top_depth,
                pile.tip_depth,
                pile.load,
            )

    def copy(self) -> "Problem":
        """A deep copy: changing it leaves this problem as it is."""
        return copy.deepcopy(self)

    # ------------------------------------------------------------------------------ checks

    def layer_bottoms(self) -> list[float]:
        """The ground surface (0) and the depth to the bottom of each layer."""
        return [0.0] + [layer.depth_to_bottom for layer in self.layers]

    def sublayer_count(self) -> int:
        """The number of 0.5-thick sublayers the engine cuts from the layers."""
        count = 0
        bottoms = self.layer_bottoms()
        for top, bottom in zip(bottoms, bottoms[1:]):
            thickness = float32(bottom - top)
            whole = math.trunc(thickness)
            slices = 2 * whole + (1 if float32(thickness - whole) >= 0.5 else 0)
            count += max(slices, 0)
        return count

    def check(self) -> None:
        """Raise :class:`ProblemError` for the first value the engine would refuse: a count
        above a capacity, a layer naming no curve, a curve of more than 48 pairs or with a
        pressure not above 0, an area of another shape or off the layer boundaries, a pile
        mode other than 1 to 3, a profile deeper than 775 sublayers."""
        if self.units not in (Units.US, Units.SI):
            raise ProblemError("unit system", f"{self.units} is neither 1 (U.S.) nor 2 (S.I.)")
        for name, records, capacity, kind in (
            ("layers", self.layers, MAX_LAYERS, Layer),
            ("curves", self.curves, MAX_CURVES, Curve),
            ("points", self.points, MAX_POINTS, Point),
            ("areas", self.areas, MAX_LOADS, Area),
            ("piles", self.piles, MAX_LOADS, Pile),
        ):
            if len(records) > capacity:
                raise ProblemError(name, f"{len(records)} is above the capacity of {capacity}")
            for i, record in enumerate(records, 1):
                if not isinstance(record, kind):
                    raise ProblemError(
                        f"{name[:-1]} {i}", f"is a {type(record).__name__}, not a {kind.__name__}"
                    )
        if len(self.areas) + len(self.piles) > MAX_LOADS:
            raise ProblemError(
                "piles",
                f"{len(self.areas)} areas and {len(self.piles)} piles are above the capacity of {MAX_LOADS} loads",
            )
        for j, layer in enumerate(self.layers, 1):
            if not 1 <= layer.curve <= len(self.curves):
                raise ProblemError(
                    f"layer {j}", f"curve {layer.curve} names no curve: there are {len(self.curves)}"
                )
        for c, curve in enumerate(self.curves, 1):
            self._check_curve(c, curve)
        self._check_areas()
        if self.piles and self.pile_mode not in (1, 2, 3):
            raise ProblemError("pile mode", f"{self.pile_mode} is not 1, 2 or 3")
        sublayers = self.sublayer_count()
        if sublayers > MAX_SUBLAYERS:
            raise ProblemError("layers", f"{sublayers} sublayers are above the capacity of {MAX_SUBLAYERS}")

    def findings(self) -> list:
        """The engine's checks of the data (needs the library): the values it accepts but
        that probably give a meaningless result, such as a thickness factor not above 0 or
        a layer that yields no sublayer, as :class:`veldor.Finding` objects; an empty list
        when there are none. :meth:`check` first raises for what the engine would refuse."""
        from .engine import check_data

        return check_data(self)

    @staticmethod
    def _check_curve(c: int, curve: Curve) -> None:
        if curve.is_slope:
            if curve.pairs:
                raise ProblemError(f"curve {c}", "has both a slope and pairs")
            return
        if not 2 <= len(curve.pairs) <= MAX_CURVE_PAIRS:
            raise ProblemError(
                f"curve {c}",
                f"has {len(curve.pairs)} pairs: a curve needs 2 to {MAX_CURVE_PAIRS}, or a slope",
            )
        for k, (_, pressure) in enumerate(curve.pairs, 1):
            if not float32(pressure) > 0.0:
                raise ProblemError(
                    f"curve {c} pair {k}", f"pressure {pressure} is not above 0: it has no logarithm"
                )

    def _check_areas(self) -> None:
        bottoms = set(self.layer_bottoms())
        for i, area in enumerate(self.areas, 1):
            where = f"area {i} ({area.id.strip() or 'no identifier'})"
            if area.shape not in (Shape.RECTANGLE, Shape.CIRCLE):
                raise ProblemError(where, f"shape {area.shape} is neither 1 (rectangle) nor 2 (circle)")
            if area.elevation not in bottoms:
                raise ProblemError(
                    where, f"elevation {format_real(area.elevation)} is neither 0 nor a layer bottom"
                )


class _Parser:
    """Reads the records of an input data file in the engine's order and forms."""

    def __init__(self, text: str):
        lines = text.split("\n")
        if lines and lines[-1] == "":
            lines.pop()
        self.lines = [line[:-1] if line.endswith("\r") else line for line in lines]
        self.line_number = 0
        self.tokens: list[str] = []
        self.record = ""
        self.fields: list[str] = []
        self.value_line = 0

    def next_line(self) -> str | None:
        if self.line_number == len(self.lines):
            return None
        self.line_number += 1
        return self.lines[self.line_number - 1]

    def text(self, record: str, width: int) -> str:
        self.tokens = []
        line = self.next_line()
        if line is None:
            raise InputError(
                STATUS_UNREADABLE_INPUT, "THE INPUT ENDS BEFORE THIS LINE", self.line_number + 1, record
            )
        return line[:width].rstrip(" ")

    def begin(self, record: str) -> None:
        self.record = record
        self.fields = []
        line = self.next_line()
        self.tokens = _split_values(line) if line is not None else []

    def value(self, name: str) -> str:
        self.fields.append(name)
        while not self.tokens:
            line = self.next_line()
            if line is None:
                raise self.error("THE INPUT ENDS BEFORE THIS VALUE", line=self.line_number + 1)
            self.tokens = _split_values(line)
        self.value_line = self.line_number
        return self.tokens.pop(0)

    def error(self, message: str, found: str = "", line: int | None = None) -> InputError:
        return InputError(
            STATUS_UNREADABLE_INPUT,
            message,
            self.value_line if line is None else line,
            self.record,
            len(self.fields),
            self.fields[-1],
            found,
        )

    def integer(self, name: str) -> int:
        found = self.value(name)
        try:
            return int32_from_text(found)
        except NumberTextError as error:
            raise self.error(f'FOUND "{found}", {error.problem}', found) from None

    def real(self, name: str) -> float:
        found = self.value(name)
        try:
            return float32_from_text(found)
        except NumberTextError as error:
            raise self.error(f'FOUND "{found}", {error.problem}', found) from None

    def problem(self) -> Problem:
        problem = Problem()
        problem.title = (self.text("TITLE LINE 1", TITLE_WIDTH), self.text("TITLE LINE 2", TITLE_WIDTH))
        self.begin("UNIT SYSTEM RECORD")
        problem.units = self.integer("UNIT SYSTEM")
        self.begin("COUNTS RECORD")
        layers, curves, points, areas = (
            self.integer(name)
            for name in (
                "NUMBER OF SOIL LAYERS",
                "NUMBER OF SOIL COMPRESSIBILITIES",
                "NUMBER OF SETTLEMENT POINTS",
                "NUMBER OF LOADED AREAS",
            )
        )
        for j in range(1, layers + 1):
            self.begin(f"SOIL LAYER RECORD {j}")
            problem.layers.append(
                Layer(
                    self.integer("LAYER NUMBER"),
                    self.real("DEPTH TO BOTTOM"),
                    self.real("UNIT WEIGHT"),
                    self.integer("CURVE INDEX"),
                    self.real("THICKNESS FACTOR"),
                )
            )
        for c in range(1, curves + 1):
            problem.curves.append(self.curve(c))
        for p in range(1, points + 1):
            self.begin(f"SETTLEMENT POINT RECORD {p}")
            problem.points.append(
                Point(
                    self.integer("POINT NUMBER"), self.real("X"), self.real("Y"), self.integer("START LAYER")
                )
            )
        for i in range(1, areas + 1):
            identifier = self.text(f"AREA IDENTIFIER RECORD {i}", AREA_ID_WIDTH)
            self.begin(f"AREA DATA RECORD {i}")
            problem.areas.append(
                Area(
                    identifier,
                    self.integer("SHAPE"),
                    self.real("X"),
                    self.real("Y"),
                    self.real("X LENGTH"),
                    self.real("Y LENGTH"),
                    self.real("SLOPE"),
                    self.real("LOADING"),
                    self.real("ELEVATION"),
                )
            )
        self.begin("PILE COUNT RECORD")
        piles = self.integer("NUMBER OF PILES")
        self.begin("PILE LOAD DEPTH MODE RECORD")
        problem.pile_mode = self.integer("PILE LOAD DEPTH MODE")
        for j in range(1, piles + 1):
            self.begin(f"PILE RECORD {j}")
            problem.piles.append(
                Pile(
                    self.integer("PILE NUMBER"),
                    self.real("X"),
                    self.real("Y"),
                    self.real("X LENGTH"),
                    self.real("Y LENGTH"),
                    self.real("ELEVATION"),
                    self.real("TOP DEPTH"),
                    self.real("TIP DEPTH"),
                    self.real("LOAD"),
                )
            )
        return problem

    def curve(self, c: int) -> Curve:
        self.begin(f"CURVE HEADER RECORD {c}")
        number = self.integer("CURVE NUMBER")
        pair_count = self.integer("NUMBER OF PAIRS")
        pair_count_line = self.value_line
        title = self.text(f"CURVE TITLE RECORD {c}", CURVE_TITLE_WIDTH)
        if pair_count > MAX_CURVE_PAIRS:
            raise InputError(
                STATUS_TOO_MANY_CURVE_POINTS,
                f"FOUND {pair_count}, WHICH IS ABOVE THE CAPACITY OF {MAX_CURVE_PAIRS} POINTS",
                pair_count_line,
                f"CURVE HEADER RECORD {c}",
                2,
                "NUMBER OF PAIRS",
                str(pair_count),
            )
        if pair_count < 2:
            self.begin(f"CURVE {c} SLOPE RECORD")
            return Curve(number, title, slope=self.real("SLOPE"))
        pairs = []
        for k in range(1, pair_count + 1):
            self.begin(f"CURVE {c} PAIR RECORD {k}")
            pairs.append((self.real("STRAIN F"), self.real("PRESSURE P")))
        return Curve(number, title, pairs)


def _split_values(line: str) -> list[str]:
    """The values of one line of a free-format record: separated by blanks or tabs, or by a
    comma with optional blanks around it; two commas in a row enclose an empty value."""
    values = []
    at, end = 0, len(line)
    while True:
        while at < end and line[at] in " \t":
            at += 1
        if at == end:
            return values
        if line[at] == ",":
            at += 1
            values.append("")
            continue
        start = at
        while at < end and line[at] not in " \t,":
            at += 1
        values.append(line[start:at])
        while at < end and line[at] in " \t":
            at += 1
        if at < end and line[at] == ",":
            at += 1
