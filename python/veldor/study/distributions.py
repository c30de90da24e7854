"""Distributions that a Monte Carlo study draws its inputs from.

Each draws from a ``random.Random`` generator, so that one seed fixes every sample of a
study, and maps a probability to its value through its inverse cumulative distribution
(for Latin hypercube sampling and correlated inputs).
"""

from __future__ import annotations

import math
import random
import statistics
from dataclasses import dataclass

_STANDARD_NORMAL = statistics.NormalDist()


def standard_normal_cdf(x: float) -> float:
    """P(Z <= x) for a standard normal Z."""
    return 0.5 * math.erfc(-x / math.sqrt(2.0))


def standard_normal_inverse(p: float) -> float:
    """The x with P(Z <= x) = p, for 0 < p < 1 (Wichura's algorithm AS241, as the standard
    library has it: about 1e-16 relative)."""
    if not 0.0 < p < 1.0:
        raise ValueError(f"a probability must lie strictly between 0 and 1: {p}")
    return _STANDARD_NORMAL.inv_cdf(p)


@dataclass(frozen=True)
class Normal:
    """Normal distribution of the given mean and standard deviation."""

    mean: float
    sd: float

    def __post_init__(self):
        if not self.sd >= 0.0:
            raise ValueError(f"a standard deviation must not be negative: {self.sd}")

    def sample(self, generator: random.Random) -> float:
        """One value drawn with ``generator``."""
        return generator.normalvariate(self.mean, self.sd)

    def inverse_cdf(self, p: float) -> float:
        """The value below which the fraction ``p`` (0 < p < 1) of the distribution lies."""
        return self.mean + self.sd * standard_normal_inverse(p)


@dataclass(frozen=True)
class LogNormal:
    """Lognormal distribution: the logarithm of the value is normal with mean ``mu`` and
    standard deviation ``sigma``. :meth:`from_median` and :meth:`from_mean_cv` give it from
    the value's median, or from its mean and coefficient of variation."""

    mu: float
    sigma: float

    def __post_init__(self):
        if not self.sigma >= 0.0:
            raise ValueError(f"sigma must not be negative: {self.sigma}")

    @classmethod
    def from_median(cls, median: float, sigma: float) -> "LogNormal":
        return cls(math.log(median), sigma)

    @classmethod
    def from_mean_cv(cls, mean: float, cv: float) -> "LogNormal":
        sigma = math.sqrt(math.log(1.0 + cv * cv))
        return cls(math.log(mean) - 0.5 * sigma * sigma, sigma)

    def sample(self, generator: random.Random) -> float:
        """One value drawn with ``generator``."""
        return generator.lognormvariate(self.mu, self.sigma)

    def inverse_cdf(self, p: float) -> float:
        """The value below which the fraction ``p`` (0 < p < 1) of the distribution lies."""
        return math.exp(self.mu + self.sigma * standard_normal_inverse(p))


@dataclass(frozen=True)
class Uniform:
    """Uniform distribution between ``low`` and ``high``."""

    low: float
    high: float

    def __post_init__(self):
        if not self.high >= self.low:
            raise ValueError(f"high {self.high} is below low {self.low}")

    def sample(self, generator: random.Random) -> float:
        """One value drawn with ``generator``."""
        return generator.uniform(self.low, self.high)

    def inverse_cdf(self, p: float) -> float:
        """The value below which the fraction ``p`` (0 <= p <= 1) of the distribution lies."""
        if not 0.0 <= p <= 1.0:
            raise ValueError(f"a probability must lie between 0 and 1: {p}")
        return self.low + (self.high - self.low) * p
