"""How a Monte Carlo study turns one seeded generator into its runs' input values: random
or Latin hypercube probabilities per input, optionally tied together by a Gaussian copula
of a correlation matrix, mapped through each distribution's inverse cumulative distribution.
"""

from __future__ import annotations

import math
import random
from typing import Sequence

import numpy

from .distributions import standard_normal_cdf, standard_normal_inverse

SAMPLINGS = ("random", "latin_hypercube")

# A probability is drawn from the 2^53 midpoints k + 1/2 over 2^53, strictly inside (0, 1),
# so that every inverse cumulative distribution gives a finite value.
_STEPS = 2**53

# Beyond x = 8.3 the standard normal's cumulative probability rounds to 1 (a chance of
# 1e-16 a draw), below -38 to 0: the nearest doubles inside (0, 1) stand in for them.
_ABOVE_ZERO = math.nextafter(0.0, 1.0)
_BELOW_ONE = math.nextafter(1.0, 0.0)

# A pivot of the Cholesky factor below this (the diagonal being 1) marks a matrix that is
# singular or too nearly so to factor.
_SMALLEST_PIVOT = 1e-12

_SYMMETRY_TOLERANCE = 1e-12


def _open_unit(generator: random.Random) -> float:
    return (generator.getrandbits(53) + 0.5) / _STEPS


def probabilities(generator: random.Random, sampling: str, runs: int, count: int) -> list[list[float]]:
    """Per input (``count`` of them), the probability of each run. "random": drawn run
    after run, input by input. "latin_hypercube": per input in turn, run k of a random
    permutation of the runs gets (k + u) / runs with u uniform in (0, 1), one run per
    stratum of probability 1 / runs."""
    if sampling == "random":
        drawn = [[_open_unit(generator) for _ in range(count)] for _ in range(runs)]
        return [list(column) for column in zip(*drawn)] if runs else [[] for _ in range(count)]
    if sampling == "latin_hypercube":
        columns = []
        for _ in range(count):
            strata = list(range(runs))
            generator.shuffle(strata)
            columns.append([(k + _open_unit(generator)) / runs for k in strata])
        return columns
    raise ValueError(f"sampling must be one of {', '.join(SAMPLINGS)}, not {sampling!r}")


def cholesky_factor(correlation, names: Sequence[str]) -> list[list[float]]:
    """The lower triangular L with L L^T = ``correlation``, a square matrix over the inputs
    named ``names`` in their order, after checking that it is a correlation matrix."""
    try:
        matrix = numpy.array(correlation, dtype=float)
    except (TypeError, ValueError) as error:
        raise ValueError(f"the correlation matrix is not a square matrix of numbers: {error}") from None
    count = len(names)
    if matrix.ndim != 2 or matrix.shape[0] != matrix.shape[1]:
        raise ValueError(f"the correlation matrix is not square: its shape is {matrix.shape}")
    if matrix.shape[0] != count:
        raise ValueError(
            f"the correlation matrix is {matrix.shape[0]} by {matrix.shape[0]}, "
            f"but the study has {count} inputs"
        )
    for i in range(count):
        for j in range(count):
            value = matrix[i, j]
            where = f"row {i + 1}, column {j + 1} ({names[i]}, {names[j]})"
            if not -1.0 <= value <= 1.0:
                raise ValueError(f"the correlation matrix holds {value} at {where}, outside [-1, 1]")
            if i == j and value != 1.0:
                raise ValueError(f"the correlation matrix holds {value} on its diagonal at {where}, not 1")
            if abs(value - matrix[j, i]) > _SYMMETRY_TOLERANCE:
                raise ValueError(
                    f"the correlation matrix is not symmetric: {value} at {where} "
                    f"but {matrix[j, i]} at row {j + 1}, column {i + 1}"
                )
    factor = [[0.0] * count for _ in range(count)]
    for i in range(count):
        for j in range(i + 1):
            rest = matrix[i, j] - math.fsum(factor[i][k] * factor[j][k] for k in range(j))
            if i == j:
                if rest < _SMALLEST_PIVOT:
                    raise ValueError(
                        "the correlation matrix is not positive definite: "
                        f"{names[i]} is (nearly) fixed by the inputs before it "
                        f"(pivot {rest:.3g}), a singular or impossible set of correlations"
                    )
                factor[i][i] = math.sqrt(rest)
            else:
                factor[i][j] = rest / factor[j][j]
    return factor


def correlate(columns: list[list[float]], factor: list[list[float]]) -> list[list[float]]:
    """The Gaussian copula: per run, the independent standard normals z of the inputs'
    probabilities become x = L z, and each input's probability Phi(x)."""
    normals = [[standard_normal_inverse(p) for p in column] for column in columns]
    runs = len(columns[0]) if columns else 0
    correlated = []
    for i, row in enumerate(factor):
        correlated.append(
            [
                _inside(standard_normal_cdf(math.fsum(row[k] * normals[k][run] for k in range(i + 1))))
                for run in range(runs)
            ]
        )
    return correlated


def _inside(p: float) -> float:
    return min(max(p, _ABOVE_ZERO), _BELOW_ONE)
