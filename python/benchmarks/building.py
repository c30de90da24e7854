"""Analyses per second through the library's building calls, on one core.

    VELDOR_LIBRARY=build/src/libveldor.so PYTHONPATH=python /usr/bin/python3 python/benchmarks/building.py [--seconds S] [--problem FILE]

1. Fresh analyses: create a handle, pass the problem in record by record, analyse, read the
   total of every point, destroy the handle; against the same with the problem read from
   its text (veldor_read_text) instead of built.
2. Soil-only re-analyses: one veldor.Analysis whose layer unit weights and curve strains
   change before every analysis (the stress increases are kept), against a fresh handle
   built with the same changed values for every analysis.

Prints the best of --repeat timings of each loop and the ratios; the numbers depend on the
machine and its load.
"""

import argparse
import time
from pathlib import Path

import veldor
from veldor import _building
from veldor.engine import _floats, _Run
from veldor import _library as lib

EXAMPLE = Path(__file__).resolve().parents[2] / "examples" / "square_footing.dat"


def per_second(loop, seconds: float, repeat: int) -> float:
    """The best rate of ``repeat`` timings of ``loop(n)`` over about ``seconds`` each."""
    n = 1
    while True:  # find a count that takes a tenth of the time
        start = time.perf_counter()
        loop(n)
        took = time.perf_counter() - start
        if took > seconds / 10:
            break
        n *= 2
    count = max(1, int(n * seconds / 10 / took * 10))
    best = 0.0
    for _ in range(repeat):
        start = time.perf_counter()
        loop(count)
        best = max(best, count / (time.perf_counter() - start))
    return best


def fresh_built(problem):
    def loop(n):
        for _ in range(n):
            run = _Run()
            _building.build(run, problem)
            run.check(run._library.veldor_analyse(run.handle))
            _floats(run.array("veldor_get_points", lib.PointRecord), "total_settlement")
            run.close()

    return loop


def fresh_read(text: bytes):
    def loop(n):
        for _ in range(n):
            run = _Run()
            run.check(run.read_text(text))
            run.check(run._library.veldor_analyse(run.handle))
            _floats(run.array("veldor_get_points", lib.PointRecord), "total_settlement")
            run.close()

    return loop


def soil_values(k: int) -> tuple[float, float]:
    """A unit-weight factor and a strain factor that differ from one analysis to the next."""
    return 0.9 + 0.2 * (k % 7) / 6, 0.8 + 0.4 * (k % 11) / 10


def changed(problem, k: int):
    weight, strain = soil_values(k)
    case = problem.copy()
    for layer in case.layers:
        layer.unit_weight = layer.unit_weight * weight
    for curve in case.curves:
        if curve.is_slope:
            curve.slope = curve.slope * strain
        else:
            curve.pairs = [(f * strain, p) for f, p in curve.pairs]
    return case


def soil_on_one_handle(problem):
    analysis = veldor.Analysis(problem)

    def loop(n):
        for k in range(n):
            weight, strain = soil_values(k)
            for j, layer in enumerate(problem.layers, 1):
                analysis.layer(j).unit_weight = layer.unit_weight * weight
            for c, curve in enumerate(problem.curves, 1):
                if curve.is_slope:
                    analysis.curve(c).slope = curve.slope * strain
                else:
                    analysis.curve(c).pairs = [(f * strain, p) for f, p in curve.pairs]
            analysis.totals()

    return loop


def soil_fresh(problem):
    cases = [changed(problem, k) for k in range(77)]  # the values repeat every 77 analyses

    def loop(n):
        for k in range(n):
            with veldor.Analysis(cases[k % 77]) as analysis:
                analysis.totals()

    return loop


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--problem", default=str(EXAMPLE))
    parser.add_argument("--seconds", type=float, default=2.0)
    parser.add_argument("--repeat", type=int, default=3)
    arguments = parser.parse_args()
    problem = veldor.Problem.read(arguments.problem)
    text = problem.to_text().encode("latin-1")
    with veldor.run(problem) as results:
        print(f"{arguments.problem}: {len(results.points)} points, {len(results.sublayers)} sublayers")

    def rate(loop):
        return per_second(loop, arguments.seconds, arguments.repeat)

    built, read = rate(fresh_built(problem)), rate(fresh_read(text))
    print(f"fresh handle, problem built:        {built:8.0f} analyses/s")
    print(f"fresh handle, problem read as text: {read:8.0f} analyses/s  (built / read {built / read:.2f})")
    kept, fresh = rate(soil_on_one_handle(problem)), rate(soil_fresh(problem))
    print(f"soil values changed on one handle:  {kept:8.0f} analyses/s")
    print(f"soil values, fresh handle each:     {fresh:8.0f} analyses/s  (one handle / fresh {kept / fresh:.2f})")


if __name__ == "__main__":
    main()
