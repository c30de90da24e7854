"""Bad values in every settable field of a problem: each gives a clear error naming the field
or the record, or runs with a documented warning, never a crash, a hang or a meaningless
number given without a word."""

import math
import random
import warnings

import pytest

import problems
import veldor
from veldor import DataWarning, Pile, VeldorError

pytestmark = pytest.mark.usefixtures("engine")

FIELDS = {
    "problem": ("title", "units", "layers", "curves", "points", "areas", "piles", "pile_mode"),
    "layer": ("number", "depth_to_bottom", "unit_weight", "curve", "thickness_factor"),
    "curve": ("number", "title", "pairs", "slope"),
    "point": ("number", "x", "y", "start_layer"),
    "area": ("id", "shape", "x", "y", "x_length", "y_length", "slope", "load", "elevation"),
    "pile": ("number", "x", "y", "x_length", "y_length", "elevation", "top_depth", "tip_depth", "load"),
}

FIXED_VALUES = (
    math.nan,
    math.inf,
    -math.inf,
    -1.0,
    0.0,
    1e30,
    -1e30,
    4e38,  # beyond float32
    0,
    -1,
    2**40,
    -(2**40),
    "1",
    None,
    [],
    [(1.0,)],
    ("A", "B", "C"),
)


def random_values(count: int, seed: int) -> list:
    """Reals of every magnitude and sign, and whole numbers around the 32-bit limits."""
    generator = random.Random(seed)
    values = []
    for _ in range(count):
        if generator.random() < 0.7:
            values.append(generator.choice((-1.0, 1.0)) * 10 ** generator.uniform(-6.0, 38.5))
        else:
            values.append(generator.randint(-(2**33), 2**33))
    return values


def base_problem():
    """The tank of problems.py with a pile group beside it: no finding, no range warning."""
    problem = problems.tank(points=2)
    problem.piles = [Pile(1, 10.0, 0.0, 2.0, 2.0, 0.0, 0.0, 10.0, 50.0)]
    return problem


def record_of(problem, kind: str):
    return problem if kind == "problem" else getattr(problem, kind + "s")[0]


CASES = [(kind, name, value) for kind, names in FIELDS.items() for name in names for value in FIXED_VALUES]
CASES += [
    (kind, name, value)
    for kind, names in FIELDS.items()
    for name, value in zip(names * 8, random_values(8 * len(names), seed=2026 + len(kind)))
]


def test_the_base_problem_runs_without_a_word():
    with warnings.catch_warnings():
        warnings.simplefilter("error")
        with veldor.run(base_problem()) as results:
            assert results.findings == [] and results.warnings == []
            assert all(total > 0.0 for total in results.totals)


@pytest.mark.parametrize("kind, name, value", CASES, ids=lambda v: repr(v)[:24])
def test_a_bad_value_is_refused_or_warned_of(kind, name, value):
    problem = base_problem()
    record = record_of(problem, kind)
    try:
        setattr(record, name, value)
    except (TypeError, ValueError) as error:
        assert name in str(error) or name.replace("_", " ") in str(error), str(error)
        return
    with warnings.catch_warnings(record=True) as caught:
        warnings.simplefilter("always")
        try:
            results = veldor.run(problem)
        except VeldorError as error:
            assert str(error).strip(), "an error without a message"
            return
    with results:
        warned = [w for w in caught if issubclass(w.category, DataWarning)] or results.warnings
        totals = results.totals
    assert all(math.isfinite(total) for total in totals), (totals, warned)
    # Every load pushes down: a point can only rise when a value turned a load around or a
    # warning said the result is not to be trusted.
    loads_down = not (name == "load" and isinstance(value, (int, float)) and value < 0)
    if loads_down and not warned:
        assert all(total >= 0.0 for total in totals), totals
