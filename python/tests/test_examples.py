"""The Python examples run and print what the documentation shows."""

import os
import subprocess
import sys
from pathlib import Path

import pytest

EXAMPLES = Path(__file__).resolve().parents[2] / "examples" / "python"

pytestmark = pytest.mark.usefixtures("engine")


def run_example(name, *arguments):
    finished = subprocess.run(
        [sys.executable, str(EXAMPLES / name), *arguments],
        capture_output=True,
        text=True,
        env=os.environ,
        check=True,
    )
    return finished.stdout


def test_run_example_prints_the_settlement_of_the_square_footing():
    output = run_example("run_example.py")
    assert "point 1 at (0, 0) ft: settles 2.282 in" in output
    assert output.strip().endswith("0 range warnings")


def test_tank_monte_carlo_prints_a_probability_per_point():
    lines = run_example("tank_monte_carlo.py", "--runs", "200").splitlines()
    assert lines[0] == "200 runs, 0 stopped; allowable settlement 6.0 in"
    rows = [line.split() for line in lines[2:6]]
    assert [row[0] for row in rows] == ["1", "2", "3", "4"]
    assert all(0.0 <= float(row[-1]) <= 1.0 for row in rows)
    assert lines[6].startswith("centre minus edge:")


def test_site_study_prints_the_probability_of_exceeding_bjerrums_limit():
    lines = run_example("site_study.py", "--runs", "200").splitlines()
    assert lines[0] == "200 samples of Cc ~ lognormal(mean 0.30, cv 0.25), Latin hypercube"
    assert lines[2].startswith("angular distortion C5-C6: median 1/")
    probability = float(lines[2].split("P(> 1/500) = ")[1].split()[0])
    assert 0.0 < probability < 1.0  # the nominal 1/581 lies near the limit
    assert lines[3].startswith("tilt of the building: median 1/")
