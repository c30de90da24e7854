"""Monte Carlo study of a tank on soft clay: how likely is each point to settle more than
allowed when the clay's compressibility is uncertain?

A 40 ft tank (a circle) loads 2.0 ksf on 15 ft of soft clay over 15 ft of stiffer clay.
The soft clay's strains are scaled by a lognormal factor (median 1, 25 % scatter) and the
tank's load varies normally by 5 %; 2000 runs with seed 2026.

    VELDOR_LIBRARY=build/src/libveldor.so PYTHONPATH=python /usr/bin/python3 examples/python/tank_monte_carlo.py [--dask SCHEDULER]
"""

import argparse

from veldor import Area, Curve, Layer, Point, Problem, Units
from veldor.study import AreaLoad, CurveStrainFactor, Dask, LogNormal, MonteCarlo, Normal, ProcessPool

ALLOWABLE = 6.0  # in
ALLOWABLE_DIFFERENTIAL = 3.0  # in, between the centre and the edge

tank = Problem(
    title=("TANK ON SOFT CLAY", "40 FT DIAMETER, 2.0 KSF"),
    units=Units.US,
    layers=[Layer(1, 15.0, 105.0, 1, 1.0), Layer(2, 30.0, 120.0, 2, 1.0)],
    curves=[
        Curve(1, "SOFT CLAY", [(0.0, 0.05), (1.0, 0.5), (4.0, 2.0), (9.0, 8.0), (12.0, 20.0)]),
        Curve(2, "STIFF CLAY", [(0.0, 0.05), (0.5, 1.0), (2.0, 4.0), (4.0, 16.0)]),
    ],
    points=[Point(1, 0.0, 0.0, 1), Point(2, 10.0, 0.0, 1), Point(3, 20.0, 0.0, 1), Point(4, 30.0, 0.0, 1)],
    areas=[Area("TANK", 2, 0.0, 0.0, 40.0, 40.0, 0.0, 2.0, 0.0)],
)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument(
        "--dask", metavar="SCHEDULER", help="address of a Dask scheduler, e.g. tcp://host:8786"
    )
    parser.add_argument("--runs", type=int, default=2000)
    arguments = parser.parse_args()

    study = MonteCarlo(
        tank,
        {CurveStrainFactor(1): LogNormal.from_median(1.0, 0.25), AreaLoad("TANK"): Normal(2.0, 0.1)},
        runs=arguments.runs,
        seed=2026,
    )
    if arguments.dask:
        from distributed import Client

        with Client(arguments.dask) as client:
            results = study.run(Dask(client))
    else:
        results = study.run(ProcessPool())

    print(f"{len(results.rows)} runs, {len(results.failures)} stopped; allowable settlement {ALLOWABLE} in")
    print(
        f"{'point':>5} {'position':>9} {'mean':>6} {'sd':>6} {'5%':>6} {'50%':>6} {'95%':>6}  P(> {ALLOWABLE} in)"
    )
    for summary, point in zip(results.summary(allowable=ALLOWABLE), tank.points):
        s = summary.statistics
        print(
            f"{summary.point:5d} {point.x:7g}ft {s.mean:6.3f} {s.sd:6.3f} {s.p5:6.3f} {s.p50:6.3f} {s.p95:6.3f}  {s.p_exceed:.3f}"
        )
    differential = results.differential(1, 3, allowable=ALLOWABLE_DIFFERENTIAL).statistics
    print(
        f"centre minus edge: mean {differential.mean:.3f} in, 95% {differential.p95:.3f} in, "
        f"P(> {ALLOWABLE_DIFFERENTIAL} in) {differential.p_exceed:.3f}"
    )


# A process pool starts its workers by importing this file on some systems: the study runs
# only when the file is run as a program.
if __name__ == "__main__":
    main()
