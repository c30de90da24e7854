"""Sensitivity of a point's settlement to each input of a study: rank correlations and
swings, largest first."""

import math

import pytest

import fake_engine
import problems
from veldor.study import AreaLoad, LayerUnitWeight, MonteCarlo, Normal, Parametric
from veldor.study.sensitivity import ranks


def test_tied_values_share_the_mean_of_their_ranks():
    assert ranks([3.0, 1.0, 3.0, 2.0, 3.0]) == [4.0, 1.0, 4.0, 2.0, 4.0]


def test_a_settlement_that_follows_one_input_exactly():
    # Point 1 settles by the load, point 2 by 10 minus it; the unit weight never changes.
    loads = [float(load) for load in range(1, 12)]
    results = Parametric(
        problems.tank(points=2),
        {LayerUnitWeight(1): [110.0], AreaLoad(1): loads},
        run_function=fake_engine.load_echo,
    ).run()
    load, weight = results.sensitivity(1)
    # Rank correlation 1: the swing is the 90th minus the 10th percentile of the settlements
    # 1 to 11, at positions 9 and 1 of the sorted values: 10 - 2.
    assert (load.input, load.correlation, load.swing) == ("area 1 load", pytest.approx(1.0, abs=1e-15), 8.0)
    assert weight.input == "layer 1 unit weight"
    assert math.isnan(weight.correlation) and math.isnan(weight.swing)
    # Settlements -1 to 9 fall as the load rises: from the 90th percentile 8 to the 10th 0.
    load = results.sensitivity(2)[0]
    assert (load.correlation, load.swing) == (pytest.approx(-1.0, abs=1e-15), -8.0)


def test_the_input_that_matters_ranks_first_with_the_expected_correlations():
    # Point 1 = load + 0.001 unit weight: sd 0.25 against 0.005, so the settlement's
    # correlation with the load is r = 0.25 / sqrt(0.25² + 0.005²) = 0.99980 and with the
    # weight 0.0200. For normal variables the rank correlation is (6 / pi) asin(r / 2):
    # 0.99978 and 0.0191; the weight's estimate scatters by about 1 / sqrt(n - 1) = 0.05.
    study = MonteCarlo(
        problems.tank(points=2),
        {LayerUnitWeight(1): Normal(110.0, 5.0), AreaLoad(1): Normal(2.5, 0.25)},
        runs=400,
        seed=3,
        run_function=fake_engine.load_and_weight,
    )
    results = study.run()
    load, weight = results.sensitivity(1)
    assert (load.input, weight.input) == ("area 1 load", "layer 1 unit weight")
    assert load.correlation == pytest.approx(6 / math.pi * math.asin(0.9998 / 2), abs=2e-3)
    assert abs(weight.correlation - 0.0191) < 0.2
    # The load's swing: nearly the settlement's 90th minus 10th percentile, 2 x 1.2816 x
    # 0.25 = 0.641 for a normal, within the sampling scatter of the percentiles.
    assert load.swing == pytest.approx(0.641, rel=0.1)
    assert abs(weight.swing) < 0.2 * load.swing
    with pytest.raises(KeyError, match="no point is numbered 7"):
        results.sensitivity(7)
