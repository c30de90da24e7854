"""The office block of site_building.json with the compression index of its soft clay uncertain:
a Monte Carlo study of the angular distortion between the two middle columns of grid line B
(C6 and C7) and of the building's tilt, and the probability that each exceeds Bjerrum's 1/500.

    VELDOR_LIBRARY=build/src/libveldor.so PYTHONPATH=python /usr/bin/python3 \\
      examples/site_study.py [--runs N]

Only a soil value varies, so the stress increases are computed once and kept for every sample.
"""

import argparse
import json
from pathlib import Path

from veldor import Problem
from veldor.study import CompressionIndex, LogNormal, MonteCarlo

SITE = Path(__file__).with_name("site_building.json")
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

    centre = results.summary()[5].statistics  # column C6
    pair = results.angular_distortion(6, 7, allowable=BJERRUM_CRACKING).statistics
    tilt = results.tilt([1, 4, 12, 9], allowable=BJERRUM_CRACKING).statistics
    print(f"{pair.runs} samples of Cc ~ lognormal(mean 0.30, cv 0.25), Latin hypercube")
    print(f"settlement of C6: mean {centre.mean:.1f} mm, 5 % {centre.p5:.1f}, 95 % {centre.p95:.1f}")
    for name, s in (("angular distortion C6-C7", pair), ("tilt of the building", tilt)):
        print(
            f"{name}: median {one_in(s.p50)}, 95 % {one_in(s.p95)}; "
            f"P(> 1/500) = {s.p_exceed:.3f} (95 % interval {s.p_exceed_low:.3f} to {s.p_exceed_high:.3f})"
        )


if __name__ == "__main__":
    main()
