"""The problem objects and the input data file: reading, writing, number texts."""

import random
import struct

import pytest

import problems
from veldor import Area, Curve, InputError, Layer, Point, Problem, Units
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
    with pytest.raises(ValueError, match="one line"):
        Problem(title=("A\nB", ""))
    with pytest.raises(ValueError, match="Latin-1"):
        Curve(1, "STRAIN \u2030")
    assert Layer(1, 0.1, 120.0).depth_to_bottom == float32(0.1)


def test_the_engine_reads_any_written_float32_back_exactly():
    generator = random.Random(7)
    problem = problems.tank(points=0)
    for _ in range(8):
        values = []
        while len(values) < 500:
            value = float32_of_bits(generator.getrandbits(32))
            if value == value and abs(value) != float("inf"):
                values.append(value)
        problem.points = [Point(i + 1, values[2 * i], values[2 * i + 1]) for i in range(250)]
        assert Problem.parse(problem.to_text()).points == problem.points
