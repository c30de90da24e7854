"""Settlement in time through the package: the time request, the drains and the loads' timing
travel through the JSON problem document and the library unchanged, and Results.time holds
the results document's "time" object, also as a table."""

import csv
import io
import json
import math
from pathlib import Path

import numpy
import pytest

import veldor
from veldor import (
    Analysis,
    Area,
    Curve,
    Drain,
    Drainage,
    DrainPattern,
    InputError,
    Layer,
    Load,
    Pile,
    Point,
    Problem,
    ProblemError,
    Secondary,
    SoilModel,
    TimeRequest,
    TimeUnit,
    Units,
)

pytestmark = pytest.mark.usefixtures("engine")

# 10 m of clay (m_v 0.001/kPa, c_v 2 m2/year) over 4 m of free-draining sand under a 2000 m
# square of 100 kPa; times 0.5 to 10 years, degrees 0.5 and 0.9, an isochrone at 1 year.
CLAY = Path(__file__).resolve().parents[2] / "tests" / "api" / "problems" / "clay_in_time.json"


def _every_new_value() -> Problem:
    """A problem whose every time value differs from its default."""
    return Problem(
        title=("TIME", ""),
        units=Units.SI,
        layers=[Layer(1, 10.0, 18.0, 1, 1.0), Layer(2, 14.0, 20.0, 2, 1.0)],
        curves=[
            Curve(
                1,
                "CLAY",
                slope=0.0,
                model=SoilModel.VOLUME_COMPRESSIBILITY,
                volume_compressibility=0.001,
                consolidation_coefficient=2.5,
                permeability=3e-7,
                horizontal_coefficient=4.25,
                secondary_compression=Secondary.STRAIN,
                secondary_index=0.012,
            ),
            Curve(2, "SAND", slope=0.0, model=SoilModel.CONSTRAINED_MODULUS, constrained_modulus=1e5, free_draining=True),
        ],
        points=[Point(1, 0.0, 0.0, 1)],
        areas=[
            Area("A1", 1, 0.0, 0.0, 20.0, 20.0, 0.0, 50.0, 0.0, applied=10.0, construction_period=30.0, removed=400.0, removal_period=20.0)
        ],
        piles=[
            Pile(1, 5.0, 0.0, 1.0, 1.0, 0.0, 0.0, 8.0, 100.0, applied=5.0, construction_period=15.0, removed=300.0, removal_period=7.5)
        ],
        loads=[
            Load.polygon("L1", [(0, 0), (4, 0), (4, 4)], 25.0),
        ],
        drains=[
            Drain(
                "PVD ROW A",
                pattern=DrainPattern.TRIANGULAR,
                spacing=1.5,
                diameter=0.066,
                smear_ratio=3.0,
                permeability_ratio=2.0,
                discharge_capacity=100.0,
                first_layer=1,
                last_layer=1,
            )
        ],
        time=TimeRequest(
            unit=TimeUnit.YEARS,
            top_drainage=Drainage.CLOSED,
            base_drainage=Drainage.OPEN,
            first_time=0.1,
            last_time=100.0,
            time_count=7,
            end_of_primary_degree=0.9,
            times=[0.5, 1.0, 2.5],
            degrees=[0.5, 0.9],
            isochrone_times=[1.0],
        ),
    )


def _with_load_timing(problem: Problem) -> Problem:
    problem.loads[0].applied = 1.5
    problem.loads[0].construction_period = 60.0
    problem.loads[0].removed = 900.0
    problem.loads[0].removal_period = 45.0
    return problem


def test_the_records_travel_through_the_document_and_the_library_unchanged():
    problem = _with_load_timing(_every_new_value())
    document = json.loads(problem.to_json(check=False))
    assert document["time"]["unit"] in ("year", 1)
    assert len(document["drains"]) == 1
    assert Problem.parse_json(problem.to_json(check=False), check=False) == problem
    with Analysis(problem) as analysis:
        assert analysis.problem() == problem
        assert analysis.drain(1).spacing == 1.5
        assert analysis.drain(1).pattern is DrainPattern.TRIANGULAR
        assert analysis.area(1).removed == 400.0


def test_defaults_are_the_engines():
    """A record without the time values takes the engine's defaults, as a record added
    through the library has them."""
    problem = Problem(units=Units.SI, drains=[Drain("D")])
    assert problem.time == TimeRequest()
    assert problem.time.end_of_primary_degree == 0.95 and not problem.time.asks
    with Analysis(problem) as analysis:
        assert analysis.problem() == problem


@pytest.mark.parametrize(
    "make, error",
    [
        (lambda: TimeRequest(times=[1.0, math.nan]), ValueError),
        (lambda: TimeRequest(degrees="0.5"), TypeError),
        (lambda: TimeRequest(time_count=2.5), TypeError),
        (lambda: Drain("D", spacing="wide"), TypeError),
        (lambda: Problem(time=[1.0]), TypeError),
        (lambda: Problem(drains=[Point(1, 0.0, 0.0)]), TypeError),
    ],
)
def test_bad_values_are_refused_where_they_are_set(make, error):
    with pytest.raises(error):
        make()


def _nulls_as_nan(values):
    if isinstance(values, list):
        return [_nulls_as_nan(value) for value in values]
    return math.nan if values is None else values


def _same(array: numpy.ndarray, document_values, infinite_nulls=False) -> None:
    expected = numpy.array(_nulls_as_nan(document_values), dtype=float)
    if infinite_nulls:
        expected = numpy.where(numpy.isnan(expected), math.inf, expected)
    assert array.shape == expected.shape
    numpy.testing.assert_array_equal(array, expected)


def test_results_time_holds_the_results_document():
    with veldor.run(Problem.read_json(CLAY)) as results:
        time = results.time
        document = json.loads(results.json_text())["results"]["time"]
    assert time.unit == document["unit"] == "year"
    _same(time.times, document["times"])
    _same(time.depths, document["depths"])
    _same(time.degrees, document["degrees"])
    _same(time.isochrone_times, document["isochrone_times"])
    assert [(s["start"], s["end"], 1 if s["kind"] == "loading" else -1) for s in document["stages"]] == [
        (float(s["start"]), float(s["end"]), int(s["sign"])) for s in time.stages
    ]
    points = document["points"]
    _same(time.final_primary, [point["final_primary"] for point in points])
    for name in ("settlement", "secondary", "degree", "layer_degree", "isochrones"):
        _same(getattr(time, name), [point[name] for point in points])
    _same(time.time_to_degree, [point["time_to_degree"] for point in points], infinite_nulls=True)
    assert time.settlement.shape == (1, 5) and time.layer_degree.shape == (1, 2, 5)
    assert not time.settlement.flags.writeable


def test_the_table_is_time_settlements_csv():
    with veldor.run(Problem.read_json(CLAY)) as results:
        table = results.time.table()
        rows = list(csv.DictReader(io.StringIO(results.csv_text("time_settlements"))))
    assert {len(column) for column in table.values()} == {len(rows)} == {5}
    for k, row in enumerate(rows):
        assert table["point"][k] == int(row["point_position"])
        assert table["time"][k] == float(row["time_years"])
        assert table["settlement"][k] == float(row["settlement_mm"])
        assert table["secondary"][k] == float(row["secondary_mm"])
        assert table["degree"][k] == float(row["degree"])


def test_a_problem_that_asks_for_no_time_has_none():
    problem = Problem.read_json(CLAY)
    problem.time = TimeRequest(unit=TimeUnit.YEARS)
    with veldor.run(problem) as results:
        assert results.time is None
        assert results.csv_text("time_settlements").count("\n") == 1


def test_check_names_clay_with_no_face_to_drain_through():
    """The sand beneath the clay turned to clay and the surface closed: 14 m of clay between
    closed faces, whose water has nowhere to go. The check names the base drainage and the
    layers before any analysis; the analysis stops on the same value."""
    problem = Problem.read_json(CLAY)
    problem.layers[1].curve = 1
    problem.time.top_drainage = Drainage.CLOSED
    with pytest.raises(ProblemError) as caught:
        problem.check()
    error = caught.value
    assert (error.status, error.where, error.field, error.value) == (15, "time", "base_drainage", "closed")
    assert "layers 1 to 2" in error.message and "no face to drain through" in error.message
    with pytest.raises(InputError) as stopped:
        veldor.run(problem)
    assert (stopped.value.status, stopped.value.field_name) == (15, "base_drainage")
    problem.time.base_drainage = Drainage.OPEN
    problem.check()
