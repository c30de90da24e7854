"""Rigid footings in the package: the area's flag as a keyword, through the library and the
JSON problem document, and the library's refusal of a rigid circle under the 2:1 spread."""

import json

import pytest

from veldor import (
    Analysis,
    Area,
    Curve,
    InputError,
    Layer,
    Point,
    Problem,
    ProblemError,
    Shape,
    StressMethod,
    Units,
)


def _site(*areas, method=StressMethod.BOUSSINESQ) -> Problem:
    """10 m of one tabulated soil, a point under the centre."""
    return Problem(
        title=("RIGID", ""),
        units=Units.SI,
        layers=[Layer(1, 10.0, 18.0, 1, 1.0)],
        curves=[Curve(1, "CLAY", [(0.0, 1.0), (2.0, 50.0), (6.0, 200.0)])],
        points=[Point(1, 0.0, 0.0, 1)],
        areas=list(areas),
        stress_method=method,
    )


def _footing(shape=Shape.RECTANGLE, **rigid) -> Area:
    return Area("F", shape, 0.0, 0.0, 2.0, 2.0, 0.0, 100.0, 0.0, **rigid)


def test_rigid_is_a_keyword_flag_after_the_positional_fields():
    assert _footing().rigid is False
    assert _footing(rigid=1).rigid is True  # 0 and 1 are taken as the flag they are
    with pytest.raises(TypeError):
        Area("F", 1, 0.0, 0.0, 2.0, 2.0, 0.0, 100.0, 0.0, True)
    with pytest.raises(TypeError, match="rigid must be True or False"):
        _footing(rigid=2)


def test_the_flag_goes_through_the_library_and_the_document_and_back():
    problem = _site(_footing(), _footing(Shape.CIRCLE, rigid=True))
    with Analysis(problem) as analysis:
        assert [area.rigid for area in analysis.problem().areas] == [False, True]
    document = problem.to_json()
    assert [area.get("rigid") for area in json.loads(document)["areas"]] == [None, True]
    assert Problem.parse_json(document) == problem
    # The input data file has no place for it.
    with pytest.raises(InputError, match="/areas/1/rigid"):
        problem.to_text()


@pytest.mark.parametrize(
    "shape, method, refused",
    [
        (Shape.CIRCLE, StressMethod.TWO_TO_ONE, True),
        (Shape.RECTANGLE, StressMethod.TWO_TO_ONE, False),
        (Shape.CIRCLE, StressMethod.WESTERGAARD, False),
    ],
    ids=["circle under 2:1", "rectangle under 2:1", "circle under Westergaard"],
)
def test_the_two_to_one_spread_takes_no_rigid_circle(shape, method, refused):
    problem = _site(_footing(), _footing(shape, rigid=True), method=method)
    if not refused:
        problem.check()
        return
    with pytest.raises(ProblemError) as caught:
        problem.check()
    error = caught.value
    assert (error.status, error.where, error.field, error.value) == (15, "area 2", "rigid", "1")
    assert "2:1 spread takes no rigid circle" in error.message
