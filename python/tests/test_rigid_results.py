"""Rigid footings' results through the package: the footings and their cells as the results
document holds them, the load they carry, and the contact-pressure table."""

import csv
import io
import json
import math
from pathlib import Path

import numpy
import pytest

import veldor
from veldor import Area, Curve, Layer, Point, Problem, SoilModel, Units

pytestmark = pytest.mark.usefixtures("engine")

SITE = Path(__file__).resolve().parents[2] / "examples" / "rigid_footings_site.json"


def _beside_a_neighbour() -> Problem:
    """12 m of soil on a constrained modulus of 10 MPa; a rigid 4 m square of 100 kPa at the
    origin, a flexible one of 150 kPa 2 m off its +X edge, and a rigid circle of 4 m diameter
    and 100 kPa 30 m off on the other side: all symmetric about the X axis."""
    return Problem(
        title=("RIGID FOOTINGS", ""),
        units=Units.SI,
        layers=[Layer(1, 12.0, 18.0, 1, 1.0)],
        curves=[Curve(1, "M 10 MPA", model=SoilModel.CONSTRAINED_MODULUS, constrained_modulus=10000.0)],
        points=[Point(1, 0.0, 0.0, 1)],
        areas=[
            Area("SQ", 1, 0.0, 0.0, 4.0, 4.0, 0.0, 100.0, 0.0, rigid=True),
            Area("NB", 1, 6.0, 0.0, 4.0, 4.0, 0.0, 150.0, 0.0),
            Area("TK", 2, -30.0, 0.0, 4.0, 4.0, 0.0, 100.0, 0.0, rigid=True),
        ],
    )


def test_footings_are_those_of_the_results_document():
    with veldor.run(_beside_a_neighbour()) as results:
        document = json.loads(results.json_text())["results"]["rigid_footings"]
        square, circle = results.rigid_footings
        # The summary's layout holds: its titles still read after the footings' count.
        assert results.title[0].rstrip() == "RIGID FOOTINGS"
    assert [(f.area, f.id) for f in results.rigid_footings] == [(1, "SQ"), (3, "TK")]
    for footing, listed in zip(results.rigid_footings, document):
        for name in ("settlement", "tilt_x", "tilt_y", "misfit", "iterations", "cells_per_row"):
            assert getattr(footing, name) == listed[name], name
        for array, key in ((footing.x, "x"), (footing.y, "y"), (footing.cell_area, "area"), (footing.pressure, "pressure")):
            assert array.dtype == numpy.float64 and not array.flags.writeable
            assert array.tolist() == [cell[key] for cell in listed["cells"]], key
    # The square leans toward its heavier neighbour at +X, not along Y.
    assert square.tilt_x > 0.0 and abs(square.tilt_y) < 1e-10
    assert len(circle.pressure) == 96 and circle.cells_per_row == 16


def test_the_cells_carry_each_area_s_load():
    """The example site: 80 kPa on the 12 m square raft, 60 kPa on the 10 m tank base."""
    with veldor.run(Problem.read_json(SITE)) as results:
        raft, tank = results.rigid_footings
        table = list(csv.reader(io.StringIO(results.csv_text("contact_pressures"))))
    assert math.isclose(numpy.dot(raft.pressure, raft.cell_area), 80.0 * 12.0 * 12.0, rel_tol=1e-9)
    assert math.isclose(numpy.dot(tank.pressure, tank.cell_area), 60.0 * math.pi * 10.0**2 / 4.0, rel_tol=1e-9)
    assert math.isclose(raft.cell_area.sum(), 144.0, rel_tol=1e-12)
    # The yard beside the raft's +X edge pulls it down on that side.
    assert raft.tilt_x > 0.0
    assert table[0] == ["footing", "area_position", "area_id", "cell", "x_m", "y_m", "cell_area_m2", "pressure_kpa"]
    assert len(table) == 1 + len(raft.pressure) + len(tank.pressure)
    assert table[-1][:4] == ["2", "3", "TANK", str(len(tank.pressure))]
    assert float(table[-1][7]) == tank.pressure[-1]


def test_a_problem_without_rigid_footings_has_none():
    area = Area("F", 1, 0.0, 0.0, 4.0, 4.0, 0.0, 100.0, 0.0)
    problem = _beside_a_neighbour()
    problem.areas = [area]
    with veldor.run(problem) as results:
        assert results.rigid_footings == []
        assert "rigid_footings" not in json.loads(results.json_text())["results"]
        assert results.csv_text("contact_pressures").count("\n") == 1
