"""Parametric and Monte Carlo studies of a problem, and their results per point."""

from __future__ import annotations

import csv
import io
import itertools
import json
import math
import random
import warnings
from dataclasses import asdict, dataclass
from typing import Callable, Iterable, Sequence

import numpy

from ..errors import DataWarning
from ..problem import Problem
from .executors import InProcess
from .inputs import Input
from .intervals import wilson
from .progress import Progress
from .sampling import cholesky_factor, correlate, probabilities
from .sensitivity import Sensitivity, sensitivities

PERCENTILES = (5, 50, 95)


def _pairs(mapping) -> list[tuple]:
    return list(mapping.items()) if isinstance(mapping, dict) else [tuple(item) for item in mapping]


class Study:
    """Runs of one problem with some of its inputs changed: one row of input values per run.

    By default the engine analyses every run through one :class:`veldor.Analysis` per
    thread or process: each run sets its input values into it, so that a study of soil
    values only (unit weights, curves) keeps the stress increases and recomputes only the
    settlements. ``run_function``, when given, stands in for the engine: it turns an input
    data file's text into the total settlement of every point (as :func:`veldor.totals`
    does), and must be a function of a module (not a lambda) to travel to other processes.
    With the engine, the checks of the data of ``problem`` are issued once, as
    :class:`veldor.DataWarning`, when the study is made (the runs themselves are not
    checked one by one). A map of the problem is left out of the runs, which give only the
    points' totals.
    """

    def __init__(
        self,
        problem: Problem,
        inputs: Sequence[Input],
        rows: Sequence[Sequence[float]],
        run_function: Callable[[str], Sequence[float]] | None = None,
    ):
        problem.check()
        if run_function is None:
            for finding in problem.findings():
                warnings.warn(DataWarning(finding), stacklevel=3)
        self.problem = problem.copy()
        self.problem.map = None  # a study reads only the points' totals
        self.inputs = list(inputs)
        self.rows = [tuple(float(v) for v in row) for row in rows]
        self.run_function = run_function
        # An input naming no record fails here, not in every run.
        if self.rows:
            trial = self.problem.copy()
            for study_input, value in zip(self.inputs, self.rows[0]):
                study_input.apply(trial, value)

    def __len__(self) -> int:
        return len(self.rows)

    def run(
        self, executor=None, progress: bool | None = None, batch_size: int | None = None
    ) -> "StudyResults":
        """Compute every run on ``executor`` (default: in this process) and return the
        :class:`StudyResults`. ``progress`` shows a bar on stderr (None: only on a
        terminal). Rows go to the executor in batches of ``batch_size`` (default: about
        four batches per worker, at most 200 rows)."""
        executor = executor or InProcess()
        if batch_size is None:
            batch_size = max(1, min(200, math.ceil(len(self.rows) / (4 * executor.workers()))))
        batches = [self.rows[i : i + batch_size] for i in range(0, len(self.rows), batch_size)]
        shared = (self.problem, self.inputs, self.run_function)
        with Progress(len(self.rows), enabled=progress) as bar:
            batch_results = executor.map(shared, batches, bar.update)
        outcomes = list(itertools.chain.from_iterable(batch_results))
        return StudyResults(self.problem, self.inputs, self.rows, outcomes)


class Parametric(Study):
    """Every combination of the given values: ``grid`` maps each :class:`Input` to its
    values (a dict, or a list of (input, values) pairs); the last input varies fastest."""

    def __init__(self, problem: Problem, grid, run_function=None):
        pairs = _pairs(grid)
        rows = list(itertools.product(*(values for _, values in pairs)))
        super().__init__(problem, [study_input for study_input, _ in pairs], rows, run_function)


class MonteCarlo(Study):
    """``runs`` runs with each :class:`Input` drawn from its distribution
    (:class:`Normal`, :class:`LogNormal`, :class:`Uniform`). All samples are drawn here,
    before any run, from one ``random.Random(seed)``, so that the same seed gives the same
    study on any executor.

    ``sampling`` "random" draws run by run, input by input in the given order;
    "latin_hypercube" gives each input one run in each of ``runs`` strata of equal
    probability. ``correlation``, a square matrix over the inputs in the given order,
    ties them together by a Gaussian copula.
    """

    def __init__(
        self,
        problem: Problem,
        distributions,
        runs: int,
        seed: int,
        run_function=None,
        sampling: str = "random",
        correlation=None,
    ):
        pairs = _pairs(distributions)
        inputs = [study_input for study_input, _ in pairs]
        factor = None if correlation is None else cholesky_factor(correlation, [i.name for i in inputs])
        generator = random.Random(seed)
        if sampling == "random" and factor is None:
            rows = [tuple(distribution.sample(generator) for _, distribution in pairs) for _ in range(runs)]
        else:
            columns = probabilities(generator, sampling, runs, len(pairs))
            if factor is not None:
                columns = correlate(columns, factor)
            values = [[d.inverse_cdf(p) for p in column] for (_, d), column in zip(pairs, columns)]
            rows = list(zip(*values)) if pairs else [() for _ in range(runs)]
        super().__init__(problem, inputs, rows, run_function)
        self.seed = seed
        self.sampling = sampling


def percentile(sorted_values: Sequence[float], q: float) -> float:
    """The q-th percentile by linear interpolation between the order statistics (the
    position (n - 1) q / 100 of the sorted values)."""
    position = (len(sorted_values) - 1) * q / 100.0
    below = math.floor(position)
    above = min(below + 1, len(sorted_values) - 1)
    weight = position - below
    return sorted_values[below] + (sorted_values[above] - sorted_values[below]) * weight


@dataclass(frozen=True)
class Statistics:
    """Mean, standard deviation (n - 1), 5th, 50th and 95th percentiles of a sample, the
    fraction of it above ``threshold`` and that fraction's 95 % Wilson score interval
    (these three None when no threshold was given)."""

    runs: int
    mean: float
    sd: float
    p5: float
    p50: float
    p95: float
    minimum: float
    maximum: float
    threshold: float | None
    p_exceed: float | None
    p_exceed_low: float | None
    p_exceed_high: float | None

    @classmethod
    def of(
        cls, values: Sequence[float], threshold: float | None = None, magnitude: bool = False
    ) -> "Statistics":
        n = len(values)
        if n == 0:
            nan = math.nan
            unknown = None if threshold is None else nan
            return cls(0, nan, nan, nan, nan, nan, nan, nan, threshold, unknown, unknown, unknown)
        ordered = sorted(values)
        mean = math.fsum(ordered) / n
        sd = math.sqrt(math.fsum((v - mean) ** 2 for v in ordered) / (n - 1)) if n > 1 else 0.0
        p_exceed = p_exceed_low = p_exceed_high = None
        if threshold is not None:
            exceeding = sum(1 for v in ordered if (abs(v) if magnitude else v) > threshold)
            p_exceed = exceeding / n
            p_exceed_low, p_exceed_high = wilson(exceeding, n)
        return cls(
            n,
            mean,
            sd,
            *(percentile(ordered, q) for q in PERCENTILES),
            ordered[0],
            ordered[-1],
            threshold,
            p_exceed,
            p_exceed_low,
            p_exceed_high,
        )


@dataclass(frozen=True)
class PointSummary:
    """The settlement of one point (named by its number) over the runs of a study."""

    point: int
    statistics: Statistics


@dataclass(frozen=True)
class DifferentialSummary:
    """The differential settlement ``point_a`` minus ``point_b`` over the runs of a study;
    ``statistics.p_exceed`` is the probability that its magnitude exceeds the threshold."""

    point_a: int
    point_b: int
    statistics: Statistics


@dataclass(frozen=True)
class DistortionSummary:
    """A distortion measure of ``points`` over the runs of a study (a pair's angular
    distortion, a footprint's tilt); ``statistics.p_exceed`` is the probability that it
    exceeds the threshold."""

    points: tuple
    statistics: Statistics


class StudyResults:
    """The outcome of every run of a study.

    ``rows`` holds the input values of each run; ``totals`` the total settlement of every
    point for each run (None for a run that stopped); ``failures`` the (run, reason) of
    the runs that stopped. Points are named by their number in the problem.
    """

    def __init__(self, problem: Problem, inputs: Sequence[Input], rows: Sequence[tuple], outcomes: Sequence):
        self.input_names = [study_input.name for study_input in inputs]
        self.point_numbers = [point.number for point in problem.points]
        # Where each point lies, in the settlements' unit (12 in to the foot, 1000 mm to the
        # metre), so that a settlement over a distance is a pure number.
        scale = 12.0 if problem.units == 1 else 1000.0
        self._places = [(float(point.x) * scale, float(point.y) * scale) for point in problem.points]
        self.rows = list(rows)
        self.totals = [outcome if isinstance(outcome, tuple) else None for outcome in outcomes]
        self.failures = [
            (run, outcome) for run, outcome in enumerate(outcomes) if not isinstance(outcome, tuple)
        ]

    def _column(self, point: int) -> int:
        if point not in self.point_numbers:
            raise KeyError(f"no point is numbered {point}; the points are {self.point_numbers}")
        return self.point_numbers.index(point)

    def settlements(self, point: int) -> list[float]:
        """The total settlement of ``point`` in every run that completed, in run order."""
        column = self._column(point)
        return [totals[column] for totals in self.totals if totals is not None]

    def summary(self, allowable: float | None = None) -> list[PointSummary]:
        """Per point: mean, sd, percentiles and, with ``allowable``, P(settlement > allowable)
        with its 95 % interval."""
        return [
            PointSummary(number, Statistics.of(self.settlements(number), allowable))
            for number in self.point_numbers
        ]

    def sensitivity(self, point: int) -> list[Sensitivity]:
        """Per input, the Spearman rank correlation between its values and the settlement
        of ``point`` over the completed runs, and the swing of that settlement as the input
        goes from its 10th to its 90th percentile; largest correlation first."""
        column = self._column(point)
        completed = [
            (row, totals[column]) for row, totals in zip(self.rows, self.totals) if totals is not None
        ]
        inputs, settlements = [row for row, _ in completed], [total for _, total in completed]
        return sensitivities(self.input_names, inputs, settlements, percentile)

    def differential(self, point_a: int, point_b: int, allowable: float | None = None) -> DifferentialSummary:
        """Statistics of the settlement of ``point_a`` minus that of ``point_b``; with
        ``allowable``, P(|difference| > allowable)."""
        a, b = self._column(point_a), self._column(point_b)
        differences = [totals[a] - totals[b] for totals in self.totals if totals is not None]
        return DifferentialSummary(point_a, point_b, Statistics.of(differences, allowable, magnitude=True))

    def angular_distortion(
        self, point_a: int, point_b: int, allowable: float | None = None
    ) -> DistortionSummary:
        """Statistics of the angular distortion between two points, their differential
        settlement over the distance between them (where the problem puts them); with
        ``allowable`` (a ratio, 0.002 for 1/500), P(angular distortion > allowable)."""
        a, b = self._column(point_a), self._column(point_b)
        (xa, ya), (xb, yb) = self._places[a], self._places[b]
        distance = math.hypot(xb - xa, yb - ya)
        if distance == 0.0:
            raise ValueError(f"points {point_a} and {point_b} are at one place: no angular distortion")
        values = [abs(totals[b] - totals[a]) / distance for totals in self.totals if totals is not None]
        return DistortionSummary((point_a, point_b), Statistics.of(values, allowable))

    def tilt(self, points: Sequence[int], allowable: float | None = None) -> DistortionSummary:
        """Statistics of the tilt of a footprint, the steepest slope sqrt(b^2 + c^2) of the plane
        s = a + b x + c y fitted by least squares to the settlements of three or more points
        not on one line (docs/distortion.md, Footprints); with ``allowable``, P(tilt >
        allowable)."""
        columns = [self._column(point) for point in points]
        if len(columns) < 3:
            raise ValueError(f"a footprint has three points or more, not {len(columns)}")
        xs = [self._places[c][0] for c in columns]
        ys = [self._places[c][1] for c in columns]
        x_mean, y_mean = math.fsum(xs) / len(xs), math.fsum(ys) / len(ys)
        dx = [x - x_mean for x in xs]
        dy = [y - y_mean for y in ys]
        sxx, syy = math.fsum(v * v for v in dx), math.fsum(v * v for v in dy)
        sxy = math.fsum(u * v for u, v in zip(dx, dy))
        determinant = sxx * syy - sxy * sxy
        if not determinant > 1e-12 * sxx * syy:
            raise ValueError(f"points {list(points)} lie on one line: they fix no plane of tilt")
        values = []
        for totals in self.totals:
            if totals is None:
                continue
            s = [totals[c] for c in columns]
            s_mean = math.fsum(s) / len(s)
            sxs = math.fsum(u * (v - s_mean) for u, v in zip(dx, s))
            sys_ = math.fsum(u * (v - s_mean) for u, v in zip(dy, s))
            b = (sxs * syy - sys_ * sxy) / determinant
            c = (sys_ * sxx - sxs * sxy) / determinant
            values.append(math.hypot(b, c))
        return DistortionSummary(tuple(points), Statistics.of(values, allowable))

    def as_array(self):
        """The totals as a numpy array, runs × points, NaN for a run that stopped."""
        nan_row = [math.nan] * len(self.point_numbers)
        return numpy.array(
            [nan_row if totals is None else totals for totals in self.totals], dtype=float
        ).reshape(len(self.totals), len(self.point_numbers))

    # ------------------------------------------------------------------------------ outputs

    _COLUMNS = (
        "runs",
        "mean",
        "sd",
        "p5",
        "p50",
        "p95",
        "minimum",
        "maximum",
        "threshold",
        "p_exceed",
        "p_exceed_low",
        "p_exceed_high",
    )

    def summary_csv(
        self,
        allowable: float | None = None,
        pairs: Iterable[tuple[int, int]] = (),
        differential_allowable: float | None = None,
    ) -> str:
        """The summary as CSV: one row per point, then one per pair of points ("1-2")."""
        out = io.StringIO()
        writer = csv.writer(out, lineterminator="\n")
        writer.writerow(("point",) + self._COLUMNS)
        for item in self.summary(allowable):
            writer.writerow((item.point,) + _row(item.statistics))
        for a, b in pairs:
            writer.writerow((f"{a}-{b}",) + _row(self.differential(a, b, differential_allowable).statistics))
        return out.getvalue()

    def runs_csv(self) -> str:
        """Every run as CSV: its input values, then the total of every point (empty for a
        run that stopped)."""
        out = io.StringIO()
        writer = csv.writer(out, lineterminator="\n")
        writer.writerow(["run", *self.input_names, *(f"point {n}" for n in self.point_numbers)])
        for run, (row, totals) in enumerate(zip(self.rows, self.totals), 1):
            writer.writerow(
                [run, *(repr(v) for v in row), *(repr(t) for t in totals or [""] * len(self.point_numbers))]
            )
        return out.getvalue()

    def to_json(
        self,
        allowable: float | None = None,
        pairs: Iterable[tuple[int, int]] = (),
        differential_allowable: float | None = None,
    ) -> str:
        """The inputs, the per-point summary, the differentials, the failures and every run
        as one JSON document."""
        document = {
            "inputs": self.input_names,
            "points": [{"point": s.point, **asdict(s.statistics)} for s in self.summary(allowable)],
            "differentials": [
                {
                    "point_a": a,
                    "point_b": b,
                    **asdict(self.differential(a, b, differential_allowable).statistics),
                }
                for a, b in pairs
            ],
            "failures": [{"run": run + 1, "reason": reason} for run, reason in self.failures],
            "runs": [
                {"inputs": list(row), "totals": None if totals is None else list(totals)}
                for row, totals in zip(self.rows, self.totals)
            ],
        }
        return json.dumps(document, indent=1, allow_nan=True)


def _row(statistics: Statistics) -> tuple:
    return tuple(
        "" if getattr(statistics, name) is None else repr(getattr(statistics, name))
        for name in StudyResults._COLUMNS
    )
