"""The final settlements over a problem's map, read out of a completed analysis."""

from __future__ import annotations

import ctypes
from dataclasses import dataclass

import numpy


@dataclass(frozen=True)
class MapResults:
    """A map's points and final settlements as read-only float64 arrays of shape
    (count_y, count_x): row j holds the grid's nodes j * count_x to j * count_x + count_x - 1
    (a list of points is one row). ``x`` and ``y`` are the plan positions the points take (the
    engine's floats, widened) in the length unit, ``settlement`` in the settlement unit."""

    x: numpy.ndarray
    y: numpy.ndarray
    settlement: numpy.ndarray


def map_results(run) -> MapResults | None:
    """The map of a completed analysis of a problem with one; None otherwise."""
    library, handle = run._library, run.handle
    count_x, count_y = ctypes.c_int32(0), ctypes.c_int32(0)
    library.veldor_get_map_size(handle, ctypes.byref(count_x), ctypes.byref(count_y))
    count = count_x.value * count_y.value
    if count == 0:
        return None
    x, y, settlement = ((ctypes.c_double * count)() for _ in range(3))
    library.veldor_get_map_values(handle, x, y, settlement, count)
    arrays = []
    for values in (x, y, settlement):
        array = numpy.frombuffer(values, dtype=numpy.float64).copy().reshape(count_y.value, count_x.value)
        array.flags.writeable = False
        arrays.append(array)
    return MapResults(*arrays)
