"""Parametric and Monte Carlo studies: the rows, the statistics, the executors, the outputs."""

import csv
import io
import json
import math
import os
import random
import signal
import subprocess
import sys
import time
from pathlib import Path

import pytest

import fake_engine
import problems
import veldor
from veldor.study import (
    AreaLoad,
    CompressionIndex,
    CurveStrainFactor,
    Dask,
    InProcess,
    LayerUnitWeight,
    LogNormal,
    MonteCarlo,
    Normal,
    Parametric,
    PointPosition,
    ProcessPool,
    Progress,
    Uniform,
)
from veldor.study.inputs import Input


def load_study(loads, run_function=fake_engine.load_echo):
    return Parametric(problems.tank(points=2), {AreaLoad("TK"): loads}, run_function=run_function)


def test_a_grid_holds_every_combination_with_the_last_input_fastest():
    study = Parametric(problems.tank(), [(AreaLoad(1), [1.0, 2.0]), (PointPosition(2, "y"), [0.0, 5.0, 9.0])])
    assert study.rows == [(1.0, 0.0), (1.0, 5.0), (1.0, 9.0), (2.0, 0.0), (2.0, 5.0), (2.0, 9.0)]


def test_an_input_naming_no_record_is_refused_before_any_run():
    with pytest.raises(IndexError, match="layer 3"):
        Parametric(problems.tank(), {LayerUnitWeight(3): [100.0]})
    with pytest.raises(KeyError, match="XX"):
        Parametric(problems.tank(), {AreaLoad("XX"): [1.0]})


def test_statistics_per_point_and_for_a_pair_of_points():
    results = load_study([3.0, 1.0, 5.0, 2.0, 4.0]).run()
    first, second = results.summary(allowable=3.5)
    # Settlements 1 to 5: mean 3, sd sqrt(10 / 4), percentiles at positions 0.2, 2 and 3.8.
    s = first.statistics
    assert (s.runs, s.mean, s.p50, s.minimum, s.maximum) == (5, 3.0, 3.0, 1.0, 5.0)
    assert s.sd == pytest.approx(math.sqrt(2.5), rel=1e-12)
    assert (s.p5, s.p95) == (pytest.approx(1.2), pytest.approx(4.8))
    assert s.p_exceed == 0.4  # 4 and 5
    assert second.statistics.p_exceed == 1.0  # 5 to 9
    # Point 1 minus point 2 is 2 x load - 10: -8, -6, -4, -2, 0; two magnitudes above 5.
    differential = results.differential(1, 2, allowable=5.0).statistics
    assert (differential.mean, differential.minimum, differential.maximum) == (-4.0, -8.0, 0.0)
    assert differential.p_exceed == 0.4


def test_runs_that_stop_are_listed_and_left_out_of_the_statistics():
    results = load_study([1.0, 5.0, 3.0, 6.0], fake_engine.refuse_heavy_loads).run()
    assert [run for run, _ in results.failures] == [1, 3]
    assert "line 20" in results.failures[0][1] and "load above 4" in results.failures[0][1]
    assert results.totals[1] is None
    assert results.settlements(1) == [1.0, 3.0]
    numpy = pytest.importorskip("numpy")
    assert numpy.isnan(results.as_array()[[1, 3]]).all() and results.as_array()[2].tolist() == [3.0, 7.0]
    assert results.summary()[0].statistics.mean == 2.0


def test_monte_carlo_draws_every_sample_up_front_from_one_seeded_generator():
    distributions = {
        CurveStrainFactor(1): LogNormal(0.0, 0.3),
        AreaLoad(1): Normal(2.5, 0.25),
        PointPosition(1): Uniform(-1.0, 1.0),
    }
    study = MonteCarlo(problems.tank(), distributions, runs=50, seed=11)
    generator = random.Random(11)
    expected = [
        (generator.lognormvariate(0.0, 0.3), generator.normalvariate(2.5, 0.25), generator.uniform(-1.0, 1.0))
        for _ in range(50)
    ]
    assert study.rows == expected
    assert MonteCarlo(problems.tank(), distributions, runs=50, seed=11).rows == expected
    assert MonteCarlo(problems.tank(), distributions, runs=50, seed=12).rows != expected


def test_lognormal_from_mean_and_coefficient_of_variation():
    distribution = LogNormal.from_mean_cv(2.0, 0.5)
    mean = math.exp(distribution.mu + distribution.sigma**2 / 2)
    cv = math.sqrt(math.exp(distribution.sigma**2) - 1)
    assert (mean, cv) == (pytest.approx(2.0), pytest.approx(0.5))
    assert LogNormal.from_median(3.0, 0.2).mu == pytest.approx(math.log(3.0))


def test_summary_csv_and_json_carry_the_statistics():
    results = load_study([1.0, 2.0, 3.0, 4.0, 5.0]).run()
    rows = list(
        csv.DictReader(
            io.StringIO(results.summary_csv(allowable=3.5, pairs=[(1, 2)], differential_allowable=5.0))
        )
    )
    assert [row["point"] for row in rows] == ["1", "2", "1-2"]
    assert float(rows[0]["p95"]) == pytest.approx(4.8) and float(rows[0]["p_exceed"]) == 0.4
    assert float(rows[2]["mean"]) == -4.0 and float(rows[2]["p_exceed"]) == 0.4
    document = json.loads(results.to_json(allowable=3.5, pairs=[(1, 2)]))
    assert document["inputs"] == ["area TK load"]
    assert document["points"][1]["mean"] == 7.0
    assert document["differentials"][0]["point_a"] == 1
    assert document["runs"][4] == {"inputs": [5.0], "totals": [5.0, 5.0]}
    runs = list(csv.reader(io.StringIO(results.runs_csv())))
    assert runs[0] == ["run", "area TK load", "point 1", "point 2"]
    assert runs[3] == ["3", "3.0", "3.0", "7.0"]


def test_the_progress_bar_draws_only_on_a_terminal_or_when_asked():
    quiet = io.StringIO()
    with Progress(10, stream=quiet) as bar:
        bar.update(10)
    assert quiet.getvalue() == ""
    shown = io.StringIO()
    with Progress(4, enabled=True, stream=shown) as bar:
        bar.update(3)
        bar.update(1)
    assert shown.getvalue().startswith("\r[")
    assert "4/4 runs" in shown.getvalue() and shown.getvalue().endswith("\n")


# ------------------------------------------------------------------------ with the engine


def slope_tank():
    """The tank on soil whose curves are F-P slopes: settlements are linear in the load and
    in the slope."""
    problem = problems.tank()
    problem.curves[0].pairs, problem.curves[0].slope = [], -0.5
    problem.curves[1].pairs, problem.curves[1].slope = [], -0.1
    return problem


def test_the_inputs_reach_the_engine(engine):
    base = Parametric(slope_tank(), {AreaLoad("TK"): [1.0]}).run().totals[0]
    loads = Parametric(slope_tank(), {AreaLoad("TK"): [2.0, 4.0]}).run().totals
    assert loads[0] == pytest.approx([2 * t for t in base], rel=1e-5)
    assert loads[1] == pytest.approx([4 * t for t in base], rel=1e-5)
    factors = (
        Parametric(slope_tank(), {CurveStrainFactor(1): [0.0], CurveStrainFactor(2): [0.0]}).run().totals
    )
    assert factors == [(0.0, 0.0, 0.0)]
    unchanged = tuple(veldor.totals(slope_tank().to_text()))
    moved = Parametric(slope_tank(), {PointPosition(3, "y"): [5000.0]}).run().totals[0]
    assert moved[:2] == unchanged[:2] and moved[2] == pytest.approx(0.0, abs=1e-4)
    # Overburden does not enter an F-P slope's settlement.
    assert Parametric(slope_tank(), {LayerUnitWeight(1): [60.0]}).run().totals[0] == unchanged


class Whole(Input):
    """An input without ``set_in``: the study passes each run's changed copy of the problem
    into the analysis whole, which computes the stress increases again every run."""

    def __init__(self, study_input):
        self.study_input, self.name = study_input, study_input.name

    def apply(self, problem, value):
        self.study_input.apply(problem, value)


def described_tank():
    """The tank on soft clay given by its compression indices, lightly overconsolidated, with
    a water table 4 ft down."""
    problem = problems.tank()
    clay = problem.curves[0]
    clay.model, clay.preconsolidation = veldor.SoilModel.COMPRESSION_INDICES, veldor.Preconsolidation.OVERCONSOLIDATION_RATIO
    clay.compression_index, clay.recompression_index, clay.void_ratio = 0.4, 0.06, 1.3
    clay.overconsolidation_ratio = 1.3
    problem.groundwater, problem.water_table_depth = 1, 4.0
    problem.layers[0].saturated_unit_weight = 115.0
    return problem


@pytest.mark.parametrize(
    "problem, inputs",
    [
        (problems.tank(), {CurveStrainFactor(1): LogNormal.from_median(1.0, 0.3), LayerUnitWeight(1): Normal(110.0, 8.0)}),
        (described_tank(), {CompressionIndex(1): Normal(0.4, 0.08), LayerUnitWeight(2): Normal(125.0, 5.0)}),
    ],
    ids=["curve", "compression indices"],
)
def test_a_soil_study_keeping_the_stresses_equals_full_reruns(engine, problem, inputs):
    kept = MonteCarlo(problem, inputs, runs=40, seed=7).run()
    full = MonteCarlo(problem, {Whole(i): d for i, d in inputs.items()}, runs=40, seed=7).run()
    assert not kept.failures and len(set(kept.totals)) > 1
    assert kept.totals == full.totals  # float32 values compared exactly


class RowByRow(Whole):
    """An input that sets its value into the analysis itself but not as one cell: the study
    sets it row by row, between calls of the interpreter."""

    def set_in(self, analysis, problem, value):
        self.study_input.set_in(analysis, problem, value)


def test_rows_set_in_one_call_equal_rows_set_one_by_one(engine):
    # A negative index the engine refuses, values Python refuses, and good values between:
    # the same totals and the same failure texts as the rows set one by one.
    values = [0.3, -0.5, float("nan"), 0.45, 1e39, 0.35]
    inputs = {CompressionIndex(1): values, LayerUnitWeight(2): [125.0, 120.0]}
    in_calls = Parametric(described_tank(), inputs).run()
    one_by_one = Parametric(described_tank(), {RowByRow(i): v for i, v in inputs.items()}).run()
    assert len(in_calls.failures) == 6 and len(in_calls.totals) == 12  # six values by two weights
    assert in_calls.totals == one_by_one.totals
    assert in_calls.failures == one_by_one.failures
    # Strain factors on a tabulated curve and on a slope, one whose strains no float holds.
    # (12 % times 1e38 is beyond a float's 3.4e38.)
    tank = problems.tank()
    tank.curves[1].pairs, tank.curves[1].slope = [], -0.1
    factors = {CurveStrainFactor(1): [1.0, 1e38, 0.5], CurveStrainFactor(2): [1.25, 0.8]}
    in_calls = Parametric(tank, factors).run()
    one_by_one = Parametric(tank, {RowByRow(i): v for i, v in factors.items()}).run()
    assert len(in_calls.failures) == 2 and len(set(in_calls.totals)) == 5
    assert (in_calls.totals, in_calls.failures) == (one_by_one.totals, one_by_one.failures)


@pytest.fixture(scope="module")
def tank_study():
    return MonteCarlo(
        problems.tank(),
        {CurveStrainFactor(1): LogNormal.from_median(1.0, 0.25), AreaLoad("TK"): Normal(2.5, 0.2)},
        runs=240,
        seed=2026,
    )


@pytest.fixture(scope="module")
def tank_in_process(engine, tank_study):
    return tank_study.run(InProcess())


def test_a_study_of_meaningless_data_warns_once_when_it_is_made(engine):
    problem = problems.tank()
    problem.layers[1].thickness_factor = 0.0
    with pytest.warns(veldor.DataWarning, match="layer 2, thickness factor 0"):
        Parametric(problem, {AreaLoad("TK"): [1.0, 2.0]})


def test_threads_and_processes_give_the_in_process_numbers(tank_study, tank_in_process):
    assert tank_study.run(InProcess(threads=3), batch_size=7).totals == tank_in_process.totals
    assert tank_study.run(ProcessPool(2), batch_size=13).totals == tank_in_process.totals
    assert not tank_in_process.failures
    # The engine's float32 arrays arrive as Python floats, which JSON and CSV write exactly.
    first = tank_in_process.totals[0]
    assert all(type(total) is float for total in first)
    assert json.loads(tank_in_process.to_json())["runs"][0]["totals"] == list(first)
    means = [s.statistics.mean for s in tank_in_process.summary()]
    assert means[0] > means[1] > means[2] > 0.0  # a flexible tank settles most at its centre


def test_a_dask_cluster_gives_the_in_process_numbers(tank_study, tank_in_process):
    distributed = pytest.importorskip("distributed")
    with distributed.LocalCluster(
        n_workers=2, processes=True, threads_per_worker=1, dashboard_address=None
    ) as cluster, distributed.Client(cluster) as client:
        results = tank_study.run(Dask(client), batch_size=25)
    assert results.totals == tank_in_process.totals
    assert results.summary_csv(allowable=3.0, pairs=[(1, 3)]) == tank_in_process.summary_csv(
        allowable=3.0, pairs=[(1, 3)]
    )


# ------------------------------------------------------------- interrupts and dying workers

STUDY_SCRIPT = Path(__file__).resolve().parent / "interrupted_study.py"


@pytest.mark.skipif(not Path("/proc/self/stat").exists(), reason="needs process groups and /proc")
@pytest.mark.parametrize("kind", ["in-process", "threads", "processes", "dask"])
def test_ctrl_c_stops_a_study_on_every_executor_within_a_moment(kind, tmp_path):
    if kind == "dask":
        pytest.importorskip("distributed")
    started = tmp_path / "started"
    # A session of its own, so that the interrupt reaches the study and its workers as Ctrl-C
    # in a terminal reaches the whole foreground process group.
    study = subprocess.Popen(
        [sys.executable, str(STUDY_SCRIPT), kind],
        env={**os.environ, "VELDOR_TEST_STARTED": str(started)},
        stdout=subprocess.PIPE,
        stderr=subprocess.PIPE,
        start_new_session=True,
    )
    try:
        deadline = time.monotonic() + 60
        while not started.exists() and study.poll() is None and time.monotonic() < deadline:
            time.sleep(0.05)
        assert started.exists(), study.communicate()
        time.sleep(0.3)  # let every worker take up its batch
        interrupted = time.monotonic()
        os.killpg(study.pid, signal.SIGINT)
        _, err = study.communicate(timeout=30)
        took = time.monotonic() - interrupted
    finally:
        if study.poll() is None:
            os.killpg(study.pid, signal.SIGKILL)
    assert b"KeyboardInterrupt" in err, err.decode()
    # Uninterrupted, the study runs for 30 s (60 s in one thread).
    assert took < 3.0, f"{kind} took {took:.1f} s to stop"
    deadline = time.monotonic() + 3.0
    while living_processes_of_group(study.pid) and time.monotonic() < deadline:
        time.sleep(0.1)
    assert not living_processes_of_group(study.pid), "a worker outlived the study"


def living_processes_of_group(group: int) -> list[int]:
    """The processes of a process group that are not zombies (Linux /proc)."""
    living = []
    for entry in Path("/proc").iterdir():
        try:
            stat = (entry / "stat").read_text()
        except (OSError, ValueError):
            continue
        fields = stat[stat.rindex(")") + 2 :].split()  # state, parent, group, ...
        if int(fields[2]) == group and fields[0] != "Z":
            living.append(int(entry.name))
    return living


def test_a_killed_worker_keeps_what_the_pool_finished_and_reruns_its_sample_once(tmp_path, monkeypatch):
    monkeypatch.setenv("VELDOR_TEST_KILLED_ONCE", str(tmp_path / "killed"))
    loads = [1.0, 2.0, 3.0, 4.0, 5.0, 6.0, 7.0]
    results = load_study(loads, fake_engine.kill_worker_at_load_three).run(ProcessPool(2), batch_size=3)
    assert (tmp_path / "killed").exists()  # a worker died running load 3
    assert not results.failures
    assert results.totals == [(load, 10.0 - load) for load in loads]


def test_a_killed_dask_worker_has_its_batch_rerun_and_every_sample_counted_once(tmp_path, monkeypatch):
    distributed = pytest.importorskip("distributed")
    # The workers start after this and inherit it: the first worker to run load 3 dies.
    monkeypatch.setenv("VELDOR_TEST_KILLED_ONCE", str(tmp_path / "killed"))
    loads = [1.0, 2.0, 3.0, 4.0, 5.0, 6.0, 7.0]
    with distributed.LocalCluster(
        n_workers=2, processes=True, threads_per_worker=1, dashboard_address=None
    ) as cluster, distributed.Client(cluster) as client:
        results = load_study(loads, fake_engine.kill_worker_at_load_three).run(Dask(client), batch_size=3)
    assert (tmp_path / "killed").exists()  # a worker died running load 3
    assert not results.failures
    assert results.totals == [(load, 10.0 - load) for load in loads]


def test_a_sample_that_kills_every_worker_is_reported_by_its_index():
    loads = [1.0, 2.0, 3.0, 4.0, 5.0, 6.0, 7.0]
    results = load_study(loads, fake_engine.kill_worker_at_load_three).run(ProcessPool(2), batch_size=3)
    assert [run for run, _ in results.failures] == [2]
    assert "worker process" in results.failures[0][1] and "SIGKILL" in results.failures[0][1]
    assert results.totals == [None if load == 3.0 else (load, 10.0 - load) for load in loads]
