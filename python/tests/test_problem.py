"""The problem objects and the input data file: reading, writing, number texts, checks."""

import ctypes
import random
import struct

import pytest

import problems
from veldor import Area, Curve, InputError, Layer, Point, Problem, ProblemError, Units
from veldor.numbers import FLOAT32_MAX, float32, float32_from_text, format_real


def float32_of_bits(bits: int) -> float:
    return struct.unpack("<f", struct.pack("<I", bits))[0]


@pytest.mark.parametrize("make", [problems.every_record, problems.tank, problems.two_points_with_warnings])
def test_a_problem_round_trips_through_its_file(make, tmp_path):
    problem = make()
    problem.write(tmp_path / "problem.dat")
    assert Problem.read(tmp_path / "problem.dat") == problem
    text = problem.to_text()
    assert Problem.parse(text).to_text() == text


def test_the_example_file_reads_to_its_values(example_path):
    problem = Problem.read(example_path)
    assert problem.title[1] == "10 FT SQUARE FOOTING AT THE SURFACE, 2.0 KSF, POINT UNDER ITS CENTRE"
    assert problem.units == Units.US
    assert problem.layers == [Layer(1, 10.0, 120.0, 1, 1.0)]
    assert problem.curves[0].pairs == [
        (0.0, float32(0.05)),
        (float32(0.8), 0.5),
        (3.0, 2.0),
        (6.5, 8.0),
        (9.0, 20.0),
    ]
    assert problem.points == [Point(1, 0.0, 0.0, 1)]
    assert problem.areas == [Area("F1", 1, 0.0, 0.0, 10.0, 10.0, 0.0, 2.0, 0.0)]
    assert problem.piles == [] and problem.pile_mode == 1


def test_file_text_forms_read_as_the_engine_reads_them():
    # Commas with blanks, tabs, a record over two lines, extra values, CR LF, fixed
    # columns cut at their width, a slope curve declared with -1 pairs.
    text = (
        "T1" + " " * 66 + "IGNORED\r\n"
        "T2\r\n"
        " 1\r\n"
        "1 , 1,\t1 1\r\n"
        "1 1.0D1\r\n"
        "+120 1 1. 99 99\r\n"
        "7 -1\r\n"
        "SLOPE TITLE" + " " * 49 + "CUT\r\n"
        ".5\r\n"
        "3 1e-50 -1E-50 1\r\n"
        "AREA1\r\n"
        "2 0 0 5 5 0 1.5 0\r\n"
        "0\r\n"
        "7\r\n"
        "anything after the last record\r\n"
    )
    problem = Problem.parse(text)
    assert problem.title == ("T1", "T2")
    assert problem.layers == [Layer(1, 10.0, 120.0, 1, 1.0)]
    assert problem.curves == [Curve(7, "SLOPE TITLE", slope=0.5)]
    point = problem.points[0]
    assert (point.number, point.x, point.y, point.start_layer) == (3, 0.0, 0.0, 1)
    assert str(point.y) == "-0.0"
    assert problem.areas[0].id == "AREA"
    assert problem.pile_mode == 7  # no piles: any mode is accepted


@pytest.mark.parametrize(
    "value, text",
    [
        (2.281621, "2.281621"),
        (0.05, "0.05"),
        (1e20, "1e+20"),
        (100000.0, "1e+05"),
        (120.0, "120"),
        (1 / 3, "0.33333334"),
        (-0.0, "-0"),
        (FLOAT32_MAX, "3.4028235e+38"),
        (float32_of_bits(1), "1e-45"),
    ],
)
def test_reals_are_written_in_their_shortest_form(value, text):
    assert format_real(value) == text


def test_every_written_real_reads_back_to_its_float32():
    generator = random.Random(20261212)
    for _ in range(20000):
        value = float32_of_bits(generator.getrandbits(32))
        if value != value or abs(value) == float("inf"):
            continue
        assert float32_from_text(format_real(value)) == value


@pytest.mark.parametrize(
    "text, value",
    [
        ("0.1", 0.100000001490116119384765625),  # 0x3DCCCCCD, nearer than 0x3DCCCCCC
        ("16777217", 16777216.0),  # halfway: to the even neighbour
        ("16777219", 16777220.0),
        ("3.4028235e38", FLOAT32_MAX),
        ("1e-50", 0.0),
        ("7.0064923e-46", 0.0),  # just below half the least subnormal, 2**-150
        ("7.0064924e-46", 2.0**-149),  # just above it
    ],
)
def test_a_real_text_rounds_once_to_the_nearest_float32(text, value):
    assert float32_from_text(text) == value


@pytest.mark.parametrize(
    "text, status, line, record, field, message",
    [
        (
            "T\nT\n1\n1 1 1 1\n1 2.O 120 1 1\n",
            14,
            5,
            "SOIL LAYER RECORD 1",
            2,
            'FOUND "2.O", WHICH IS NOT A REAL NUMBER',
        ),
        (
            "T\nT\n1\n1 1 1 1\n1 2 120 1.0 1\n",
            14,
            5,
            "SOIL LAYER RECORD 1",
            4,
            'FOUND "1.0", WHICH IS NOT AN INTEGER',
        ),
        ("T\nT\n1\n1 1\n", 14, 5, "COUNTS RECORD", 3, "THE INPUT ENDS BEFORE THIS VALUE"),
        ("T\nT\n1\n1,,1 1 1\n", 14, 4, "COUNTS RECORD", 2, 'FOUND "", WHICH IS NOT AN INTEGER'),
        (
            "T\nT\n1\n0 0 0 0\n0\n",
            14,
            6,
            "PILE LOAD DEPTH MODE RECORD",
            1,
            "THE INPUT ENDS BEFORE THIS VALUE",
        ),
        (
            "T\nT\n1\n0 0 0 0\n0\n1e39\n",
            14,
            6,
            "PILE LOAD DEPTH MODE RECORD",
            1,
            'FOUND "1e39", WHICH IS NOT AN INTEGER',
        ),
        ("T\nT\n1\n0 1 0 0\n1 2\n", 14, 6, "CURVE TITLE RECORD 1", 0, "THE INPUT ENDS BEFORE THIS LINE"),
        (
            "T\nT\n1\n0 1 0 0\n1 2\nC\n0 1\n1 1e99\n",
            14,
            8,
            "CURVE 1 PAIR RECORD 2",
            2,
            'FOUND "1e99", WHICH IS BEYOND THE RANGE OF A REAL NUMBER',
        ),
        (
            "T\nT\n2147483648\n",
            14,
            3,
            "UNIT SYSTEM RECORD",
            1,
            'FOUND "2147483648", WHICH IS BEYOND THE RANGE OF AN INTEGER',
        ),
        (
            "T\nT\n1\n0 1 0 0\n1 49\nC\n",
            11,
            5,
            "CURVE HEADER RECORD 1",
            2,
            "FOUND 49, WHICH IS ABOVE THE CAPACITY OF 48 POINTS",
        ),
    ],
)
def test_unreadable_input_is_located_by_line_record_and_field(text, status, line, record, field, message):
    with pytest.raises(InputError) as caught:
        Problem.parse(text)
    error = caught.value
    assert (error.status, error.line, error.record, error.field) == (status, line, record, field)
    assert error.message == message


def test_the_values_are_checked_as_they_are_set():
    with pytest.raises(TypeError):
        Layer(1, "10", 120.0)
    with pytest.raises(ValueError, match="not a finite number"):
        Point(1, float("inf"), 0.0)
    with pytest.raises(ValueError, match="single-precision"):
        Area("A", 1, 0.0, 0.0, 1.0, 1.0, 0.0, 1e39, 0.0)
    with pytest.raises(ValueError, match="32-bit integer"):
        Point(2**31, 0.0, 0.0)
    with pytest.raises(ValueError, match="longer than 4"):
        Area("ABCDE", 1, 0.0, 0.0, 1.0, 1.0)
    with pytest.raises(ValueError, match="one line"):
        Problem(title=("A\nB", ""))
    with pytest.raises(ValueError, match="Latin-1"):
        Curve(1, "STRAIN \u2030")
    assert Layer(1, 0.1, 120.0).depth_to_bottom == float32(0.1)


def _broken(change):
    problem = problems.tank()
    change(problem)
    return problem


@pytest.mark.parametrize(
    "change, where, message",
    [
        (lambda p: setattr(p, "units", 3), "unit system", "neither 1"),
        (lambda p: setattr(p.layers[1], "curve", 3), "layer 2", "names no curve"),
        (lambda p: setattr(p.layers[0], "curve", 0), "layer 1", "names no curve"),
        (lambda p: setattr(p.curves[0], "pairs", [(1.0, 1.0)]), "curve 1", "1 pairs"),
        (lambda p: setattr(p.curves[0], "pairs", [(1.0, 1.0)] * 49), "curve 1", "49 pairs"),
        (lambda p: setattr(p.curves[1], "pairs", [(0.0, 0.0), (1.0, 1.0)]), "curve 2 pair 1", "not above 0"),
        (lambda p: setattr(p.curves[1], "pairs", [(0.0, 1.0), (1.0, -1.0)]), "curve 2 pair 2", "not above 0"),
        (lambda p: setattr(p.areas[0], "shape", 3), "area 1 (TK)", "shape 3"),
        (lambda p: setattr(p.areas[0], "elevation", 19.999), "area 1 (TK)", "elevation 19.999"),
        (
            lambda p: p.piles.append(problems.every_record().piles[0]) or setattr(p, "pile_mode", 0),
            "pile mode",
            "0 is not 1, 2 or 3",
        ),
        (lambda p: setattr(p.layers[1], "depth_to_bottom", 388.0), "layers", "776 sublayers"),
        (lambda p: p.points.extend([Point(9, 0.0, 0.0)] * 248), "points", "251 is above the capacity of 250"),
        (
            lambda p: p.piles.extend([problems.every_record().piles[0]] * 250),
            "piles",
            "above the capacity of 250 loads",
        ),
    ],
)
def test_check_names_the_record_the_engine_would_refuse(change, where, message):
    with pytest.raises(ProblemError) as caught:
        _broken(change).check()
    assert caught.value.where == where
    assert message in caught.value.message


def test_a_profile_of_775_sublayers_and_an_area_on_a_layer_bottom_pass():
    problem = problems.tank()
    problem.layers[1].depth_to_bottom = 387.5
    problem.areas[0].elevation = 20.0
    problem.check()
    assert problem.sublayer_count() == 775


# --------------------------------------------------------------- what the engine reads back


def _engine_records(engine, text):
    from veldor import _library as lib

    handle = engine.veldor_run_create()
    try:
        data = text.encode("latin-1")
        assert engine.veldor_read_text(handle, data, len(data)) == 0

        def records(getter, kind, *arguments):
            count = getattr(engine, getter)(handle, *arguments, None, 0)
            buffer = (kind * count)()
            getattr(engine, getter)(handle, *arguments, buffer, count)
            return list(buffer)

        curves = records("veldor_get_curves", lib.CurveRecord)
        pairs = [records("veldor_get_curve_pairs", lib.PairRecord, c) for c in range(1, len(curves) + 1)]
        return {
            "layers": records("veldor_get_layers", lib.LayerRecord),
            "curves": curves,
            "pairs": pairs,
            "points": records("veldor_get_points", lib.PointRecord),
            "areas": records("veldor_get_areas", lib.LoadRecord),
            "piles": records("veldor_get_piles", lib.LoadRecord),
        }
    finally:
        engine.veldor_run_destroy(handle)


def test_the_engine_reads_a_written_problem_to_the_same_values(engine):
    problem = problems.every_record()
    problem.units = Units.US  # unit weights are then stored as read
    problem.areas[1].elevation = 1.3
    read = _engine_records(engine, problem.to_text())
    percent = float32(0.01)
    assert [
        (r.number, r.depth_to_bottom, r.unit_weight, r.curve_index, r.thickness_factor)
        for r in read["layers"]
    ] == [(l.number, l.depth_to_bottom, l.unit_weight, l.curve, l.thickness_factor) for l in problem.layers]
    assert [(r.number, r.slope, r.title.decode().rstrip()) for r in read["curves"]] == [
        (c.number, float32(c.slope * percent) if c.is_slope else 0.0, c.title) for c in problem.curves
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


def test_the_engine_reads_any_written_float32_back_exactly(engine):
    generator = random.Random(7)
    problem = problems.tank(points=0)
    for _ in range(8):
        values = []
        while len(values) < 500:
            value = float32_of_bits(generator.getrandbits(32))
            if value == value and abs(value) != float("inf"):
                values.append(value)
        problem.points = [Point(i + 1, values[2 * i], values[2 * i + 1]) for i in range(250)]
        read = _engine_records(engine, problem.to_text())["points"]
        assert [(r.x, r.y) for r in read] == [(p.x, p.y) for p in problem.points]


@pytest.mark.parametrize(
    "text",
    [
        "T\nT\n1\n1 1 1 1\n1 2.O 120 1 1\n",
        "T\nT\n1\n1 1\n",
        "T\nT\n1\n1,,1 1 1\n",
        "T\nT\n1\n0 1 0 0\n1 2\nC\n0 1\n1 1e99\n",
        "T\nT\n1\n0 1 0 0\n1 2\nC\n0 1\n1 inf\n",
        "T\nT\n1\n0 0 0 0\n0\n",
        "T\nT\n1\n0 0 0 0\n0\n+\n",
        "T\nT\n1\n1 0\n",
        "T\nT\n1\n0 1 0 0\n1 49\nC\n",
    ],
)
def test_the_reader_locates_unreadable_input_where_the_engine_does(engine, text):
    from veldor.engine import _Run

    with pytest.raises(InputError) as ours:
        Problem.parse(text, check=False)
    run = _Run()
    theirs = run.stop(run.read_text(text))
    assert (
        ours.value.status,
        ours.value.line,
        ours.value.record,
        ours.value.field,
        ours.value.field_name,
    ) == (
        theirs.status,
        theirs.line,
        theirs.record,
        theirs.field,
        theirs.field_name,
    )
    assert (ours.value.found, ours.value.message) == (theirs.found, theirs.message)
