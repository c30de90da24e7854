"""Distortion checks through the package: DistortionChecks travel through the library and
the JSON problem document unchanged; Results.distortion holds the results document's
outcome, whose values follow from the run's own settlements by their definitions; a fault
of the checks is a ProblemError naming its key."""

import math

import pytest

import fake_engine
import problems
import veldor
from veldor import (
    Area,
    Curve,
    DistortionChecks,
    DistortionFootprint,
    DistortionLimits,
    DistortionLine,
    DistortionPair,
    Layer,
    Point,
    Problem,
    SoilModel,
    Units,
)
from veldor.study import AreaLoad, Parametric



def _footing_row(checks: DistortionChecks) -> Problem:
    """10 m of clay (m_v 0.001/kPa) under a 3 m square of 150 kPa at the origin, with points
    at 0, 3, 6 and 9 m along X and one at (0, 6) m."""
    return Problem(
        title=("DISTORTION", ""),
        units=Units.SI,
        layers=[Layer(1, 10.0, 18.0, 1, 1.0)],
        curves=[
            Curve(1, "CLAY", slope=0.0, model=SoilModel.VOLUME_COMPRESSIBILITY, volume_compressibility=0.001)
        ],
        points=[Point(1, x, y, 1) for x, y in ((0.0, 0.0), (3.0, 0.0), (6.0, 0.0), (9.0, 0.0), (0.0, 6.0))],
        areas=[Area("F1", 1, 0.0, 0.0, 3.0, 3.0, 0.0, 150.0, 0.0)],
        distortion=checks,
    )


def _checks() -> DistortionChecks:
    return DistortionChecks(
        limits=DistortionLimits(angular_distortion="bjerrum_1963_cracking", relative_deflection=0.0004),
        pairs=[DistortionPair("F1-E", [1, 2]), DistortionPair("tilted", [2, 5], tilt_of="slab")],
        lines=[DistortionLine("row", [1, 2, 3, 4])],
        footprints=[DistortionFootprint("slab", [1, 4, 5], limits=DistortionLimits(angular_distortion=0.01))],
    )


@pytest.mark.usefixtures("engine")
def test_checks_travel_through_the_library_and_the_document():
    problem = _footing_row(_checks())
    assert Problem.parse_json(problem.to_json()) == problem


@pytest.mark.usefixtures("engine")
def test_outcome_follows_from_the_runs_settlements():
    with veldor.run(_footing_row(_checks())) as results:
        outcome = results.distortion
        # As the results document gives them: each float32 in its shortest decimal form.
        s = [float(str(total)) for total in results.totals]
    # The pair: 3 m apart, mm over m times 1000; Bjerrum's 1/500.
    pair = outcome.pairs[0]
    beta = abs(s[1] - s[0]) / 3000.0
    assert pair.angular_distortion.value == pytest.approx(beta, rel=1e-12)
    assert pair.angular_distortion.limit == 1 / 500
    assert pair.angular_distortion.criterion == "bjerrum_1963_cracking"
    assert pair.angular_distortion.exceeds == (beta > 1 / 500)
    # The row: the chord from point 1 to point 4 over 9 m; the footing's centre settles most,
    # so the profile hogs (its ends' chord lies below its middle points' settlements less).
    row = outcome.lines[0]
    chord = [s[0] + (s[3] - s[0]) * k / 3 for k in range(4)]
    hogging = max(chord[k] - s[k] for k in (1, 2))
    assert row.length == pytest.approx(9.0)
    assert row.hogging.displacement == pytest.approx(hogging, rel=1e-9)
    assert row.hogging.relative_deflection.value == pytest.approx(hogging / 9000.0, rel=1e-9)
    assert row.hogging.relative_deflection.limit == 0.0004
    # Three points fix the plane exactly: no residuals, no distortion once tilted.
    slab = outcome.footprints[0]
    assert slab.tilt_x == pytest.approx((s[3] - s[0]) / 9000.0, rel=1e-9)
    assert slab.tilt_y == pytest.approx((s[4] - s[0]) / 6000.0, rel=1e-9)
    assert max(abs(r) for r in slab.residuals) < 1e-9
    # Point 2 against the slab's plane through points 1, 4 and 5: s5 - s2 less the plane's
    # change, s5 - (s1 + (s4 - s1) 3/9).
    expected = (s[0] - s[1]) + (s[3] - s[0]) / 3
    assert outcome.pairs[1].differential == pytest.approx(expected, rel=1e-9)
    ratios = [w.ratio for w in outcome.worst]
    assert ratios == sorted(ratios, reverse=True)
    assert all(w.ratio > 1 for w in outcome.worst)


@pytest.mark.usefixtures("engine")
def test_a_fault_names_its_key():
    checks = _checks()
    checks.footprints[0].points = [1, 2, 3]
    with pytest.raises(veldor.ProblemError) as raised:
        _footing_row(checks).check()
    assert raised.value.field == "distortion/footprints/0/points"
    assert raised.value.status == 15


@pytest.mark.usefixtures("engine")
def test_no_checks_no_outcome():
    with veldor.run(_footing_row(DistortionChecks())) as results:
        assert results.distortion is None


def _plane_of_the_load(text):
    """Points 1, 2 at (0, 0) and (7.5, 0) ft and 3 at (0, 15) ft settle L, L + 0.6 and 2 L in
    (L the tank's load): a plane of slopes 0.6/90 along X and L/180 along Y."""
    load = Problem.parse(text, check=False).areas[0].load
    return [load, load + 0.6, 2.0 * load]


def test_a_study_gives_a_pairs_angular_distortion_and_a_footprints_tilt():
    study = Parametric(
        problems.tank(points=2),
        {AreaLoad("TK"): [3.0, 1.0, 5.0, 2.0, 4.0]},
        run_function=fake_engine.load_echo,
    )
    # Points 7.5 ft = 90 in apart settling L and 10 - L in: beta = |10 - 2 L| / 90, that is
    # 4, 8, 0, 6 and 2 over 90; two above 5/90. Inches left over feet would give 12 times more.
    beta = study.run().angular_distortion(1, 2, allowable=5.0 / 90.0).statistics
    assert beta.mean == pytest.approx(4.0 / 90.0, rel=1e-12)
    assert beta.maximum == pytest.approx(8.0 / 90.0, rel=1e-12)
    assert beta.p_exceed == 0.4

    tank = problems.tank(points=3)
    tank.points[2].x, tank.points[2].y = 0.0, 15.0
    loads = [0.0, 2.4]
    study = Parametric(tank, {AreaLoad("TK"): loads}, run_function=_plane_of_the_load)
    tilt = study.run().tilt([1, 2, 3], allowable=0.01).statistics
    expected = sorted(math.hypot(0.6 / 90.0, load / 180.0) for load in loads)
    assert (tilt.minimum, tilt.maximum) == (pytest.approx(expected[0]), pytest.approx(expected[1]))
    assert tilt.p_exceed == 0.5  # 1/150 passes 0.01, sqrt(1/4500) = 0.0149 does not
