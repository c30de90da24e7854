"""Monte Carlo sampling: inverse cumulative distributions, Latin hypercube strata and
correlated inputs."""

import math

import numpy
import pytest

import problems
from veldor.study import AreaLoad, CurveStrainFactor, LogNormal, MonteCarlo, Normal, PointPosition, Uniform
from veldor.study.distributions import standard_normal_inverse


def normal_cdf(x):
    """P(Z <= x) from the complementary error function, independently of the code."""
    return 0.5 * math.erfc(-x / math.sqrt(2.0))


# The cumulative probability of each distribution, written out from its definition.
CDFS = {
    Normal: lambda d, x: normal_cdf((x - d.mean) / d.sd),
    LogNormal: lambda d, x: normal_cdf((math.log(x) - d.mu) / d.sigma),
    Uniform: lambda d, x: (x - d.low) / (d.high - d.low),
}

THREE = {
    AreaLoad(1): Normal(2.5, 0.25),
    CurveStrainFactor(1): LogNormal(0.0, 0.3),
    PointPosition(1): Uniform(-1.0, 1.0),
}


@pytest.mark.parametrize(
    "p, x",
    [
        # Published standard normal quantiles (tables to 16 digits).
        (0.5, 0.0),
        (0.975, 1.959963984540054),
        (0.995, 2.5758293035489004),
        (0.9, 1.2815515655446004),
        (1e-10, -6.361340902404056),
    ],
)
def test_the_standard_normal_inverse_matches_published_quantiles(p, x):
    assert standard_normal_inverse(p) == pytest.approx(x, rel=1e-15, abs=1e-300)


def test_the_inverses_undo_the_cumulative_probabilities():
    # Below the median the probability holds every digit, so the inverse must give x back
    # to the last few bits; above it symmetry carries the same accuracy.
    for x in numpy.linspace(-8.0, 0.0, 33):
        assert standard_normal_inverse(normal_cdf(x)) == pytest.approx(x, rel=2e-15, abs=1e-15)
    for distribution in THREE.values():
        for p in (1e-6, 0.1, 0.5, 0.77, 0.999):
            x = distribution.inverse_cdf(p)
            assert CDFS[type(distribution)](distribution, x) == pytest.approx(p, rel=1e-13)
    assert Uniform(2.0, 4.0).inverse_cdf(0.0) == 2.0 and Uniform(2.0, 4.0).inverse_cdf(1.0) == 4.0
    for bad in (0.0, 1.0, -0.1, math.nan):
        with pytest.raises(ValueError, match="probability"):
            Normal(0.0, 1.0).inverse_cdf(bad)
    with pytest.raises(ValueError, match="probability"):
        Uniform(0.0, 1.0).inverse_cdf(1.5)


def test_a_latin_hypercube_puts_one_run_in_each_stratum_of_every_input():
    runs = 40
    study = MonteCarlo(problems.tank(), THREE, runs=runs, seed=5, sampling="latin_hypercube")
    for column, distribution in enumerate(THREE.values()):
        cdf = CDFS[type(distribution)]
        strata = sorted(math.floor(runs * cdf(distribution, row[column])) for row in study.rows)
        assert strata == list(range(runs))
    again = MonteCarlo(problems.tank(), THREE, runs=runs, seed=5, sampling="latin_hypercube")
    assert again.rows == study.rows
    # The strata of the inputs are not paired the same way run after run.
    orders = [numpy.argsort([row[column] for row in study.rows]).tolist() for column in range(3)]
    assert orders[0] != orders[1] and orders[1] != orders[2]


def test_a_latin_hypercube_pins_the_mean_far_closer_than_random_sampling():
    # Under Latin hypercube sampling the error of the mean of a normal input comes only from
    # the spread within each stratum: its variance is (1/n²) Σ var(stratum k), the inner
    # strata adding almost nothing and the two tail strata under sd² each, so that
    # |mean error| < 4 sd / n holds with a wide margin. Random sampling's error has the
    # standard deviation sd / sqrt(n), here ten times that bound.
    runs, mean, sd = 100, 2.5, 0.25
    distributions = {AreaLoad(1): Normal(mean, sd)}
    errors = {}
    for sampling in ("random", "latin_hypercube"):
        studies = [
            MonteCarlo(problems.tank(), distributions, runs, seed, sampling=sampling) for seed in range(1, 21)
        ]
        errors[sampling] = [math.fsum(row[0] for row in study.rows) / runs - mean for study in studies]
    assert max(abs(e) for e in errors["latin_hypercube"]) < 4.0 * sd / runs
    rms = {sampling: math.sqrt(math.fsum(e * e for e in found) / 20) for sampling, found in errors.items()}
    assert rms["random"] > 10.0 * rms["latin_hypercube"]


def test_a_sampling_of_another_name_is_refused():
    with pytest.raises(ValueError, match="random, latin_hypercube.*'sobol'"):
        MonteCarlo(problems.tank(), THREE, runs=10, seed=1, sampling="sobol")


ASKED = [[1.0, 0.6, -0.3], [0.6, 1.0, 0.0], [-0.3, 0.0, 1.0]]


@pytest.mark.parametrize("sampling", ["random", "latin_hypercube"])
def test_correlated_inputs_have_the_asked_correlation_of_their_normal_scores(sampling):
    distributions = {
        AreaLoad(1): Normal(2.5, 0.25),
        CurveStrainFactor(1): LogNormal(0.0, 0.3),
        PointPosition(1): Normal(0.0, 4.0),
    }
    runs = 2000
    study = MonteCarlo(
        problems.tank(), distributions, runs, seed=8, sampling=sampling, correlation=numpy.array(ASKED)
    )
    rows = numpy.array(study.rows)
    # Each input's normal score from its own distribution: the copula's x itself.
    scores = numpy.column_stack(
        [(rows[:, 0] - 2.5) / 0.25, numpy.log(rows[:, 1]) / 0.3, rows[:, 2] / 4.0]
    )
    found = numpy.corrcoef(scores, rowvar=False)
    for i in range(3):
        for j in range(i):
            rho = ASKED[i][j]
            # The sample correlation of n normal pairs has the standard deviation about
            # (1 - rho²) / sqrt(n): four of them.
            assert abs(found[i, j] - rho) < 4.0 * (1.0 - rho * rho) / math.sqrt(runs), (i, j)
    # Nested lists give the same study.
    same = MonteCarlo(problems.tank(), distributions, runs, 8, sampling=sampling, correlation=ASKED)
    assert same.rows == study.rows


TWO = {AreaLoad(1): Normal(2.5, 0.25), CurveStrainFactor(1): LogNormal(0.0, 0.3)}


@pytest.mark.parametrize(
    "distributions, matrix, message",
    [
        (TWO, [[1.0, 0.5]], "not square: its shape is \\(1, 2\\)"),
        (TWO, [1.0, 0.5], "not square"),
        (TWO, numpy.eye(3), "3 by 3, but the study has 2 inputs"),
        (TWO, [[1.0, "a"], ["a", 1.0]], "not a square matrix of numbers"),
        (TWO, [[1.0, 0.5], [0.4, 1.0]], "not symmetric: 0.5 at row 1, column 2"),
        (TWO, [[0.9, 0.5], [0.5, 1.0]], "0.9 on its diagonal at row 1, column 1 .area 1 load"),
        (TWO, [[1.0, 1.5], [1.5, 1.0]], "1.5 at row 1, column 2 .* outside \\[-1, 1\\]"),
        (TWO, [[1.0, math.nan], [math.nan, 1.0]], "nan at row 1, column 2"),
        # Perfectly correlated: singular.
        (TWO, [[1.0, 1.0], [1.0, 1.0]], "not positive definite: curve 1 strain factor"),
        # Each pair possible, the three together not: 1 and 2 go together, 1 and 3 apart,
        # yet 2 and 3 together.
        (THREE, [[1.0, 0.9, -0.9], [0.9, 1.0, 0.9], [-0.9, 0.9, 1.0]], "not positive definite: point 1 x"),
    ],
)
def test_a_matrix_that_is_no_correlation_matrix_is_refused_by_name(distributions, matrix, message):
    with pytest.raises(ValueError, match=f"the correlation matrix .*{message}"):
        MonteCarlo(problems.tank(), distributions, runs=10, seed=1, correlation=matrix)
