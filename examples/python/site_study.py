"""The office block of site_building.json with the compression index of its soft clay uncertain:
a Monte Carlo study of the angular distortion between the edge and the first inner column of
grid line B (C5 and C6), the probability that it exceeds Bjerrum's 1/500, and the building's
tilt.

    VELDOR_LIBRARY=build/src/libveldor.so PYTHONPATH=python /usr/bin/python3 \\
      examples/python/site_study.py [--runs N]

Only a soil value varies, so the stress increases are computed once and kept for every sample.
"""

import argparse
import json
from pathlib import Path

from veldor import Problem
from veldor.study import CompressionIndex, LogNormal, MonteCarlo

SITE = Path(__file__).resolve().parents[1] / "site_building.json"
BJERRUM_CRACKING = 1 / 500


def one_in(value: float) -> str:
    return f"1/{1 / value:.0f}" if value > 0 else "0"


def main() -> None:
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--runs", type=int, default=2000)
    args = parser.parse_args()

    document = json.loads(SITE.read_text())
    del document["map"]  # the study settles the columns; the map is drawn once, by the runner
    problem = Problem.parse_json(json.dumps(document))
    # Cc of the soft clay: mean 0.30 with a coefficient of variation of 25 %.
    study = MonteCarlo(
        problem,
        {CompressionIndex(2): LogNormal.from_mean_cv(0.30, 0.25)},
        runs=args.runs,
        seed=2026,
        sampling="latin_hypercube",
    )
    results = study.run()

    column = results.summary()[5].statistics  # C6
    pair = results.angular_distortion(5, 6, allowable=BJERRUM_CRACKING).statistics
    tilt = results.tilt([1, 2, 3, 4, 8, 12, 11, 10, 9, 5]).statistics
    print(f"{pair.runs} samples of Cc ~ lognormal(mean 0.30, cv 0.25), Latin hypercube")
    print(f"settlement of C6: mean {column.mean:.1f} mm, 5 % {column.p5:.1f}, 95 % {column.p95:.1f}")
    print(
        f"angular distortion C5-C6: median {one_in(pair.p50)}, 95 % {one_in(pair.p95)}; "
        f"P(> 1/500) = {pair.p_exceed:.3f} "
        f"(95 % interval {pair.p_exceed_low:.3f} to {pair.p_exceed_high:.3f})"
    )
    print(f"tilt of the building: median {one_in(tilt.p50)}, 95 % {one_in(tilt.p95)}")


if __name__ == "__main__":
    main()
