"""A map split into tasks of whole blocks of points, on threads and on a Dask cluster: the same
arrays as one local run, and a task that fails is reported rather than left out."""

import time
from pathlib import Path

import numpy
import pytest

import veldor
from veldor import EngineError, Map, MapGrid, Problem
from veldor.study import Dask, InProcess, run_map
from veldor.study import map_tasks

pytestmark = pytest.mark.usefixtures("engine")

SITE = Path(__file__).resolve().parents[2] / "examples" / "site_map.json"


@pytest.fixture(scope="module")
def turned_site():
    """The site under a turned grid of 37 x 23 nodes: 851 points, three whole blocks of 250
    and a last of 101, its neighbours judged against Bjerrum's 1/500."""
    problem = Problem.read_json(SITE)
    problem.map = Map(grid=MapGrid(origin=(-15.5, -12.25), spacing=(0.9, 1.1), counts=(37, 23), rotation=20))
    problem.distortion.limits.angular_distortion = "bjerrum_1963_cracking"
    return problem


@pytest.fixture(scope="module")
def local_map(turned_site):
    with veldor.run(turned_site) as results:
        return results.map


def assert_same_map(found, expected):
    assert found.kind == expected.kind
    for name in ("x", "y", "settlement"):
        assert numpy.array_equal(getattr(found, name), getattr(expected, name)), name
    assert (found.minimum, found.maximum) == (expected.minimum, expected.maximum)
    # The distortion the library makes from the gathered settlements is the local run's.
    assert found.distortion == expected.distortion


def test_a_dask_cluster_gives_the_local_map_exactly(turned_site, local_map):
    distributed = pytest.importorskip("distributed")
    with distributed.LocalCluster(
        n_workers=2, processes=True, threads_per_worker=1, dashboard_address=None
    ) as cluster, distributed.Client(cluster) as client:
        found = run_map(turned_site, Dask(client), points_per_task=250)
    assert_same_map(found, local_map)
    assert found.distortion.judgement.criterion == "bjerrum_1963_cracking"
    assert found.distortion.judgement.all.pairs == found.distortion.pairs_compared


def test_threads_and_any_task_size_give_the_local_map_exactly(turned_site, local_map):
    # 300 points a task round up to 500: two tasks, the second short.
    assert_same_map(run_map(turned_site, InProcess(threads=2), points_per_task=300), local_map)
    listed = turned_site.copy()
    listed.map = Map(points=numpy.column_stack((local_map.x.ravel(), local_map.y.ravel())))
    found = run_map(listed)
    assert found.kind == "points"
    assert numpy.array_equal(found.settlement, local_map.settlement.ravel())


ORIGINAL = map_tasks.analyse_chunk


def _fails_on_the_short_task(shared, chunk, cancelled):
    if len(chunk[0]) < map_tasks.BLOCK:
        raise RuntimeError("this worker lost its task")
    return ORIGINAL(shared, chunk, cancelled)


def _cancels_the_short_task(shared, chunk, cancelled):
    """As a user cancelling the task on the cluster while it runs."""
    if len(chunk[0]) < map_tasks.BLOCK:
        import distributed

        client = distributed.get_client()
        running = distributed.Future(distributed.get_worker().get_current_task(), client)
        client.cancel([running], force=True)
        time.sleep(0.5)
    return ORIGINAL(shared, chunk, cancelled)


def test_a_failed_task_is_reported_by_its_points(turned_site, monkeypatch):
    monkeypatch.setattr(map_tasks, "analyse_chunk", _fails_on_the_short_task)
    with pytest.raises(EngineError, match="map points 751 to 851 were not computed.*lost its task"):
        run_map(turned_site, InProcess(threads=2), points_per_task=250)


@pytest.mark.parametrize(
    "task, reason", [(_fails_on_the_short_task, "lost its task"), (_cancels_the_short_task, "CancelledError")]
)
def test_a_failed_or_cancelled_task_on_dask_is_reported_by_its_points(turned_site, monkeypatch, task, reason):
    distributed = pytest.importorskip("distributed")
    monkeypatch.setattr(map_tasks, "analyse_chunk", task)
    # Workers in this process, so that they run the changed task too.
    with distributed.LocalCluster(
        n_workers=2, processes=False, threads_per_worker=1, dashboard_address=None
    ) as cluster, distributed.Client(cluster) as client:
        with pytest.raises(EngineError, match=f"map points 751 to 851 were not computed.*{reason}"):
            run_map(turned_site, Dask(client), points_per_task=250)


def test_a_problem_without_a_map_or_with_a_bad_one_is_refused(turned_site):
    without = turned_site.copy()
    without.map = None
    with pytest.raises(ValueError, match="no map"):
        run_map(without)
    bad = turned_site.copy()
    bad.map = Map(grid=MapGrid((0, 0), (1, 1), (0, 3)))
    with pytest.raises(veldor.ProblemError) as refused:
        run_map(bad)
    assert refused.value.field == "grid/counts/0"
