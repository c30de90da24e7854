"""Samples per second per core of a Monte Carlo study of soil values only, in this process on
one thread: the study as it runs (the stress increases kept from sample to sample) against
the same study forced to analyse every sample in full.

    VELDOR_LIBRARY=build/src/libveldor.so PYTHONPATH=python /usr/bin/python3 python/benchmarks/soil_study.py [--runs N] [--runner build/cli/veldor]

Two soils: the shipped example's tabulated curve (its strains and the layer's unit weight
varied) and the same footing on a soil given by its compression indices over groundwater
(its compression index and unit weight varied). The full analyses are of two kinds: each
sample's changed problem passed into the handle whole (the inputs without their ``set_in``),
each sample's input data text read and analysed (``veldor.totals``, the curve only), and the
runner started once per sample on its input data file, whose plot file is read back (the
curve only). Rates are per second of CPU time, this process's and its children's, the best
of --repeat timings; the numbers depend on the machine and its load.
"""

import argparse
import os
import subprocess
import tempfile
import time
from pathlib import Path

import veldor
from veldor import Problem
from veldor.study import CompressionIndex, CurveStrainFactor, InProcess, LayerUnitWeight, LogNormal, MonteCarlo, Normal
from veldor.study.inputs import Input

EXAMPLE = Path(__file__).resolve().parents[2] / "examples" / "square_footing.dat"


class Whole(Input):
    """An input that sets its value only into a copy of the problem, which the study then
    passes into the analysis whole: every sample analysed in full."""

    def __init__(self, study_input: Input):
        self.study_input = study_input
        self.name = study_input.name

    def apply(self, problem, value):
        self.study_input.apply(problem, value)


def described(problem: Problem) -> Problem:
    """The example's footing on normally consolidated clay given by Cc, Cr and e0, with a
    water table 3 ft down."""
    problem = problem.copy()
    curve = problem.curves[0]
    curve.model = veldor.SoilModel.COMPRESSION_INDICES
    curve.compression_index, curve.recompression_index, curve.void_ratio = 0.3, 0.05, 1.1
    problem.layers[0].saturated_unit_weight = 118.0
    problem.groundwater, problem.water_table_depth = 1, 3.0
    return problem


def cpu_time() -> float:
    # This process's to the nanosecond (os.times counts ticks of 10 ms), its children's as
    # the system keeps them.
    times = os.times()
    return time.process_time() + times.children_user + times.children_system


def cpu_seconds(study: MonteCarlo) -> float:
    start = cpu_time()
    study.run(InProcess())
    return cpu_time() - start


class Runner:
    """The runner as a study's run function: the text written to a file, the runner started
    on it, the totals read from the plot file's point records."""

    def __init__(self, runner: str, directory: str):
        self.runner, self.path = runner, Path(directory) / "sample.dat"

    def __call__(self, text: str):
        self.path.write_text(text)
        subprocess.run([self.runner, str(self.path)], check=True, capture_output=True)
        self.path.with_suffix(".plt").read_text()
        return [0.0]


def rate(runs: int, seconds: float) -> float:
    return runs / seconds


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--runs", type=int, default=20000)
    parser.add_argument("--repeat", type=int, default=3)
    parser.add_argument(
        "--runner", default=str(Path(__file__).resolve().parents[2] / "build" / "cli" / "veldor")
    )
    arguments = parser.parse_args()
    example = Problem.read(EXAMPLE)
    weight = Normal(example.layers[0].unit_weight, 5.0)
    cases = (
        ("curve", example, {CurveStrainFactor(1): LogNormal.from_median(1.0, 0.25), LayerUnitWeight(1): weight}),
        ("compression indices", described(example), {CompressionIndex(1): Normal(0.3, 0.05), LayerUnitWeight(1): weight}),
    )
    print(f"{EXAMPLE.name}: {arguments.runs} samples, one thread; load average {os.getloadavg()[0]:.2f}")
    directory = tempfile.TemporaryDirectory()
    runner = Runner(arguments.runner, directory.name)
    for name, problem, distributions in cases:
        kept = MonteCarlo(problem, distributions, runs=arguments.runs, seed=1)
        whole = MonteCarlo(problem, {Whole(i): d for i, d in distributions.items()}, runs=arguments.runs, seed=1)
        ways = [("stress kept", kept), ("problem passed whole", whole)]
        if name == "curve":
            ways.append(("text read", MonteCarlo(problem, distributions, runs=arguments.runs, seed=1, run_function=veldor.totals)))
            ways.append(("runner per sample", MonteCarlo(problem, distributions, runs=arguments.runs, seed=1, run_function=runner)))
        rates = {}
        for way, study in ways:
            runs = arguments.runs if study is kept else max(arguments.runs // (200 if study.run_function is runner else 20), 50)
            study.rows = study.rows[:runs]
            rates[way] = rate(runs, min(cpu_seconds(study) for _ in range(arguments.repeat)))
        for way, value in rates.items():
            ratio = rates["stress kept"] / value
            print(f"{name}, {way}: {value:9.0f} samples/s per core (kept {ratio:5.1f} x)")
    directory.cleanup()


if __name__ == "__main__":
    main()
