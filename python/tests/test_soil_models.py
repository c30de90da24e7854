"""The soil models and groundwater through the package: their fields and names, held as
doubles through the library and back, and refused by the input data file."""

import csv
import io
import math
import re

import pytest

import problems
from veldor import Analysis, Curve, InputError, Layer, Preconsolidation, SoilModel, fields
from veldor.numbers import float32

pytestmark = pytest.mark.usefixtures("engine")


def _soil_and_water():
    """The tank problem on a compression-index clay with an overconsolidation ratio, under a
    water table 0.1 ft down; the lower layer has a level of its own. Each value differs from
    the others and from its float32, so that a value rounded or held in another's place shows."""
    problem = problems.tank()
    problem.groundwater = 1
    problem.water_table_depth = 0.1
    problem.water_unit_weight = 62.43
    problem.layers[0].saturated_unit_weight = 120.1
    problem.layers[1].own_piezometric_level = 1
    problem.layers[1].piezometric_depth = -1.3
    clay = problem.curves[0]
    clay.model = SoilModel.COMPRESSION_INDICES
    clay.compression_index, clay.recompression_index, clay.void_ratio = 0.1, 0.02, 0.85
    clay.compression_ratio, clay.recompression_ratio = 0.3, 0.04
    clay.preconsolidation = Preconsolidation.OVERCONSOLIDATION_RATIO
    clay.preconsolidation_pressure, clay.overconsolidation_ratio = 2.7, 1.7
    clay.preoverburden_pressure, clay.constrained_modulus = 0.9, 310.3
    clay.volume_compressibility, clay.modulus_number = 0.0033, 11.1
    clay.stress_exponent, clay.reference_pressure = 0.3, 2.0885
    clay.elastic_modulus, clay.poisson_ratio = 1e300, 0.35
    return problem


def test_the_names_are_those_of_the_library():
    assert [(m.name, m.value) for m in SoilModel] == [
        (name[len("SOIL_") :], value) for name, value in vars(fields).items() if name.startswith("SOIL_")
    ]
    assert [(p.value) for p in Preconsolidation] == [
        fields.NORMALLY_CONSOLIDATED,
        fields.PRECONSOLIDATION_PRESSURE,
        fields.OVERCONSOLIDATION_RATIO,
        fields.PREOVERBURDEN_PRESSURE,
    ]


def test_a_new_record_has_the_defaults_of_the_library():
    curve, layer = Curve(1), Layer(1, 10.0, 120.0)
    assert (curve.model, curve.preconsolidation, curve.overconsolidation_ratio) == (SoilModel.CURVE, 0, 1.0)
    assert (layer.saturated_unit_weight, layer.own_piezometric_level) == (0.0, 0)
    assert problems.tank().groundwater == 0


def test_the_values_go_through_the_library_with_every_digit():
    problem = _soil_and_water()
    assert problem.water_table_depth == 0.1 != float32(0.1)  # held as given, not rounded
    with Analysis(problem) as analysis:
        assert analysis.problem() == problem
        assert analysis.get(fields.PROBLEM, 0, fields.WATER_TABLE_DEPTH) == 0.1
        assert analysis.get(fields.CURVE, 1, fields.CURVE_ELASTIC_MODULUS) == 1e300
        clay = analysis.curve(1)
        assert clay.model is SoilModel.COMPRESSION_INDICES
        assert clay.preconsolidation is Preconsolidation.OVERCONSOLIDATION_RATIO
        clay.model = SoilModel.ELASTIC_MODULUS
        clay.poisson_ratio = 0.1
        assert analysis.get(fields.CURVE, 1, fields.CURVE_MODEL) == fields.SOIL_ELASTIC_MODULUS
        assert analysis.curve(1).poisson_ratio == 0.1
        analysis.layer(2).piezometric_depth = 1 / 3
        assert analysis.problem().layers[1].piezometric_depth == 1 / 3


@pytest.mark.parametrize(
    "name, value, error",
    [
        ("void_ratio", math.nan, ValueError),
        ("elastic_modulus", math.inf, ValueError),
        ("compression_index", "0.2", TypeError),
        ("model", 1.5, TypeError),
        ("preconsolidation", True, TypeError),
    ],
)
def test_a_bad_value_is_refused_on_a_record_and_in_an_analysis(name, value, error):
    with pytest.raises(error, match=name):
        setattr(Curve(1), name, value)
    with Analysis(problems.tank()) as analysis, pytest.raises(error, match=name):
        setattr(analysis.curve(1), name, value)


@pytest.mark.parametrize(
    "change, pointer",
    [
        (lambda p: setattr(p, "groundwater", 1), "/groundwater"),
        (lambda p: setattr(p.layers[1], "saturated_unit_weight", 125.0), "/layers/1/saturated_unit_weight"),
        (lambda p: setattr(p.curves[0], "model", SoilModel.CONSTRAINED_MODULUS), "/curves/0/model"),
    ],
)
def test_the_input_data_file_refuses_what_it_cannot_hold(change, pointer):
    problem = problems.tank()
    change(problem)
    with pytest.raises(InputError, match="THE INPUT TEXT CANNOT HOLD THE SOIL MODELS") as refused:
        problem.to_text(check=False)
    assert f"({pointer})" in refused.value.message


def _saturated_clay():
    """1 m of saturated clay (18 kN/m3, water table at the ground, 9.81 kN/m3) on Cc 0.4, Cr
    0.06 and e0 1.1 under a 10 km square load of 100 kPa, whose stress increase is the load to
    1e-11 down to 1 m. Two sublayers, centres at 0.25 and 0.75 m, where the effective stress in
    place is 8.19 z: 2.0475 and 6.1425 kPa."""
    from veldor import Area, Point, Problem, Units

    clay = Curve(1, "CLAY", slope=0.0)
    clay.model = SoilModel.COMPRESSION_INDICES
    clay.compression_index, clay.recompression_index, clay.void_ratio = 0.4, 0.06, 1.1
    layer = Layer(1, 1.0, 18.0, 1, 1.0)
    layer.saturated_unit_weight = 18.0
    problem = Problem(
        title=("CLAY", ""),
        units=Units.SI,
        layers=[layer],
        curves=[clay],
        points=[Point(1, 0.0, 0.0, 1)],
        areas=[Area("L", 1, 0.0, 0.0, 10000.0, 10000.0, 0.0, 100.0, 0.0)],
    )
    problem.groundwater, problem.water_table_depth = 1, 0.0
    return problem


def _given_preconsolidation(problem):
    problem.curves[0].preconsolidation = Preconsolidation.PRESSURE
    problem.curves[0].preconsolidation_pressure = 4.0


def _modulus_under_artesian_level(problem):
    problem.curves[0].model = SoilModel.CONSTRAINED_MODULUS
    problem.curves[0].constrained_modulus = 5000.0
    problem.layers[0].own_piezometric_level = 1
    problem.layers[0].piezometric_depth = -5.0


def _ocr_of_one(problem):
    problem.curves[0].preconsolidation = Preconsolidation.OVERCONSOLIDATION_RATIO
    problem.curves[0].overconsolidation_ratio = 1.0


@pytest.mark.parametrize(
    "change, expected",
    [
        # s'p = 4 lies below s'v0 = 6.1425 of sublayer 2 only: taken as normally consolidated.
        (_given_preconsolidation, [(2, "preconsolidation_below_overburden", 6.1425, 4.0)]),
        # A level 5 m above the ground: u = 9.81 (z + 5) against 18 z, so s'v0 = 4.5 - 51.5025
        # and 13.5 - 56.4075; the modulus has a value all the same.
        (
            _modulus_under_artesian_level,
            [(1, "no_effective_stress", -47.0025, 0.0), (2, "no_effective_stress", -42.9075, 0.0)],
        ),
        (_ocr_of_one, []),  # s'p = s'v0: nothing to warn of
    ],
)
def test_the_soil_warnings_name_their_kind_and_pressures(change, expected):
    from veldor import run

    problem = _saturated_clay()
    change(problem)
    with run(problem) as results:
        warnings = results.warnings
    assert [(w.point, w.sublayer, w.curve, w.kind) for w in warnings] == [
        (1, sublayer, 1, kind) for sublayer, kind, _, _ in expected
    ]
    for warning, (_, _, stress, limit) in zip(warnings, expected):
        assert warning.final_pressure == pytest.approx(stress, rel=1e-6)
        assert warning.limit == limit


def test_the_warning_kinds_are_those_of_the_c_header():
    from pathlib import Path

    from veldor.engine import WARNING_KINDS

    header = (Path(__file__).resolve().parents[2] / "include" / "veldor" / "veldor_api.h").read_text()
    numbers = {int(n) for n in re.findall(r"^#define VELDOR_WARNING_\w+ (\d+)", header, re.MULTILINE)}
    assert set(WARNING_KINDS) == numbers
    assert len(set(WARNING_KINDS.values())) == len(WARNING_KINDS)


def test_sublayers_csv_holds_the_states_of_a_described_soil_only():
    """The clay's rows by hand (see _saturated_clay): the effective stress in place and the
    normally consolidated settlement Cc/(1+e0) log10((s'0 + 100)/s'0) x 500 mm. The classic
    tank problem gives the header alone."""
    from veldor import run

    with run(_saturated_clay()) as results:
        rows = list(csv.DictReader(io.StringIO(results.csv_text("sublayers"))))
    assert [(row["point_number"], row["sublayer"], row["branch"]) for row in rows] == [
        ("1", "1", "normally_consolidated"),
        ("1", "2", "normally_consolidated"),
    ]
    for row, depth in zip(rows, (0.25, 0.75)):
        effective = 8.19 * depth
        assert float(row["effective_stress_kpa"]) == pytest.approx(effective, rel=1e-12)
        expected = 0.4 / 2.1 * math.log10((effective + 100.0) / effective) * 500.0
        assert float(row["settlement_mm"]) == pytest.approx(expected, rel=1e-5)
    with run(problems.tank()) as classic:
        assert classic.csv_text("sublayers").splitlines() == [
            "point_position,point_number,sublayer,centre_depth_ft,thickness_ft,total_stress_ksf,"
            "pore_pressure_ksf,effective_stress_ksf,preconsolidation_ksf,stress_increase_ksf,"
            "final_effective_stress_ksf,strain,settlement_in,branch"
        ]


def test_sublayer_states_follow_the_effective_stresses_by_hand():
    """The saturated clay (see _saturated_clay): a normally consolidated settlement
    Cc/(1+e0) log10((s'0 + 100)/s'0) x 0.5 m x 1000 mm/m."""
    from veldor import run

    problem = _saturated_clay()
    with run(problem) as results:
        states = results.sublayer_states(1)
    assert list(states["sublayer"]) == [1, 2]
    assert list(states["branch"]) == [1, 1]
    for state, depth in zip(states, (0.25, 0.75)):
        effective = 8.19 * depth
        assert state["pore_pressure"] == pytest.approx(9.81 * depth, rel=1e-12)
        assert state["effective_stress"] == pytest.approx(effective, rel=1e-12)
        expected = 0.4 / 2.1 * math.log10((effective + 100.0) / effective) * 500.0
        assert state["settlement"] == pytest.approx(expected, rel=1e-5)
