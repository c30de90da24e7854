"""Runs per second of a Monte Carlo study on each executor, against the runner called
once per problem (write the input data file, start the veldor runner, read the plot file).

    VELDOR_LIBRARY=build/src/libveldor.so PYTHONPATH=python /usr/bin/python3 python/benchmarks/throughput.py [--runs N] [--runner build/cli/veldor]

Prints one line per way of running, the best of --repeat timings (the first Dask run,
which imports the package and loads the library on the workers, is not timed); the numbers
depend on the machine and its load.
"""

import argparse
import os
import subprocess
import tempfile
import time
from pathlib import Path

import veldor
from veldor import Problem
from veldor.study import (
    AreaLoad,
    CurveStrainFactor,
    Dask,
    InProcess,
    LogNormal,
    MonteCarlo,
    Normal,
    ProcessPool,
)

EXAMPLE = Path(__file__).resolve().parents[2] / "examples" / "square_footing.dat"


def best(repeat: int, timed) -> float:
    return min(timed() for _ in range(repeat))


def seconds_of(function) -> float:
    start = time.perf_counter()
    function()
    return time.perf_counter() - start


def rate(runs: int, seconds: float) -> str:
    return f"{runs / seconds:8.0f} runs/s ({runs} runs in {seconds:.2f} s)"


def runner_rate(runner: str, study: MonteCarlo, runs: int) -> float:
    from veldor.study.rows import run_rows

    texts = []
    run_rows((study.problem, study.inputs, lambda text: texts.append(text) or []), study.rows[:runs])
    with tempfile.TemporaryDirectory() as directory:
        start = time.perf_counter()
        for i, text in enumerate(texts):
            path = Path(directory) / f"run{i}.dat"
            path.write_text(text)
            subprocess.run([runner, str(path)], check=True, capture_output=True)
            path.with_suffix(".plt").read_text()
        return time.perf_counter() - start


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--runs", type=int, default=2000)
    parser.add_argument(
        "--runner", default=str(Path(__file__).resolve().parents[2] / "build" / "cli" / "veldor")
    )
    parser.add_argument("--problem", default=str(EXAMPLE))
    parser.add_argument("--repeat", type=int, default=3)
    arguments = parser.parse_args()
    problem = Problem.read(arguments.problem)
    study = MonteCarlo(
        problem,
        {
            CurveStrainFactor(1): LogNormal.from_median(1.0, 0.25),
            AreaLoad(1): Normal(problem.areas[0].load, 0.1),
        },
        runs=arguments.runs,
        seed=1,
    )
    with veldor.run(problem) as results:
        sublayers = len(results.sublayers)
    print(f"{arguments.problem}: {len(problem.points)} points, {sublayers} sublayers, {os.cpu_count()} cores")
    runner_runs = max(arguments.runs // 10, 20)
    repeat = arguments.repeat
    runner_seconds = best(repeat, lambda: runner_rate(arguments.runner, study, runner_runs))
    print("runner, once per problem:", rate(runner_runs, runner_seconds))
    for name, executor in (
        ("in-process", InProcess()),
        ("in-process, 2 threads", InProcess(threads=2)),
        ("process pool", ProcessPool()),
    ):
        print(f"{name}:", rate(arguments.runs, best(repeat, lambda: seconds_of(lambda: study.run(executor)))))
    from distributed import Client, LocalCluster

    start = time.perf_counter()
    with LocalCluster(
        n_workers=os.cpu_count(), processes=True, threads_per_worker=1, dashboard_address=None
    ) as cluster, Client(cluster) as client:
        started = time.perf_counter()
        study.run(Dask(client))
        seconds = best(repeat, lambda: seconds_of(lambda: study.run(Dask(client))))
    print(
        f"Dask local cluster ({os.cpu_count()} workers):",
        rate(arguments.runs, seconds),
        f"after {started - start:.1f} s start-up",
    )


if __name__ == "__main__":
    main()
