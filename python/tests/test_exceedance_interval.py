"""The 95 % Wilson score interval of a probability of exceedance, in the statistics and
the outputs."""

import csv
import io
import json

import pytest

import fake_engine
import problems
from veldor.study import AreaLoad, Parametric
from veldor.study.intervals import wilson


@pytest.mark.parametrize(
    "exceeding, runs, low, high",
    [
        # z = 1.959964, z² = 3.841459. 10 of 100: p = 0.1, z²/n = 0.0384146; centre
        # (0.1 + 0.0192073) / 1.0384146 = 0.114797; half 1.959964 sqrt(0.0009 + 0.0000960)
        # / 1.0384146 = 0.059568.
        (10, 100, 0.0552, 0.1744),
        # 2 of 5: centre (0.4 + 0.384146) / 1.768292 = 0.443449; half 1.959964
        # sqrt(0.048 + 0.0384146) / 1.768292 = 0.325830.
        (2, 5, 0.1176, 0.7693),
        # None of 20: centre = half = (z²/40) / (1 + z²/20) = 0.0960365 / 1.192073 = 0.080563.
        (0, 20, 0.0, 0.1611),
        # All of 20: the mirror image.
        (20, 20, 0.8389, 1.0),
    ],
)
def test_the_wilson_interval_by_hand(exceeding, runs, low, high):
    found = wilson(exceeding, runs)
    assert found == (pytest.approx(low, abs=5e-5), pytest.approx(high, abs=5e-5))


def test_the_interval_sits_beside_p_exceed_in_the_statistics_csv_and_json():
    results = Parametric(
        problems.tank(points=2),
        {AreaLoad("TK"): [1.0, 2.0, 3.0, 4.0, 5.0]},
        run_function=fake_engine.load_echo,
    ).run()
    # Two of five loads exceed 3.5 at point 1: the 2 of 5 interval above.
    first = results.summary(allowable=3.5)[0].statistics
    assert (first.p_exceed, first.p_exceed_low, first.p_exceed_high) == (
        0.4,
        pytest.approx(0.1176, abs=5e-5),
        pytest.approx(0.7693, abs=5e-5),
    )
    assert results.summary()[0].statistics.p_exceed_low is None
    text = results.summary_csv(allowable=3.5, pairs=[(1, 2)], differential_allowable=5.0)
    header, *rows = list(csv.reader(io.StringIO(text)))
    # The earlier columns keep their places; the interval follows them.
    assert header == [
        "point", "runs", "mean", "sd", "p5", "p50", "p95", "minimum", "maximum", "threshold",
        "p_exceed", "p_exceed_low", "p_exceed_high",
    ]  # fmt: skip
    assert float(rows[0][11]) == pytest.approx(0.1176, abs=5e-5)
    # The differential 2 x load - 10 exceeds 5 in magnitude twice too (-8 and -6).
    assert float(rows[2][12]) == pytest.approx(0.7693, abs=5e-5)
    assert results.summary_csv().splitlines()[1].endswith(",,,")
    document = json.loads(results.to_json(allowable=3.5, pairs=[(1, 2)]))
    assert document["points"][0]["p_exceed_high"] == pytest.approx(0.7693, abs=5e-5)
    assert list(document["points"][0])[-3:] == ["p_exceed", "p_exceed_low", "p_exceed_high"]
    assert document["differentials"][0]["p_exceed_low"] is None
