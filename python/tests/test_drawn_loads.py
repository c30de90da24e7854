"""Drawn loads in the package: records passed into the library and taken back, the JSON
problem document, stresses checked by hand, and the library's issues named per load."""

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
    InputError,
    Layer,
    Load,
    LoadKind,
    Point,
    Preconsolidation,
    Problem,
    ProblemError,
    Shape,
    SoilModel,
    Units,
)

REPOSITORY = Path(__file__).resolve().parents[2]
SITE = REPOSITORY / "examples" / "drawn_loads_site.json"

SQUARE = [(-5.0, -5.0), (5.0, -5.0), (5.0, 5.0), (-5.0, 5.0)]


def _clay_site(loads, points, units=Units.SI, areas=()) -> Problem:
    """4 m (or ft) of sand over 12 of clay, both tabulated curves, no groundwater."""
    return Problem(
        title=("DRAWN LOADS", ""),
        units=units,
        layers=[Layer(1, 4.0, 18.0, 1, 1.0), Layer(2, 16.0, 17.0, 2, 1.0)],
        curves=[
            Curve(1, "SAND", [(0.0, 1.0), (0.5, 100.0), (1.0, 400.0)]),
            Curve(2, "CLAY", [(0.0, 1.0), (2.0, 50.0), (6.0, 200.0), (12.0, 800.0)]),
        ],
        points=[Point(k, x, y, 1) for k, (x, y) in enumerate(points, 1)],
        areas=list(areas),
        loads=list(loads),
    )


def _surface_stress(problem: Problem, depth: float = 0.0) -> numpy.ndarray:
    """The stress increase of every point at ``depth`` (a depth point)."""
    with veldor.run(problem) as results:
        (column,) = numpy.flatnonzero(results.depth_points == depth)
        return results.stress_increase[:, column].astype(float)


# ------------------------------------------------------------------------------ the record


def test_vertices_are_held_as_tuples_of_floats_from_pairs_or_an_array():
    from_pairs = Load.polygon("P", [[0, 0], (4, 0), (4, 3)], 10)
    from_array = Load.polygon("P", numpy.array([[0, 0], [4, 0], [4, 3]], dtype=numpy.int32), 10)
    assert from_pairs == from_array
    assert from_pairs.vertices == [(0.0, 0.0), (4.0, 0.0), (4.0, 3.0)]
    assert all(type(c) is float for vertex in from_array.vertices for c in vertex)
    ends = Load.strip("S", numpy.array([0.5, 0.0]), numpy.array([1.0, 0.0]), 2.0, 10.0).vertices
    assert ends == [(0.5, 0.0), (1.0, 0.0)]
    # Reals are doubles, not rounded to float32 as the classic records are.
    assert Load.strip("S", (0, 0), (1, 0), 0.1, 0.1).pressure == 0.1


@pytest.mark.parametrize(
    "vertices, error, names",
    [
        (numpy.zeros((3, 3)), ValueError, r"\(n, 2\) array"),
        ([(0, 0), (1, math.nan), (1, 1)], ValueError, "vertex 1 y"),
        ([(0, 0), (1, 2, 3)], TypeError, "vertex 1 must be"),
        ([(0, 0), numpy.zeros(3)], TypeError, "vertex 1 must be"),
        ([(0, 0), ("1", 2)], TypeError, "vertex 1 x"),
        ("0 0 1 1", TypeError, "vertices must be a list"),
    ],
)
def test_bad_vertices_are_refused_as_they_are_set(vertices, error, names):
    with pytest.raises(error, match=names):
        Load.polygon("P", vertices, 10.0)


def test_a_problem_holds_only_loads_in_its_loads():
    with pytest.raises(TypeError, match="loads 1 must be a Load"):
        Problem(loads=[Area("A", 1, 0, 0, 1, 1)])


def test_a_load_goes_into_the_library_and_back_with_every_field():
    # Values no kind reads together, so that each field is seen to travel on its own code.
    values = dict(pressure=1.5, unit_weight=2.25, height=3.125, depth=0.75, width=6.5, pressure_rise=-7.0)
    load = Load("ODD ONE, 16 CHRS", LoadKind.EMBANKMENT, [(0.1, -2.5), (1e-7, 3e5)], side_slope=0.3, **values)
    problem = _clay_site([Load.fill("PAD", SQUARE, 19.5, 3.0), load], [(0.0, 0.0)])
    with Analysis(problem) as analysis:
        assert analysis.problem().loads == problem.loads
        assert analysis.load(2).vertices == [(0.1, -2.5), (1e-7, 3e5)]
        assert (analysis.load(2).kind, analysis.load(2).side_slope) == (LoadKind.EMBANKMENT, 0.3)


# ----------------------------------------------------------------------- hand-checked stress


@pytest.mark.parametrize(
    "units, load, expected",
    [
        # 19.5 kN/m3 x 3 m = 58.5 kPa.
        (Units.SI, Load.fill("PAD", SQUARE, 19.5, 3.0), 58.5),
        # 120 lb/ft3 x 5 ft = 600 lb/ft2 = 0.6 ksf.
        (Units.US, Load.fill("PAD", SQUARE, 120.0, 5.0), 0.6),
        (Units.SI, Load.polygon("SLAB", numpy.array(SQUARE), 42.0), 42.0),
    ],
    ids=["fill", "fill in U.S. units", "polygon"],
)
def test_an_outline_presses_the_ground_beneath_its_middle_with_its_pressure(units, load, expected):
    # At the loaded plane the stress inside an outline is its whole pressure.
    (stress,) = _surface_stress(_clay_site([load], [(0.0, 0.0)], units))
    assert stress == pytest.approx(expected, rel=1e-6)


def test_a_rectangles_surface_stress_is_the_angle_it_fills_around_the_point():
    # Inside: the whole 80 kPa; on an edge half (180 of 360 degrees); at a corner a quarter.
    points = [(3.0, 2.0), (6.0, 2.0), (0.0, 0.0), (10.0, 2.0)]
    rectangle = Load.polygon("F", [(0, 0), (6, 0), (6, 4), (0, 4)], 80.0)
    stress = _surface_stress(_clay_site([rectangle], points))
    assert stress == pytest.approx([80.0, 40.0, 20.0, 0.0], abs=1e-4)


def test_a_strip_and_an_embankment_take_their_section_at_the_surface():
    # Strip along +x, 4 m wide, 30 kPa on its left edge (y = +2) rising by 20 to its right
    # (y = -2): at y = 1 a quarter of the way, 35 kPa; at y = -1, 45 kPa.
    # Embankment along +x at y = -20: 20 kN/m3 x 2.5 m = 50 kPa on the 12 m crest; the sides
    # run 2 x 2.5 = 5 m out, so 3 m into a side (y = -11) it carries 50 x 2/5 = 20 kPa.
    strip = Load.strip("S", (0.0, 0.0), (10.0, 0.0), width=4.0, pressure=30.0, pressure_rise=20.0)
    road = Load.embankment(
        "ROAD", (0.0, -20.0), (40.0, -20.0), crest_width=12.0, side_slope=2.0, height=2.5, unit_weight=20.0
    )
    stress = _surface_stress(_clay_site([strip], [(5.0, 1.0), (5.0, -1.0)]))
    assert stress == pytest.approx([35.0, 45.0], rel=1e-6)
    stress = _surface_stress(_clay_site([road], [(20.0, -20.0), (20.0, -11.0), (20.0, -5.0)]))
    assert stress == pytest.approx([50.0, 20.0, 0.0], abs=1e-5)


def test_an_excavation_takes_off_the_total_stress_above_its_floor():
    # Water at 1.5 m: 1.5 m x 18 kN/m3 moist + 1.5 m x 20 saturated = 57 kPa at 3 m.
    problem = _clay_site([Load.excavation("DIG", SQUARE, 3.0)], [(0.0, 0.0)])
    problem.layers[0].saturated_unit_weight = 20.0
    problem.groundwater, problem.water_table_depth = 1, 1.5
    (stress,) = _surface_stress(problem, depth=3.0)
    assert stress == pytest.approx(-57.0, rel=1e-6)


def test_a_drawn_rectangle_settles_as_the_area_it_outlines():
    # The classic area sums up to four corner rectangles, each influence truncated toward 0
    # to a multiple of 1e-5 in single precision; the drawn outline is exact in double. So a
    # stress may differ by up to 4 x 1e-5 x 80 kPa = 3.2e-3 kPa (float32 rounding, 6e-8
    # relative, adds nothing that counts). Beneath these points the clay, which gives most
    # of each settlement, takes 2 to 60 kPa, so the settlements agree to about 1e-3
    # relative; a real fault (a corner of the outline lost) moves them by percent.
    points = [(3.0, 2.0), (0.0, 0.0), (6.0, 2.0), (1.0, 3.5), (9.0, -2.0)]
    area = Area("F", Shape.RECTANGLE, x=3.0, y=2.0, x_length=6.0, y_length=4.0, load=80.0)
    outline = Load.polygon("F", [(0, 0), (6, 0), (6, 4), (0, 4)], 80.0)
    with veldor.run(_clay_site([], points, areas=[area])) as classic, veldor.run(
        _clay_site([outline], points)
    ) as drawn:
        assert numpy.all(classic.totals > 0.0)
        assert drawn.stress_increase == pytest.approx(classic.stress_increase, rel=0.0, abs=3.2e-3)
        assert drawn.totals == pytest.approx(classic.totals, rel=1e-3)


def test_moving_a_load_in_an_analysis_settles_as_a_fresh_run():
    problem = _clay_site([Load.fill("PAD", SQUARE, 19.5, 3.0)], [(0.0, 0.0), (8.0, 0.0)])
    moved = problem.copy()
    moved.loads[0].vertices = [(x + 6.0, y) for x, y in SQUARE]
    with Analysis(problem) as analysis:
        before = analysis.totals().copy()
        analysis.load(1).vertices = numpy.array(moved.loads[0].vertices)
        after = analysis.totals()
    with veldor.run(moved) as fresh:
        assert after.tolist() == fresh.totals.tolist()
    assert after[1] > before[1] and after[0] < before[0]


# --------------------------------------------------------------------------- the document


def _site_in_python() -> Problem:
    """examples/drawn_loads_site.json built with the package's records."""
    outline = [(30, 0), (40, 0), (40, 12), (30, 12)]
    return Problem(
        title=(
            "AN L-SHAPED BUILDING, A BASEMENT AND A ROAD EMBANKMENT ON SOFT CLAY",
            "DRAWN: POLYGON, BASEMENT, EMBANKMENTS, WALL LINE, MAST POINT",
        ),
        units=Units.SI,
        layers=[
            Layer(1, 4.0, 18.0, 1, 1.0, saturated_unit_weight=20.0),
            Layer(2, 16.0, 17.0, 2, 1.0, saturated_unit_weight=17.0),
        ],
        curves=[
            Curve(
                1,
                "MEDIUM DENSE SAND",
                slope=0.0,
                model=SoilModel.CONSTRAINED_MODULUS,
                constrained_modulus=30000.0,
            ),
            Curve(
                2,
                "SOFT CLAY, LIGHTLY OVERCONSOLIDATED",
                slope=0.0,
                model=SoilModel.COMPRESSION_INDICES,
                compression_index=0.35,
                recompression_index=0.05,
                void_ratio=1.0,
                preconsolidation=Preconsolidation.PREOVERBURDEN_PRESSURE,
                preoverburden_pressure=20.0,
            ),
        ],
        points=[
            Point(k, x, y, 1)
            for k, (x, y) in enumerate([(5, 5), (15, 3), (3, 15), (35, 6), (20, -20), (20, -11)], 1)
        ],
        loads=[
            Load.polygon("BUILDING", [(0, 0), (20, 0), (20, 8), (8, 8), (8, 20), (0, 20)], 60.0),
            Load.excavation("BASEMENT DIG", outline, 3.0),
            Load.polygon("BASEMENT", numpy.array(outline), 75.0, depth=3.0),
            Load.embankment(
                "ROAD", (0, -20), (40, -20), crest_width=12.0, side_slope=2.0, height=2.5, unit_weight=20.0
            ),
            Load.embankment(
                "RAMP", (48, -12), (48, 2), crest_width=5.0, side_slope=2.0, height=1.5, unit_weight=20.0, finite=True
            ),
            Load.line("WALL", (22, 0), (22, 12), 40.0),
            Load.point("MAST", (26, 16), 250.0),
        ],
        groundwater=1,
        water_table_depth=1.5,
    )


def test_the_site_built_in_python_is_the_documents_problem():
    assert Problem.read_json(SITE) == _site_in_python()


def test_the_site_document_read_and_written_back_is_the_same_problem(tmp_path):
    site = Problem.read_json(SITE)
    written = tmp_path / "site.json"
    site.write_json(written)
    assert Problem.read_json(written) == site
    # The loads the library writes are those of the file, key by key (left out: 0).
    ours, theirs = json.loads(written.read_text())["loads"], json.loads(SITE.read_text())["loads"]
    keys = {"pressure", "unit_weight", "height", "depth", "width", "pressure_rise", "side_slope"}
    assert [{k: v for k, v in load.items() if k not in keys or v} for load in ours] == theirs
    # And the document settles as the problem passed in record by record.
    with veldor.run(site) as results:
        assert numpy.all(results.totals > 0.0)
        assert results.totals.tolist() == veldor.run(_site_in_python()).totals.tolist()


def test_a_problem_with_drawn_loads_has_no_input_data_file():
    with pytest.raises(InputError) as caught:
        _site_in_python().to_text()
    assert caught.value.status == 15


def test_an_unreadable_document_names_the_loads_key():
    document = json.loads(SITE.read_text())
    document["loads"][1]["kind"] = "crater"
    with pytest.raises(InputError) as caught:
        Problem.parse_json(json.dumps(document))
    error = caught.value
    assert (error.status, error.record, error.field_name) == (15, "LOAD 2", "/loads/1/kind")


# ------------------------------------------------------------------------------ the checks


def _with_second_load(load: Load) -> Problem:
    """A valid load first, so that the issue must name the second."""
    return _clay_site([Load.polygon("OK", SQUARE, 10.0), load], [(0.0, 0.0)])


BOWTIE = [(0, 0), (4, 4), (4, 0), (0, 4)]

BAD_LOADS = [
    (Load.polygon("TWO", [(0, 0), (1, 0)], 10.0), "vertices", "2 vertices"),
    (Load.polygon("BOW", BOWTIE, 10.0), "vertices", "edges 0 and 2"),
    (Load.polygon("TWICE", [(0, 0), (4, 0), (0, 0), (0, 4)], 10.0), "vertices/2", "[0, 0]"),
    (Load.polygon("ID OF 17 CHARS...", SQUARE, 10.0), "id", "ID OF 17 CHARS..."),
    (Load.polygon("UP", SQUARE, 10.0, depth=-1.0), "depth", "-1"),
    (Load.fill("HEAP", SQUARE, 19.5, -3.0), "height", "-3"),
    (Load.excavation("PIT", SQUARE, 40.0), "depth", "40"),
    (Load.strip("S", (0, 0), (10, 0), 0.0, 30.0), "width", "0"),
    (Load.strip("AXIS", (1, 1), (1, 1), 2.0, 30.0), "vertices/1", "[1, 1]"),
    (Load.embankment("E", (0, 0), (10, 0), 12.0, -2.0, 2.5, 20.0), "side_slope", "-2"),
    (Load("ODD", kind=9, vertices=SQUARE), "kind", "9"),
]


@pytest.mark.parametrize("load, field, value", BAD_LOADS, ids=[load.id for load, _, _ in BAD_LOADS])
def test_a_bad_load_is_named_by_the_library_with_its_field(load, field, value):
    problem = _with_second_load(load)
    with pytest.raises(ProblemError) as caught:
        problem.check()
    error = caught.value
    assert (error.status, error.where, error.field) == (15, "load 2", field)
    assert error.value.startswith(value) and error.message
    # The analysis stops on the same value, named the same way.
    with pytest.raises(InputError) as stopped:
        veldor.run(problem)
    stop = stopped.value
    assert (stop.status, stop.record.lower(), stop.field_name) == (15, "load 2", field)
