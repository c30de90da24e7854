"""Analyses per second through the library's building calls, on one core.

    VELDOR_LIBRARY=build/src/libveldor.so PYTHONPATH=python /usr/bin/python3 python/benchmarks/building.py [--seconds S] [--problem FILE]

1. Fresh analyses: create a handle, pass the problem in record by record, analyse, read the
   total of every point, destroy the handle; against the same with the problem read from
   its text (veldor_read_text) instead of built.
2. Soil-only re-analyses: one veldor.Analysis whose layer unit weights and curve strains
   change before every analysis (the stress increases are kept), against a fresh handle
   built with the same changed values for every analysis.

Prints the best of --repeat timings of each loop, per second of processor time (what one
core gives, however loaded the machine) and per second of the clock, and the ratios of the
pairs of loops; the numbers depend on the machine.
"""

import argparse
import time
from pathlib import Path

import veldor
from veldor import _building
from veldor.engine import _floats, _Run
from veldor import _library as lib

EXAMPLE = Path(__file__).resolve().parents[2] / "examples" / "square_footing.dat"


def per_second(loop, seconds: float, repeat: int) -> tuple[float, float]:
    """The best rates of ``repeat`` timings of ``loop(n)`` over about ``seconds`` each: per
    second of this process's processor time (what one core gives, whatever else the
    machine runs) and per second of the clock."""
    n = 1
    while True:  # find a count that takes a tenth of the time
        start = time.process_time()
        loop(n)
        took = time.process_time() - start
        if took > seconds / 10:
            break
        n *= 2
    count = max(1, int(n * seconds / took))
    processor, clock = 0.0, 0.0
    for _ in range(repeat):
        start, start_clock = time.process_time(), time.perf_counter()
        loop(count)
        processor = max(processor, count / (time.process_time() - start))
        clock = max(clock, count / (time.perf_counter() - start_clock))
    return processor, clock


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

    def show(name, rates):
        print(f"{name:37} {rates[0]:7.0f} analyses per processor second ({rates[1]:7.0f} per second)")

    built, read = rate(fresh_built(problem)), rate(fresh_read(text))
    show("fresh handle, problem built:", built)
    show("fresh handle, problem read as text:", read)
    print(f"  built / read as text: {built[0] / read[0]:.2f}")
    kept, fresh = rate(soil_on_one_handle(problem)), rate(soil_fresh(problem))
    show("soil values changed on one handle:", kept)
    show("soil values, fresh handle each:", fresh)
    print(f"  one handle / fresh handle each: {kept[0] / fresh[0]:.2f}")


if __name__ == "__main__":
    main()
