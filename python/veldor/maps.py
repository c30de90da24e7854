"""A map of final settlements over a problem's plan: a regular grid or a list of plan points.

A :class:`Map` holds either a :class:`MapGrid` or a list of points, the layer every point
starts at and named :class:`MapSection` lines across it, all in the problem's length unit.
It goes to the engine as the ``map`` object of the JSON problem document (docs/maps.md), so
the library reads it exactly as it reads a document; its values are checked with the rest
of the problem (issues of the map, named by their key: "grid/counts/0").
"""

from __future__ import annotations

import json
import math
import numbers
from dataclasses import dataclass, field

import numpy

from .errors import ProblemError
from .numbers import INT32_MAX, INT32_MIN

_WHERE = "map"
_SECTION_ID_LENGTH = 16


def _refused(key: str, message: str, value=None) -> ProblemError:
    return ProblemError(_WHERE, message, field=key, value="" if value is None else repr(value))


def _number(key: str, value) -> float:
    if isinstance(value, bool) or not isinstance(value, numbers.Real):
        raise _refused(key, "must be a number", value)
    value = float(value)
    if not math.isfinite(value):
        raise _refused(key, "is not a finite number", value)
    return value


def _whole(key: str, value) -> int:
    if isinstance(value, bool) or not isinstance(value, numbers.Integral):
        raise _refused(key, "must be a whole number", value)
    if not INT32_MIN <= value <= INT32_MAX:
        raise _refused(key, "is beyond the range of a 32-bit integer", value)
    return int(value)


def _pair(key: str, value, item=_number) -> tuple:
    if isinstance(value, numpy.ndarray):
        value = value.tolist()
    if not isinstance(value, (list, tuple)) or len(value) != 2:
        raise _refused(key, "must be a pair of numbers", value)
    return (item(f"{key}/0", value[0]), item(f"{key}/1", value[1]))


def _points(value) -> list:
    """Plan points as (x, y) tuples of doubles, from pairs or an (n, 2) array."""
    if isinstance(value, numpy.ndarray):
        if value.ndim != 2 or value.shape[1] != 2:
            raise _refused("points", f"must be an (n, 2) array, not one of shape {value.shape}")
        value = value.tolist()
    if not isinstance(value, (list, tuple)):
        raise _refused("points", "must be a list of (x, y) pairs", value)
    return [_pair(f"points/{k}", point) for k, point in enumerate(value)]


@dataclass(eq=True)
class MapGrid:
    """``counts`` (along x, along y) nodes from ``origin`` (x, y), ``spacing`` (along x,
    along y) apart along the grid's axes, its x axis turned ``rotation`` degrees
    counter-clockwise from the plan's X axis. Point ``j * count_x + i`` lies at
    origin + i spacing_x (cos r, sin r) + j spacing_y (-sin r, cos r)."""

    origin: tuple
    spacing: tuple
    counts: tuple
    rotation: float = 0.0

    def _document(self) -> dict:
        return {
            "origin": list(_pair("grid/origin", self.origin)),
            "spacing": list(_pair("grid/spacing", self.spacing)),
            "counts": list(_pair("grid/counts", self.counts, _whole)),
            "rotation": _number("grid/rotation", self.rotation),
        }


@dataclass(eq=True)
class MapSection:
    """A named line across the map from ``start`` (x, y) to ``end`` (the document's "from"
    and "to"), along which a section of the map is drawn."""

    id: str
    start: tuple
    end: tuple


@dataclass(eq=True)
class Map:
    """The map of a problem (:attr:`Problem.map`): exactly one of ``grid``
    (:class:`MapGrid`) and ``points`` ((x, y) pairs or an (n, 2) array), every point summed
    from layer ``start_layer`` down; ``sections`` lists :class:`MapSection` lines."""

    grid: MapGrid | None = None
    points: list | None = None
    start_layer: int = 1
    sections: list = field(default_factory=list)

    def __post_init__(self):
        if self.points is not None:
            self.points = _points(self.points)

    def to_document(self) -> str:
        """The ``map`` object of the JSON problem document; raises :class:`ProblemError`
        naming the key of a value the document cannot hold."""
        if (self.grid is None) == (self.points is None):
            raise _refused(_WHERE, "needs exactly one of a grid and a list of points")
        document = {}
        if self.grid is not None:
            if not isinstance(self.grid, MapGrid):
                raise _refused("grid", "must be a MapGrid", self.grid)
            document["grid"] = self.grid._document()
        else:
            document["points"] = [list(point) for point in _points(self.points)]
        document["start_layer"] = _whole("start_layer", self.start_layer)
        sections = []
        for k, section in enumerate(self.sections):
            at = f"sections/{k}"
            if not isinstance(section, MapSection):
                raise _refused(at, "must be a MapSection", section)
            if not isinstance(section.id, str):
                raise _refused(f"{at}/id", "must be text", section.id)
            if len(section.id) > _SECTION_ID_LENGTH:
                message = f"is longer than the {_SECTION_ID_LENGTH} characters it may have"
                raise _refused(f"{at}/id", message, section.id)
            start, end = _pair(f"{at}/from", section.start), _pair(f"{at}/to", section.end)
            sections.append({"id": section.id, "from": list(start), "to": list(end)})
        if sections:
            document["sections"] = sections
        return json.dumps(document, allow_nan=False)

    @classmethod
    def from_document(cls, text: str) -> "Map | None":
        """The map of a ``map`` object's text as the library writes it; None for "{}"."""
        document = json.loads(text)
        if not document:
            return None

        def pair(values) -> tuple:
            return (float(values[0]), float(values[1]))

        grid = document.get("grid")
        sections = [
            MapSection(item["id"], pair(item["from"]), pair(item["to"]))
            for item in document.get("sections", [])
        ]
        if grid is not None:
            grid = MapGrid(
                pair(grid["origin"]), pair(grid["spacing"]), tuple(grid["counts"]), float(grid["rotation"])
            )
        return cls(
            grid=grid,
            points=None if grid is not None else [pair(point) for point in document["points"]],
            start_layer=document["start_layer"],
            sections=sections,
        )
