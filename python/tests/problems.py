"""Small problems shared by the tests."""

from veldor import Area, Curve, Layer, Pile, Point, Problem, Units


def every_record() -> Problem:
    """A problem with one of every kind of record and awkward values: S.I. units, a layer
    that is no multiple of 0.5, curves of 48 pairs and of both slopes, a rotated rectangle,
    a circle, piles, an identifier with a blank inside and values that need all nine
    digits of a float32."""
    return Problem(
        title=("  EVERY RECORD, 68 COLUMNS WIDE" + "." * 37, ""),
        units=Units.SI,
        layers=[
            Layer(1, 1.3, 18.0, 1, 1.0),
            Layer(7, 4.0, 19.5, 2, 0.9),
            Layer(3, 12.25, 1 / 3, 3, 1.1),
        ],
        curves=[
            Curve(1, "C" * 60, [(0.02 * k, 10.0 * 1.08**k) for k in range(1, 49)]),
            Curve(2, "F-P SLOPE", slope=-0.05),
            Curve(3, "", slope=0.0),
        ],
        points=[Point(1, 0.0, 0.0, 1), Point(2, 0.1, -3.4028235e38, 2), Point(12, 1e-7, 16777217.0, 3)],
        areas=[
            Area("A 1", 1, 0.0, 0.0, 6.0, 4.0, 0.57735026, 100.0, 0.0),
            Area("", 2, 10.0, 2.5, 8.0, 8.0, 0.0, 55.5, 1.3),
        ],
        piles=[
            Pile(1, 20.0, 20.0, 2.0, 2.0, 4.0, 4.0, 12.0, 900.0),
            Pile(-5, 25.0, 20.0, 2.5, 2.0, 4.0, 4.0, 12.25, 1e3),
        ],
        pile_mode=2,
    )


def two_points_with_warnings() -> Problem:
    """U.S. units, one 3 ft layer on a curve whose last pressure (1.0 ksf) lies below the
    pressure under a 5 ksf footing: every loaded sublayer warns above range. The second
    point lies far away and gets almost no stress."""
    return Problem(
        title=("RANGE WARNINGS", "TWO POINTS"),
        units=Units.US,
        layers=[Layer(1, 3.0, 100.0, 1, 1.0)],
        curves=[Curve(1, "SHORT CURVE", [(0.0, 0.01), (2.0, 0.1), (4.0, 1.0)])],
        points=[Point(1, 0.0, 0.0, 1), Point(2, 200.0, 0.0, 1)],
        areas=[Area("F1", 1, 0.0, 0.0, 10.0, 10.0, 0.0, 5.0, 0.0)],
    )


def tank(points: int = 3) -> Problem:
    """A 30 ft tank (a circle) loaded with 2.5 ksf on 20 ft of soft clay over stiffer
    clay; points at the centre, half radius and edge."""
    problem = Problem(
        title=("TANK ON SOFT CLAY", "30 FT DIAMETER, 2.5 KSF"),
        units=Units.US,
        layers=[Layer(1, 20.0, 110.0, 1, 1.0), Layer(2, 30.0, 125.0, 2, 1.0)],
        curves=[
            Curve(1, "SOFT CLAY", [(0.0, 0.05), (1.0, 0.5), (4.0, 2.0), (9.0, 8.0), (12.0, 20.0)]),
            Curve(2, "STIFF CLAY", [(0.0, 0.05), (0.5, 1.0), (2.0, 4.0), (4.0, 16.0)]),
        ],
        points=[Point(1, 0.0, 0.0, 1), Point(2, 7.5, 0.0, 1), Point(3, 15.0, 0.0, 1)][:points],
        areas=[Area("TK", 2, 0.0, 0.0, 30.0, 30.0, 0.0, 2.5, 0.0)],
    )
    return problem
