"""Problems passed into the library and taken back out: the records equal the library's own,
a built problem analyses as its text does, the library's checks arrive with their item and
field, and an Analysis changed value by value agrees with fresh runs."""

import re
from pathlib import Path

import pytest

import problems
import veldor
from veldor import Analysis, Curve, InputError, Point, Problem, ProblemError, fields
from veldor import _library as lib
from veldor.numbers import float32
from veldor.study import AreaLoad, CurveStrainFactor, Input, LayerUnitWeight, MonteCarlo, Normal, Uniform

pytestmark = pytest.mark.usefixtures("engine")

REPOSITORY = Path(__file__).resolve().parents[2]
PROBLEM_FILES = sorted((REPOSITORY / "tests" / "problems").glob("*.dat")) + [
    REPOSITORY / "examples" / "square_footing.dat"
]


def test_the_field_codes_are_those_of_the_c_header():
    text = (REPOSITORY / "include" / "veldor" / "veldor_api.h").read_text()
    start, end = text.index("/* Unit systems (VELDOR_UNIT_SYSTEM"), text.index("typedef struct veldor_issue")
    block = text[start:end]
    defined = re.findall(r"^#define VELDOR_(\w+) (\d+)", block, re.MULTILINE)
    header = {name: int(value) for name, value in defined}
    ours = {name: value for name, value in vars(fields).items() if name.isupper() and isinstance(value, int)}
    assert header and ours == header


def _library_records(engine, path):
    """The engine's own records of a file as veldor_get_* gives them: strains as fractions,
    S.I. unit weights as mass densities."""
    handle = engine.veldor_run_create()
    try:
        assert engine.veldor_read_file(handle, str(path).encode()) == 0

        def records(getter, kind, *arguments):
            count = getattr(engine, getter)(handle, *arguments, None, 0)
            buffer = (kind * count)()
            getattr(engine, getter)(handle, *arguments, buffer, count)
            return list(buffer)

        summary = lib.Summary()
        engine.veldor_get_summary(handle, summary)
        curves = records("veldor_get_curves", lib.CurveRecord)
        return summary, {
            "layers": records("veldor_get_layers", lib.LayerRecord),
            "curves": curves,
            "pairs": [records("veldor_get_curve_pairs", lib.PairRecord, c + 1) for c in range(len(curves))],
            "points": records("veldor_get_points", lib.PointRecord),
            "areas": records("veldor_get_areas", lib.LoadRecord),
            "piles": records("veldor_get_piles", lib.LoadRecord),
        }
    finally:
        engine.veldor_run_destroy(handle)


@pytest.mark.parametrize("path", PROBLEM_FILES, ids=lambda p: p.name)
def test_every_problem_file_reads_to_the_librarys_own_records(engine, path):
    problem = Problem.read(path)
    summary, read = _library_records(engine, path)
    assert problem.title == (summary.title1.decode().rstrip(), summary.title2.decode().rstrip())
    assert (problem.units, problem.pile_mode) == (summary.unit_system, summary.pile_load_depth_mode)
    us = problem.units == veldor.Units.US  # S.I. unit weights are held as mass densities
    assert [(r.number, r.depth_to_bottom, r.curve_index, r.thickness_factor) for r in read["layers"]] == [
        (l.number, l.depth_to_bottom, l.curve, l.thickness_factor) for l in problem.layers
    ]
    if us:
        assert [r.unit_weight for r in read["layers"]] == [l.unit_weight for l in problem.layers]
    # The engine holds strains and slopes as fractions: the percent times float32(0.01).
    percent = float32(0.01)
    assert [(r.number, r.title.decode().rstrip()) for r in read["curves"]] == [
        (c.number, c.title) for c in problem.curves
    ]
    assert [r.slope for r in read["curves"]] == [
        float32(c.slope * percent) if c.is_slope else 0.0 for c in problem.curves
    ]
    assert [[(p.strain, p.pressure) for p in pairs] for pairs in read["pairs"]] == [
        [(float32(f * percent), p) for f, p in c.pairs] for c in problem.curves
    ]
    assert [(r.number, r.x, r.y, r.start_layer) for r in read["points"]] == [
        (p.number, p.x, p.y, p.start_layer) for p in problem.points
    ]
    assert [
        (r.id.decode().rstrip(), r.shape, r.x, r.y, r.x_length, r.y_length, r.slope, r.load, r.elevation)
        for r in read["areas"]
    ] == [
        (a.id, a.shape, a.x, a.y, a.x_length, a.y_length, a.slope, a.load, a.elevation) for a in problem.areas
    ]
    assert [
        (r.x, r.y, r.x_length, r.y_length, r.elevation, r.pile_top_depth, r.pile_tip_depth, r.load)
        for r in read["piles"]
    ] == [
        (p.x, p.y, p.x_length, p.y_length, p.elevation, p.top_depth, p.tip_depth, p.load)
        for p in problem.piles
    ]


def _same_results(a, b):
    assert a.totals.tolist() == b.totals.tolist()
    assert a.settlement.tolist() == b.settlement.tolist()
    assert a.stress_increase.tolist() == b.stress_increase.tolist()
    assert [s.overburden for s in a.sublayers] == [s.overburden for s in b.sublayers]
    assert a.warnings == b.warnings and a.findings == b.findings


SOURCES = {path.name: path for path in PROBLEM_FILES}
SOURCES.update(
    {
        "every record": problems.every_record,
        "tank": problems.tank,
        "warnings": problems.two_points_with_warnings,
    }
)


@pytest.mark.filterwarnings("ignore::veldor.DataWarning")  # both runs hold the same findings
@pytest.mark.parametrize("name", SOURCES)
def test_a_built_problem_analyses_as_its_text_does(name):
    source = SOURCES[name]
    problem = Problem.read(source) if isinstance(source, Path) else source()
    text = source.read_text(encoding="latin-1") if isinstance(source, Path) else problem.to_text()
    with veldor.run(problem) as built, veldor.run(text) as read:
        _same_results(built, read)
        assert built.report_text(time=_NOON) == read.report_text(time=_NOON)
    assert Problem.parse(text) == problem  # and the text reads back to the records


_NOON = __import__("datetime").datetime(2026, 1, 2, 12, 0, 0)


def test_the_text_format_bounds_only_the_text():
    # 251 points: more than an input data file holds (250), nothing a built problem minds.
    problem = problems.tank(points=1)
    problem.points = [Point(k, float(k), 0.0) for k in range(1, 252)]
    with veldor.run(problem) as results:
        assert len(results.totals) == 251
    with pytest.raises(InputError) as caught:
        problem.to_text()
    # The library's text writer refuses it, naming the list and the file's capacity.
    assert caught.value.status == 15
    assert "/points" in caught.value.message and "250 SETTLEMENT POINTS" in caught.value.message


def _broken(change):
    problem = problems.tank()
    change(problem)
    return problem


# The values that stop an analysis, as the library's checks name them: status, item, field,
# value (cut to the 63 characters its record holds).
STOPPING = [
    (lambda p: setattr(p, "units", 3), 15, "problem", "unit_system", "3"),
    (lambda p: setattr(p.layers[1], "curve", 3), 15, "layer 2", "curve", "3"),
    (lambda p: setattr(p.layers[0], "curve", 0), 15, "layer 1", "curve", "0"),
    (lambda p: setattr(p.curves[0], "pairs", [(1.0, 1.0)]), 15, "curve 1", "pairs", "1 pair"),
    (lambda p: setattr(p.curves[1], "pairs", [(0, 1), (1, -1)]), 15, "curve 2", "pairs/2/pressure", "-1"),
    (lambda p: setattr(p.curves[0], "title", "C" * 61), 15, "curve 1", "title", "C" * 61),
    (lambda p: setattr(p.areas[0], "id", "ABCDE"), 15, "area 1", "id", "ABCDE"),
    (lambda p: setattr(p.areas[0], "shape", 3), 12, "area 1", "shape", "3"),
    (lambda p: setattr(p.areas[0], "elevation", 19.5), 12, "area 1", "elevation", "19.5"),
    (lambda p: setattr(p, "title", ("T" * 69, "")), 15, "problem", "title/0", "T" * 63),
    (
        lambda p: p.piles.append(problems.every_record().piles[0]) or setattr(p, "pile_mode", 0),
        15,
        "problem",
        "pile_load_depth_mode",
        "0",
    ),
]


@pytest.mark.parametrize("change, status, where, field, value", STOPPING)
def test_check_gives_the_librarys_issue_with_its_item_and_field(change, status, where, field, value):
    problem = _broken(change)
    with pytest.raises(ProblemError) as caught:
        problem.check()
    error = caught.value
    assert (error.status, error.where, error.field, error.value) == (status, where, field, value)
    assert error.message
    # The analysis stops on the same value, named the same way.
    with pytest.raises(InputError) as stopped:
        veldor.run(problem)
    stop = stopped.value
    assert (stop.status, stop.record.lower(), stop.field_name) == (status, where, field)


def test_a_zero_curve_pressure_is_checked_and_stops_the_analysis_where_the_reader_would():
    problem = problems.tank()
    problem.curves[1].pairs = [(0.0, 0.0), (1.0, 1.0)]
    with pytest.raises(ProblemError) as caught:
        problem.check()
    error = caught.value
    assert (error.status, error.where, error.field) == (13, "curve 2", "pairs/1/pressure")
    # The analysis stops as it writes the table of curves, naming the pair as a read does.
    with pytest.raises(InputError) as stopped:
        veldor.run(problem)
    assert (stopped.value.status, stopped.value.record, stopped.value.field_name) == (
        13,
        "CURVE 2 PAIR RECORD 1",
        "PRESSURE P",
    )


def test_a_curve_is_its_pairs_or_its_slope_not_both():
    problem = problems.tank()
    problem.curves[1].slope = 0.5
    with pytest.raises(ProblemError, match="curve 2, slope: has both"):
        problem.check()


def test_a_problem_in_an_area_on_a_layer_bottom_passes():
    problem = problems.tank()
    problem.areas[0].elevation = 20.0
    problem.check()
    assert problem.findings() == []


# ------------------------------------------------------------------------------ Analysis


def test_changed_soil_values_analyse_as_a_fresh_run():
    base = problems.tank()
    with Analysis(base) as analysis:
        first = analysis.totals().tolist()
        assert first == veldor.run(base).totals.tolist()
        for weight, strain_factor, factor in [(95.0, 1.3, 0.8), (140.0, 0.7, 1.2), (110.0, 1.0, 1.0)]:
            changed = base.copy()
            changed.layers[0].unit_weight = weight
            changed.layers[1].thickness_factor = factor
            changed.curves[1].pairs = [(f * strain_factor, p) for f, p in base.curves[1].pairs]
            analysis.layer(1).unit_weight = weight
            analysis.layer(2).thickness_factor = factor
            analysis.curve(2).pairs = [(f * strain_factor, p) for f, p in base.curves[1].pairs]
            assert analysis.problem() == changed
            with analysis.analyse() as kept, veldor.run(changed) as fresh:
                _same_results(kept, fresh)
        # A changed load recomputes the stress increases.
        analysis.area(1).load = 3.0
        changed.areas[0].load = 3.0
        assert analysis.totals().tolist() == veldor.run(changed).totals.tolist()
        assert analysis.totals().tolist() != first


def test_an_analysis_holds_a_file_or_its_text_as_the_library_reads_them(example_path):
    with Analysis(example_path) as by_path, Analysis(example_path.read_text()) as by_text:
        assert by_path.problem() == by_text.problem() == Problem.read(example_path)
        # The hand calculation of test_engine.py: the footing settles 2.282 in.
        assert by_path.totals().tolist() == by_text.totals().tolist() == [pytest.approx(2.282, abs=5e-4)]
    with pytest.raises(veldor.EngineError) as missing:
        Analysis(example_path.with_name("missing.dat"))
    assert missing.value.status == 10


def test_a_curve_of_an_analysis_turns_from_pairs_to_slope_and_back():
    base = problems.tank()
    with Analysis(base) as analysis:
        analysis.curve(1).slope = -0.5
        assert (analysis.curve(1).slope, analysis.curve(1).pairs) == (-0.5, [])
        slope = base.copy()
        slope.curves[0] = Curve(1, "SOFT CLAY", slope=-0.5)
        assert analysis.totals().tolist() == veldor.run(slope).totals.tolist()
        analysis.curve(1).pairs = base.curves[0].pairs
        assert analysis.curve(1).slope is None
        assert analysis.totals().tolist() == veldor.run(base).totals.tolist()


def test_an_analysis_names_the_record_or_field_it_cannot_find():
    with Analysis(problems.tank()) as analysis:
        with pytest.raises(IndexError, match="layer 3 is not in the problem: it has 2 layers"):
            analysis.layer(3)
        with pytest.raises(AttributeError, match="a layer has no field 'load'"):
            analysis.layer(1).load = 1.0
        with pytest.raises(TypeError, match="unit_weight"):
            analysis.layer(1).unit_weight = "heavy"
        with pytest.raises(ValueError, match="x = inf"):
            analysis.point(1).x = float("inf")
        with pytest.raises(veldor.EngineError) as refused:
            analysis.set(fields.LAYER, 1, 99, 1.0)
        assert refused.value.status == 20
        assert analysis.get(fields.LAYER, 2, fields.LAYER_UNIT_WEIGHT) == 125.0
        assert analysis.area(1).id == "TK" and analysis.point(3).start_layer == 1


def test_a_stopping_change_raises_and_a_later_one_analyses_again():
    with Analysis(problems.tank()) as analysis:
        analysis.layer(1).curve = 5
        with pytest.raises(InputError) as stopped:
            analysis.totals()
        assert (stopped.value.status, stopped.value.field_name) == (15, "curve")
        with pytest.raises(ProblemError, match="layer 1, curve 5"):
            analysis.findings()
        analysis.layer(1).curve = 1
        assert analysis.totals().tolist() == veldor.run(problems.tank()).totals.tolist()


def test_results_of_an_analysis_write_only_until_it_changes():
    with Analysis(problems.tank()) as analysis:
        results = analysis.analyse()
        assert results.plot_text()
        analysis.layer(1).unit_weight = 100.0
        with pytest.raises(ValueError, match="changed since these results"):
            results.plot_text()
        results.close()  # lets go of the analysis without closing it
        assert len(analysis.totals()) == 3


# ------------------------------------------------------------------------------ studies


class UnitWeightByCopy(Input):
    """A study input that only knows how to change a copy of the problem."""

    name = "layer 2 unit weight, by copy"

    def apply(self, problem, value):
        problem.layers[1].unit_weight = value


@pytest.mark.parametrize(
    "inputs",
    [
        {CurveStrainFactor(1): Normal(1.0, 0.2), LayerUnitWeight(2): Uniform(110.0, 135.0)},
        {AreaLoad("TK"): Normal(2.5, 0.3), CurveStrainFactor(2): Uniform(0.8, 1.2)},
        {UnitWeightByCopy(): Uniform(110.0, 135.0)},
    ],
    ids=["soil values", "a load and a curve", "an input without set_in"],
)
def test_a_study_on_one_handle_gives_the_totals_of_fresh_runs(inputs):
    study = MonteCarlo(problems.tank(), inputs, runs=12, seed=5)
    results = study.run()
    for row, totals in zip(study.rows, results.totals):
        case = study.problem.copy()
        for study_input, value in zip(study.inputs, row):
            study_input.apply(case, value)
        with veldor.run(case) as fresh:
            assert totals == tuple(fresh.totals.tolist())
