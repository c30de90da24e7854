"""Maps of final settlements in Python: read from and written to the problem document, built
in Python, analysed by the library and given back as numpy arrays."""

import csv
import io
import json
import subprocess
from pathlib import Path

import numpy
import pytest

import veldor
from veldor import Map, MapGrid, MapSection, Problem, ProblemError

pytestmark = pytest.mark.usefixtures("engine")

SITE = Path(__file__).resolve().parents[2] / "examples" / "site_map.json"


@pytest.fixture(scope="module")
def site():
    return Problem.read_json(SITE)


@pytest.fixture(scope="module")
def site_results(site):
    with veldor.run(site) as results:
        return results


def test_the_site_map_equals_the_runners_bit_for_bit(site_results, runner, tmp_path):
    # The runner's results document holds every settlement as the shortest decimal that reads
    # back to the same double, so the two must agree to the last bit.
    written = tmp_path / "site.json"
    subprocess.run([str(runner), "-q", "--json", str(written), str(SITE)], check=True, cwd=tmp_path)
    expected = json.loads(written.read_text())["results"]["map"]
    found = site_results.map
    assert found.kind == "grid"
    assert found.settlement.shape == (41, 41)  # rows along y, as the document's rows
    assert numpy.array_equal(found.settlement, numpy.array(expected["settlements"]))
    # Node (i, j) of a 1 m grid from (-20, -20) lies at (-20 + i, -20 + j).
    assert numpy.array_equal(found.x[7], numpy.arange(-20.0, 21.0))
    assert numpy.array_equal(found.y[:, 3], numpy.arange(-20.0, 21.0))
    for name in ("minimum", "maximum"):
        place = getattr(found, name)
        assert (place.point, place.x, place.y, place.settlement) == tuple(
            expected[name][key] for key in ("point", "x", "y", "settlement")
        )
        # The place is where its settlement lies in the arrays.
        assert found.settlement.flat[place.point - 1] == place.settlement
    assert found.maximum.settlement == found.settlement.max()
    distortion = found.distortion
    assert distortion.pairs_compared == expected["distortion"]["pairs_compared"]
    # A 41 x 41 grid has 40 x 41 pairs along each axis and 2 x 40 x 40 diagonals (by hand).
    assert distortion.pairs_compared == 2 * 40 * 41 + 2 * 40 * 40
    worst = expected["distortion"]["worst"][0]
    assert (distortion.worst[0].first, distortion.worst[0].second) == (worst["first"], worst["second"])
    assert distortion.worst[0].angular_distortion == worst["angular_distortion"]
    assert distortion.largest_along_x.direction == "x"


def test_the_map_table_holds_every_node_of_the_arrays(site):
    # The library's map.csv: a row per node in row-major order, each value the shortest text
    # that reads back to the array's double, and a node's 1-based column and row.
    with veldor.run(site) as results:
        rows = list(csv.DictReader(io.StringIO(results.csv_text("map"))))
        found = results.map
    assert len(rows) == found.settlement.size
    for k in (0, 40, 41, 840, len(rows) - 1):
        j, i = divmod(k, 41)
        row = rows[k]
        assert (int(row["point"]), int(row["i"]), int(row["j"])) == (k + 1, i + 1, j + 1)
        assert (float(row["x_m"]), float(row["y_m"])) == (found.x[j, i], found.y[j, i])
        assert float(row["settlement_mm"]) == found.settlement[j, i]


def test_a_map_built_in_python_equals_the_same_map_read_from_the_document(site, site_results):
    built = site.copy()
    built.map = Map(
        grid=MapGrid(origin=(-20, -20), spacing=(1, 1), counts=(41, 41)),
        sections=[MapSection("A-A", (-20, -8), (20, -8)), MapSection("B-B", (8, -20), (8, 20))],
    )
    assert built == site
    assert built.to_json() == site.to_json()
    with veldor.run(built) as results:
        assert numpy.array_equal(results.map.settlement, site_results.map.settlement)


def test_a_list_map_round_trips_and_gives_a_settlement_per_point(site, site_results):
    listed = site.copy()
    # The grid's lowest node, node (12, 7) and its highest, given as plan points.
    grid = site_results.map
    nodes = [grid.minimum.point - 1, 12 + 7 * 41, grid.maximum.point - 1]
    listed.map = Map(points=numpy.column_stack((grid.x.flat[nodes], grid.y.flat[nodes])), start_layer=1)
    assert Problem.parse_json(listed.to_json()) == listed
    with veldor.run(listed) as results:
        found = results.map
    assert found.kind == "points" and found.distortion is None
    assert numpy.array_equal(found.settlement, grid.settlement.flat[nodes])
    assert (found.minimum.point, found.maximum.point) == (1, 3)
    assert found.maximum.settlement == grid.maximum.settlement
    without = site.copy()
    without.map = None
    with veldor.run(without) as results:
        assert results.map is None


def test_a_turned_grid_has_a_row_per_y_index_and_any_thread_count_gives_it(site):
    turned = site.copy()
    turned.map = Map(grid=MapGrid(origin=(-15.5, -12.25), spacing=(0.9, 1.1), counts=(37, 23), rotation=20))
    with veldor.run(turned, threads=1) as results:
        alone = results.map
    assert alone.settlement.shape == alone.x.shape == (23, 37)
    # Along a row the x index steps by 0.9 m turned 20 degrees: (0.9 cos 20, 0.9 sin 20)
    # = (0.845723, 0.307818) m by hand; up a column the y index by (-1.1 sin 20, 1.1 cos 20).
    assert alone.x[0, 1] - alone.x[0, 0] == pytest.approx(0.845723, abs=1e-5)
    assert alone.y[0, 1] - alone.y[0, 0] == pytest.approx(0.307818, abs=1e-5)
    assert alone.x[1, 0] - alone.x[0, 0] == pytest.approx(-0.376222, abs=1e-5)
    assert alone.y[1, 0] - alone.y[0, 0] == pytest.approx(1.033662, abs=1e-5)
    for threads in (2, 0):
        with veldor.run(turned, threads=threads) as results:
            assert numpy.array_equal(results.map.settlement, alone.settlement)
    with veldor.Analysis(turned, threads=3) as analysis, analysis.analyse() as results:
        assert numpy.array_equal(results.map.settlement, alone.settlement)
    with pytest.raises(ValueError, match="threads"):
        veldor.run(site, threads=-1)
    with pytest.raises(ValueError, match="threads"):
        veldor.Analysis(site, threads=-1)


BAD_MAPS = [
    # (the map, the key named, the status: 15 the library's checks, 0 the package's own)
    (lambda: Map(), "map", 0),
    (lambda: Map(grid=MapGrid((0, 0), (1, 1), (2, 2)), points=[(0, 0)]), "map", 0),
    (lambda: Map(grid=MapGrid((0, 0), (1, 1), (0, 3))), "grid/counts/0", 15),
    (lambda: Map(grid=MapGrid((0, 0), (1, 1), (2.5, 3))), "grid/counts/0", 0),
    (lambda: Map(grid=MapGrid((0, 0), (1, -1), (2, 3))), "grid/spacing/1", 15),
    (lambda: Map(grid=MapGrid((0, "1"), (1, 1), (2, 3))), "grid/origin/1", 0),
    (lambda: Map(points=[(0, 0), (1e39, 0)]), "points/1/0", 15),
    (lambda: Map(points=[(0, 0), (1, float("nan"))]), "points/1/1", 0),
    (lambda: Map(points=numpy.zeros((3, 3))), "points", 0),
    (lambda: Map(points=[]), "points", 15),
    (lambda: Map(points=[(0, 0)], start_layer=9), "start_layer", 15),
    (lambda: Map(points=[(0, 0)], sections=[MapSection("", (0, 0), (1, 1))]), "sections/0/id", 15),
    (lambda: Map(points=[(0, 0)], sections=[MapSection("X" * 17, (0, 0), (1, 1))]), "sections/0/id", 0),
]


@pytest.mark.parametrize("make, key, status", BAD_MAPS)
def test_a_bad_map_is_refused_naming_its_key(site, make, key, status):
    problem = site.copy()
    with pytest.raises(ProblemError) as refused:
        problem.map = make()
        problem.check()
    assert (refused.value.where, refused.value.field, refused.value.status) == ("map", key, status)
