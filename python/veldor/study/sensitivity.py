"""How much each input of a study moves a point's settlement: rank correlations and the
swings they imply."""

from __future__ import annotations

import math
from dataclasses import dataclass
from typing import Callable, Sequence


@dataclass(frozen=True)
class Sensitivity:
    """One input's hold on a point's settlement over the runs of a study.

    ``correlation`` is the Spearman rank correlation between the input's values and the
    settlement (NaN when either never changes). ``swing`` is the change of settlement as
    the input goes from its 10th to its 90th percentile, read off the linear regression of
    the settlement's ranks on the input's (whose slope is the rank correlation ρ): the
    settlement's percentiles 50 + 40 ρ minus 50 - 40 ρ."""

    input: str
    correlation: float
    swing: float


def ranks(values: Sequence[float]) -> list[float]:
    """The 1-based rank of each value, tied values sharing the mean of their ranks."""
    order = sorted(range(len(values)), key=values.__getitem__)
    result = [0.0] * len(values)
    start = 0
    while start < len(order):
        end = start
        while end + 1 < len(order) and values[order[end + 1]] == values[order[start]]:
            end += 1
        for position in range(start, end + 1):
            result[order[position]] = (start + end) / 2.0 + 1.0
        start = end + 1
    return result


def pearson(x: Sequence[float], y: Sequence[float]) -> float:
    """The correlation coefficient of two samples; NaN when either has no spread."""
    n = len(x)
    if n < 2:
        return math.nan
    mean_x, mean_y = math.fsum(x) / n, math.fsum(y) / n
    sxy = math.fsum((a - mean_x) * (b - mean_y) for a, b in zip(x, y))
    sxx = math.fsum((a - mean_x) ** 2 for a in x)
    syy = math.fsum((b - mean_y) ** 2 for b in y)
    if sxx == 0.0 or syy == 0.0:
        return math.nan
    return max(-1.0, min(1.0, sxy / math.sqrt(sxx * syy)))


def sensitivities(
    names: Sequence[str],
    rows: Sequence[Sequence[float]],
    settlements: Sequence[float],
    percentile: Callable[[Sequence[float], float], float],
) -> list[Sensitivity]:
    """Per input (``rows`` holding each completed run's input values, ``settlements`` its
    settlement), sorted by the magnitude of the correlation, largest first, NaN last."""
    settlement_ranks = ranks(settlements)
    ordered = sorted(settlements)
    found = []
    for column, name in enumerate(names):
        correlation = pearson(ranks([row[column] for row in rows]), settlement_ranks)
        swing = math.nan
        if not math.isnan(correlation):
            spread = 40.0 * correlation
            swing = percentile(ordered, 50.0 + spread) - percentile(ordered, 50.0 - spread)
        found.append(Sensitivity(name, correlation, swing))
    return sorted(found, key=lambda s: math.inf if math.isnan(s.correlation) else -abs(s.correlation))
