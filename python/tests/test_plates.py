"""Settlement plates through the package: a Plate travels through the JSON problem document
and the library unchanged, its readings in any of their forms; Results.time.plates holds the
results document's plates, Asaoka's and the hyperbolic estimates of hand cases, and a fit
that recovers the values that made its readings."""

import json
import math

import numpy
import pytest

import veldor
from veldor import (
    Analysis,
    Area,
    Curve,
    Layer,
    Plate,
    Point,
    Problem,
    SoilModel,
    TimeRequest,
    TimeUnit,
    Units,
)

pytestmark = pytest.mark.usefixtures("engine")


def _clay_over_sand(plates) -> Problem:
    """10 m of clay (m_v 0.001/kPa, c_v 2 m2/year) over sand that neither settles nor holds
    water, under a 20 km square of 100 kPa: the clay settles 1000 mm as Terzaghi's layer
    drained at both faces (drainage path 5 m)."""
    return Problem(
        title=("PLATES", ""),
        units=Units.SI,
        layers=[Layer(1, 10.0, 18.0, 1, 1.0), Layer(2, 14.0, 20.0, 2, 1.0)],
        curves=[
            Curve(
                1,
                "CLAY",
                slope=0.0,
                model=SoilModel.VOLUME_COMPRESSIBILITY,
                volume_compressibility=0.001,
                consolidation_coefficient=2.0,
            ),
            Curve(
                2,
                "SAND",
                slope=0.0,
                model=SoilModel.CONSTRAINED_MODULUS,
                constrained_modulus=1e12,
                free_draining=True,
            ),
        ],
        points=[Point(1, 0.0, 0.0, 1)],
        areas=[Area("FILL", 1, 0.0, 0.0, 20000.0, 20000.0, 0.0, 100.0, 0.0)],
        plates=plates,
        time=TimeRequest(unit=TimeUnit.YEARS, times=[1.0, 10.0]),
    )


def _terzaghi_degree(tv):
    """Terzaghi's average degree of consolidation at time factors ``tv``, by its series
    U = 1 - sum 2/M^2 exp(-M^2 Tv), M = pi (2m + 1)/2, computed here with numpy."""
    big = numpy.pi * (2 * numpy.arange(200) + 1) / 2.0
    tv = numpy.atleast_1d(numpy.asarray(tv, dtype=float))
    return 1.0 - (2.0 / big**2 * numpy.exp(-numpy.outer(tv, big**2))).sum(axis=1)


def _full_plate() -> Plate:
    return Plate(
        "SP-1",
        point=1,
        readings=[(0.5, 120.0), (1.0, 250.5), (2.0, 410.25)],
        asaoka_start_time=0.5,
        asaoka_interval=0.75,
        hyperbolic_start_time=1.0,
        fit_curve=1,
        fit_rate=True,
        fit_compressibility=True,
    )


def test_a_plate_travels_through_the_document_and_the_library_unchanged():
    problem = _clay_over_sand([_full_plate(), Plate("SP-2")])
    document = json.loads(problem.to_json(check=False))
    assert document["plates"][0]["readings"] == [[0.5, 120.0], [1.0, 250.5], [2.0, 410.25]]
    assert Problem.parse_json(problem.to_json(check=False), check=False) == problem
    with Analysis(problem) as analysis:
        assert analysis.problem() == problem
        view = analysis.plate(1)
        assert view.asaoka_interval == 0.75 and view.fit_curve == 1
        view.readings = [(1.0, 5.0), (2.0, 7.5)]
        assert analysis.plate(1).readings == [(1.0, 5.0), (2.0, 7.5)]
        assert analysis.problem().plates[1] == Plate("SP-2")


def test_readings_take_pairs_an_array_or_two_arrays():
    times, settlements = numpy.array([0.0, 1.0, 2.0]), numpy.array([0.0, 5.5, 8.25])
    expected = [(0.0, 0.0), (1.0, 5.5), (2.0, 8.25)]
    forms = (expected, [list(r) for r in expected], numpy.column_stack((times, settlements)), (times, settlements))
    for readings in forms:
        plate = Plate("P", readings=readings)
        assert plate.readings == expected
        numpy.testing.assert_array_equal(plate.times, times)
        numpy.testing.assert_array_equal(plate.settlements, settlements)


@pytest.mark.parametrize(
    "make, error",
    [
        (lambda: Plate("P", readings=[(1.0, math.nan)]), ValueError),
        (lambda: Plate("P", readings=[(1.0, 2.0, 3.0)]), TypeError),
        (lambda: Plate("P", readings=(numpy.zeros(3), numpy.zeros(2))), ValueError),
        (lambda: Plate("P", readings=numpy.zeros((3, 3))), ValueError),
        (lambda: Plate("P", fit_rate=2), TypeError),
        (lambda: Problem(plates=[Point(1, 0.0, 0.0)]), TypeError),
    ],
)
def test_bad_values_are_refused_where_they_are_set(make, error):
    with pytest.raises(error):
        make()


def test_the_plates_hold_the_hand_cases_and_the_results_document():
    # S_k = 100 (1 - 0.5^k): S_k = 50 + 0.5 S_(k-1), so Asaoka's b1 = 0.5 and the final 100.
    geometric = Plate("A", readings=[(k, 100.0 * (1.0 - 0.5**k)) for k in range(7)])
    hyperbola = Plate("B", readings=[(t, t / (2.0 + 0.01 * t)) for t in (0.0, 1.0, 2.0, 4.0, 8.0, 16.0)])
    straight = Plate("C", readings=[(k, 10.0 * k) for k in range(6)])
    with veldor.run(_clay_over_sand([geometric, hyperbola, straight])) as results:
        plates = results.time.plates
        document = json.loads(results.json_text())["results"]["time"]["plates"]
    assert [plate.id for plate in plates] == ["A", "B", "C"]
    asaoka = plates[0].asaoka
    assert asaoka.made
    assert asaoka.slope == pytest.approx(0.5, abs=1e-12)
    assert asaoka.final_settlement == pytest.approx(100.0, abs=1e-10)
    cv_over_path_squared = -4.0 * math.log(0.5) / math.pi**2  # -4 ln(b1) / (pi^2 dt), dt = 1
    assert asaoka.cv_over_drainage_path_squared == pytest.approx(cv_over_path_squared, abs=1e-12)
    hyperbolic = plates[1].hyperbolic  # t/S = 2 + 0.01 t
    assert hyperbolic.made
    assert hyperbolic.intercept == pytest.approx(2.0, abs=1e-10)
    assert hyperbolic.slope == pytest.approx(0.01, abs=1e-12)
    assert hyperbolic.final_settlement == pytest.approx(100.0, abs=1e-8)
    assert not plates[2].asaoka.made and plates[2].asaoka.reason == document[2]["asaoka"]["reason"] != ""
    assert not plates[2].hyperbolic.made and plates[2].hyperbolic.reason
    assert not plates[2].fit.made and plates[2].fit.values == () and plates[2].fit.settlement.size == 0

    for plate, entry in zip(plates, document):
        numpy.testing.assert_array_equal(plate.model_settlement, entry["model_settlement"])
        readings = numpy.column_stack((plate.times, plate.settlements))
        numpy.testing.assert_array_equal(readings, entry["readings"])
    # The model with the values given: 1000 U(2 t / 25) mm, nothing yet at t = 0.
    expected = 1000.0 * _terzaghi_degree(2.0 * numpy.arange(1, 7) / 25.0)
    assert plates[0].model_settlement[0] == 0.0
    numpy.testing.assert_allclose(plates[0].model_settlement[1:], expected, atol=1e-3)
    assert not plates[0].model_settlement.flags.writeable


def test_a_fit_recovers_the_values_that_made_the_readings():
    """Readings of a clay with c_v 3.2 m2/year (a rate factor of 1.6) that settles 850 mm (a
    compressibility factor of 0.85), from Terzaghi's series computed in this test."""
    years = numpy.array([0.2, 0.5, 1.0, 2.0, 3.0, 5.0, 8.0])
    settlements = 850.0 * _terzaghi_degree(3.2 * years / 25.0)
    plate = Plate("FIT", readings=(years, settlements), fit_curve=1, fit_rate=True)
    plate.fit_compressibility = True
    with veldor.run(_clay_over_sand([plate])) as results:
        fit = results.time.plates[0].fit
        times = results.time.times
        document = json.loads(results.json_text())["results"]["time"]["plates"][0]["fit"]
    assert fit.made and fit.converged and fit.curve == 1, fit.reason
    rate, compressibility = fit.values
    assert (rate.name, compressibility.name) == ("rate_factor", "compressibility_factor")
    assert rate.fitted == pytest.approx(1.6, abs=1e-5)
    assert compressibility.fitted == pytest.approx(0.85, abs=1e-5)
    assert rate.soil_value == "consolidation_coefficient" and rate.soil_initial == 2.0
    assert rate.soil_fitted == pytest.approx(3.2, abs=2e-5)
    assert compressibility.soil_value == ""
    assert fit.root_mean_square_error < 1e-3
    numpy.testing.assert_allclose(fit.settlement, 850.0 * _terzaghi_degree(3.2 * times / 25.0), atol=1e-2)
    numpy.testing.assert_array_equal(fit.residuals, document["residuals"])
    assert fit.iterations == document["iterations"]
