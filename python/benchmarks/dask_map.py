"""Seconds to compute a large map split into tasks on a Dask LocalCluster of one worker process
against two, one thread each, in the same run; the parallel efficiency T1 / (2 T2).

    VELDOR_LIBRARY=build/src/libveldor.so PYTHONPATH=python /usr/bin/python3 \
        python/benchmarks/dask_map.py [--count 400] [--points-per-task N] [--repeat 1]

The site: 50 footings 2.5 m square, 10 by 5 on a 7 m layout, each carrying 150 kPa, over
20 m of normally consolidated clay given by its compression indices, the water table 1.5 m
down; the map a COUNT by COUNT grid over the footings and 5 m beyond. The tasks are the same
for both clusters (16 by default), so each worker of the pair gets half of the one's work.
The clusters are started before their clock starts; the two maps must agree bit for bit. The
clock times depend on the machine and its load, printed beside them; the workers' processor
seconds show whether the pair did more work than the one. With --pin each worker process is
kept on a core of its own, and with it every thread the engine starts.
"""

import argparse
import math
import os
import time

import numpy

import veldor
from veldor import Area, Curve, Layer, Map, MapGrid, Point, Problem, Shape, SoilModel, Units
from veldor.study import Dask, run_map

COLUMNS, ROWS, PITCH, SIDE = 10, 5, 7.0, 2.5
MARGIN = 5.0


def site(count: int) -> Problem:
    clay = Curve(1, "SOFT CLAY", slope=0.0, model=SoilModel.COMPRESSION_INDICES)
    clay.compression_index, clay.recompression_index, clay.void_ratio = 0.35, 0.05, 1.2
    layers = [Layer(1, 20.0, 17.5, 1)]
    layers[0].saturated_unit_weight = 18.0
    areas = [
        Area(f"F{i + COLUMNS * j + 1}", Shape.RECTANGLE, i * PITCH, j * PITCH, SIDE, SIDE, 0.0, 150.0, 0.0)
        for j in range(ROWS)
        for i in range(COLUMNS)
    ]
    title = ("FIFTY FOOTINGS ON CLAY", "A LARGE MAP")
    problem = Problem(title, Units.SI, layers, [clay], [Point(1, 0.0, 0.0)], areas)
    problem.groundwater, problem.water_table_depth = 1, 1.5
    width, height = (COLUMNS - 1) * PITCH + 2 * MARGIN, (ROWS - 1) * PITCH + 2 * MARGIN
    origin = (-MARGIN, -MARGIN)
    problem.map = Map(grid=MapGrid(origin, (width / (count - 1), height / (count - 1)), (count, count)))
    return problem


def workers_cpu(client) -> float:
    """The processor seconds the cluster's worker processes have used."""
    return sum(client.run(time.process_time).values())


def pin_to_one_core(core: int) -> None:
    """Keeps this worker process, and every thread it starts, on one core (Linux)."""
    os.sched_setaffinity(0, {core})


def timed(problem: Problem, workers: int, points_per_task: int, repeat: int, pin: bool):
    """The best clock time of ``repeat`` runs on a cluster of ``workers`` single-thread
    processes, the workers' processor seconds in that run, and the map."""
    from distributed import Client, LocalCluster

    best, cpu, found = math.inf, 0.0, None
    with LocalCluster(
        n_workers=workers, processes=True, threads_per_worker=1, dashboard_address=None
    ) as cluster, Client(cluster) as client:
        client.wait_for_workers(workers)
        if pin:
            for core, address in enumerate(sorted(client.scheduler_info()["workers"])):
                client.run(pin_to_one_core, core, workers=[address])
        for _ in range(repeat):
            used, start = workers_cpu(client), time.perf_counter()
            found = run_map(problem, Dask(client), points_per_task=points_per_task)
            seconds = time.perf_counter() - start
            if seconds < best:
                best, cpu = seconds, workers_cpu(client) - used
    return best, cpu, found


def main() -> None:
    parser = argparse.ArgumentParser(
        description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter
    )
    parser.add_argument("--count", type=int, default=400, help="nodes along each side of the grid")
    parser.add_argument("--points-per-task", type=int, default=None, help="default: a sixteenth of the map")
    parser.add_argument("--repeat", type=int, default=1, help="runs on each cluster, the best taken")
    parser.add_argument("--pin", action="store_true", help="keep each worker on a core of its own (Linux)")
    options = parser.parse_args()
    problem = site(options.count)
    points = options.count * options.count
    per_task = options.points_per_task or math.ceil(points / 16)
    side = options.count
    print(f"veldor {veldor.version()}: a {side} x {side} map ({points} points), 50 footings")
    print(f"load average before: {os.getloadavg()[0]:.2f}")
    one, one_cpu, alone = timed(problem, 1, per_task, options.repeat, options.pin)
    print(f"1 worker x 1 thread:  T1 = {one:.2f} s ({points / one:.0f} points/s), CPU {one_cpu:.2f} s")
    print(f"load average: {os.getloadavg()[0]:.2f}")
    two, two_cpu, paired = timed(problem, 2, per_task, options.repeat, options.pin)
    print(f"2 workers x 1 thread: T2 = {two:.2f} s ({points / two:.0f} points/s), CPU {two_cpu:.2f} s")
    print(f"load average after: {os.getloadavg()[0]:.2f}")
    print(f"parallel efficiency T1 / (2 T2) = {100 * one / (2 * two):.0f} %")
    same = numpy.array_equal(alone.settlement, paired.settlement)
    print(f"the two maps agree bit for bit: {same}; largest settlement {alone.maximum.settlement:.2f} mm")
    if not same:
        raise SystemExit("the maps differ")


if __name__ == "__main__":
    main()
