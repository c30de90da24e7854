"""The final settlements over a problem's map, as numpy arrays, with the places of the
smallest and largest and, for a grid, the distortion between its neighbouring nodes."""

from __future__ import annotations

import ctypes
from dataclasses import dataclass

import numpy

GRID = "grid"
POINTS = "points"


@dataclass(frozen=True)
class MapPlace:
    """A point of the map: ``point`` its 1-based number in the map's order, its plan
    position and its final settlement."""

    point: int
    x: float
    y: float
    settlement: float


@dataclass(frozen=True)
class GridPair:
    """Two neighbouring nodes of a grid, ``first`` < ``second`` (1-based), along
    ``direction`` ("x", "y", "diagonal", "antidiagonal"), from ``start`` to ``end`` (their
    positions); ``differential_settlement`` is the second's less the first's and
    ``angular_distortion`` its magnitude over their distance."""

    first: int
    second: int
    direction: str
    start: tuple
    end: tuple
    differential_settlement: float
    angular_distortion: float


@dataclass(frozen=True)
class DirectionJudgement:
    """The neighbouring pairs of one direction (or of all) against the limit: how many were
    compared, how many are above the limit and what fraction, the largest angular distortion
    over the limit (None without pairs), and whether any pair exceeds it."""

    pairs: int
    over_limit: int
    fraction_over: float
    worst_ratio: float | None
    exceeds: bool


@dataclass(frozen=True)
class MapJudgement:
    """A grid's neighbouring pairs judged against the problem's limit of angular distortion
    (a ratio; ``criterion`` the published criterion's name, None for a value given), by
    direction: ``along_x``, ``along_y``, ``diagonal`` (both diagonals) and ``all``."""

    limit: float
    criterion: str | None
    along_x: DirectionJudgement
    along_y: DirectionJudgement
    diagonal: DirectionJudgement
    all: DirectionJudgement


@dataclass(frozen=True)
class MapDistortion:
    """The distortion between a grid's neighbouring nodes: the largest along each axis and
    on the diagonals (``None`` for a grid of one node), the ``worst`` pairs, worst first, the
    number of pairs compared, and the pairs judged against the problem's limit of angular
    distortion (``judgement``, None when the problem sets none)."""

    largest_along_x: GridPair | None
    largest_along_y: GridPair | None
    largest_diagonal: GridPair | None
    worst: tuple
    pairs_compared: int
    judgement: MapJudgement | None = None


@dataclass(frozen=True, eq=False)
class MapResults:
    """The final settlements over the map (in or mm) at its points' plan positions (the
    floats a settlement point holds), read-only float64 arrays: a grid's of shape
    (count_y, count_x), row j the nodes of y index j; a list's one per point. ``kind`` is
    "grid" or "points"; ``minimum`` and ``maximum`` are :class:`MapPlace` (the first of
    equals); ``distortion`` is a grid's :class:`MapDistortion` (None for a list)."""

    kind: str
    x: numpy.ndarray
    y: numpy.ndarray
    settlement: numpy.ndarray
    minimum: MapPlace
    maximum: MapPlace
    distortion: MapDistortion | None


def _place(item: dict) -> MapPlace:
    return MapPlace(item["point"], item["x"], item["y"], item["settlement"])


def _grid_pair(item: dict | None) -> GridPair | None:
    if item is None:
        return None
    return GridPair(
        item["first"],
        item["second"],
        item["direction"],
        tuple(item["from"]),
        tuple(item["to"]),
        item["differential_settlement"],
        item["angular_distortion"],
    )


def _direction(item: dict) -> DirectionJudgement:
    return DirectionJudgement(
        item["pairs"], item["over_limit"], item["fraction_over"], item["worst_ratio"], item["exceeds"]
    )


def _judgement(item: dict | None) -> MapJudgement | None:
    if item is None:
        return None
    return MapJudgement(
        item["limit"],
        item["criterion"],
        *(_direction(item[name]) for name in ("along_x", "along_y", "diagonal", "all")),
    )


def _distortion(item: dict | None) -> MapDistortion | None:
    if item is None:
        return None
    return MapDistortion(
        _grid_pair(item["largest_along_x"]),
        _grid_pair(item["largest_along_y"]),
        _grid_pair(item["largest_diagonal"]),
        tuple(_grid_pair(pair) for pair in item["worst"]),
        item["pairs_compared"],
        _judgement(item.get("judgement")),
    )


def _read_only(array: numpy.ndarray) -> numpy.ndarray:
    array.flags.writeable = False
    return array


def map_values(library, handle) -> tuple[numpy.ndarray, numpy.ndarray, numpy.ndarray]:
    """The positions and settlements of a completed analysis's map, in the map's order."""
    count = library.veldor_get_map_values(handle, None, None, None, 0)
    arrays = [numpy.empty(count, dtype=numpy.float64) for _ in range(3)]
    pointers = [array.ctypes.data_as(ctypes.POINTER(ctypes.c_double)) for array in arrays]
    library.veldor_get_map_values(handle, *pointers, count)
    return arrays[0], arrays[1], arrays[2]


def map_results(library, handle, document: dict) -> MapResults:
    """The map of a completed analysis: the arrays from the library's getters, the rest
    from the ``map`` object of its results document (``document``)."""
    x, y, settlement = map_values(library, handle)
    return arranged_map(document, x, y, settlement)


def arranged_map(document: dict, x, y, settlement) -> MapResults:
    """The map of the arrays in the map's order, arranged as the ``map`` object of a results
    document (``document``) says, its places and distortion taken from that object."""
    if document["kind"] == GRID:
        count_x, count_y = document["grid"]["counts"]
        x, y, settlement = (array.reshape(count_y, count_x) for array in (x, y, settlement))
    return MapResults(
        document["kind"],
        _read_only(x),
        _read_only(y),
        _read_only(settlement),
        _place(document["minimum"]),
        _place(document["maximum"]),
        _distortion(document.get("distortion")),
    )
