"""A problem's map split into tasks of whole blocks of points, run on an executor (a Dask
cluster, or threads of this process) and gathered into the arrays of a local run.

The engine analyses a map's points in blocks of 250, each as an ordinary problem, so a task
of whole blocks, given its points' positions as a list map, computes exactly the settlements
the whole map gives them. The positions come from the library before any analysis (the
floats the map's analysis takes); each task analyses the problem with its points on one
engine thread, keeping its handle, and the stresses of the problem's own points, from task
to task on its worker.
"""

from __future__ import annotations

import ctypes
import json
import math
import threading

import numpy

from .. import _building, fields
from ..engine import _Run
from ..errors import EngineError
from ..map_results import MapResults, arranged_map, map_values
from ..problem import Problem
from ..statuses import STATUS_COMPLETED, STATUS_INTERNAL_FAILURE
from .executors import InProcess
from .progress import Progress

BLOCK = 250  # the points the engine analyses as one ordinary problem

_DOUBLES = ctypes.POINTER(ctypes.c_double)
_local = threading.local()


def _pointer(array: numpy.ndarray):
    return array.ctypes.data_as(_DOUBLES)


def _positions(run: _Run) -> tuple[numpy.ndarray, numpy.ndarray]:
    """The positions of the map's points as its analysis takes them, in the map's order."""
    count = run._library.veldor_count(run.handle, fields.MAP)
    x, y = numpy.empty(count), numpy.empty(count)
    run._library.veldor_get_map_positions(run.handle, 0, count, _pointer(x), _pointer(y))
    return x, y


def _gathered(run: _Run, x, y, settlement: numpy.ndarray) -> MapResults:
    """The map of the settlements gathered in the map's order, its places and a grid's
    distortion as the library makes them for a local run."""
    text = run.text("veldor_map_results_json_text", _pointer(settlement), len(settlement))
    if not text:
        raise EngineError(STATUS_INTERNAL_FAILURE, "the map's gathered settlements were refused")
    return arranged_map(json.loads(text), x, y, settlement)


def _task_size(count: int, workers: int, points_per_task: int | None) -> int:
    """Whole blocks per task: as given (rounded up to whole blocks), else about four tasks
    per worker."""
    if points_per_task is None:
        points_per_task = math.ceil(count / (4 * max(workers, 1)))
    return max(1, math.ceil(points_per_task / BLOCK)) * BLOCK


def _handle_of(shared) -> _Run:
    """This thread's handle of the problem, on one engine thread, kept from task to task."""
    held = getattr(_local, "held", None)
    if held is None or held[0] is not shared:
        if held is not None:
            held[1].close()
        _local.held = None
        run = _Run()
        _building.build(run, shared[0])
        run.set_threads(1)
        _local.held = (shared, run)
    return _local.held[1]


def analyse_chunk(shared, chunk, cancelled) -> numpy.ndarray:
    """The final settlements at a chunk's positions (x, y) as points of the problem's map."""
    _, start_layer = shared
    x, y = (numpy.ascontiguousarray(values, dtype=numpy.float64) for values in chunk)
    run = _handle_of(shared)
    library = run._library
    run.check(library.veldor_set_map_points(run.handle, _pointer(x), _pointer(y), len(x), start_layer))
    status = library.veldor_analyse(run.handle)
    if status != STATUS_COMPLETED:
        raise run.stop(status)
    return map_values(library, run.handle)[2]


def run_map(
    problem: Problem, executor=None, progress: bool | None = None, points_per_task: int | None = None
) -> MapResults:
    """The final settlements over ``problem``'s map, its points split into tasks of whole
    blocks of 250 (``points_per_task`` rounded up to them; default about four tasks per
    worker) computed on ``executor`` (:class:`veldor.study.Dask` for a cluster; default: in
    this process). The arrays equal the ``map`` of a local run's :class:`veldor.Results` bit
    for bit, for any task size and worker count, and so do the smallest and largest and a
    grid's distortion between neighbouring nodes, which the library makes from them.
    ``progress`` shows a bar of points on stderr (None: only on a terminal).

    Raises :class:`veldor.ProblemError` for a problem (or map) that would stop the analysis, and
    :class:`veldor.EngineError` naming the points of a task that failed on the executor (after a
    Dask cluster has re-run a dead worker's tasks), rather than leaving its points out."""
    if problem.map is None:
        raise ValueError("the problem has no map to split into tasks")
    problem.check()
    executor = executor or InProcess()
    # One handle of the problem gives the positions and, at the end, the gathered map's summary.
    layout = _Run()
    try:
        _building.build(layout, problem)
        x, y = _positions(layout)
        return _gathered(layout, x, y, _settlements(problem, executor, progress, points_per_task, x, y))
    finally:
        layout.close()


def _settlements(problem: Problem, executor, progress, points_per_task, x, y) -> numpy.ndarray:
    """The settlements at the positions (x, y), computed in tasks on the executor and gathered
    in order."""
    size = _task_size(len(x), executor.workers(), points_per_task)
    firsts = list(range(0, len(x), size))
    chunks = [(x[first : first + size], y[first : first + size]) for first in firsts]
    shared = (problem.copy(), problem.map.start_layer)
    shared[0].map = None

    def failed(i, error):
        last = min(firsts[i] + size, len(x))
        raise EngineError(
            getattr(error, "status", 0) or STATUS_INTERNAL_FAILURE,
            f"map points {firsts[i] + 1} to {last} were not computed: {error!r}",
        ) from error

    with Progress(len(x), enabled=progress, label="points") as bar:
        def done(i):
            bar.update(len(chunks[i][0]))

        settlements = executor.run_tasks(analyse_chunk, shared, chunks, done, failed)
    return numpy.ascontiguousarray(numpy.concatenate(settlements), dtype=numpy.float64)
