"""Confidence intervals of a probability estimated from a count of runs."""

from __future__ import annotations

import math

# The standard normal's 97.5th percentile: a two-sided 95 % interval.
Z_95 = 1.959963984540054


def wilson(successes: int, trials: int, z: float = Z_95) -> tuple[float, float]:
    """The Wilson score interval of a probability seen ``successes`` times in ``trials``:
    (p + z²/2n ± z sqrt(p (1 - p) / n + z²/4n²)) / (1 + z²/n) with p = successes / n. It
    stays within [0, 1] and keeps a width at 0 or n successes, unlike p ± z sqrt(p (1 - p) / n)."""
    n = trials
    p = successes / n
    scale = 1.0 + z * z / n
    centre = (p + z * z / (2.0 * n)) / scale
    half = z * math.sqrt(p * (1.0 - p) / n + z * z / (4.0 * n * n)) / scale
    return max(0.0, centre - half), min(1.0, centre + half)
