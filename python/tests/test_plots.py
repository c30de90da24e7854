"""Plots render to PNG files."""

import pytest

import fake_engine
import problems
from veldor.study import AreaLoad, Parametric

plots = pytest.importorskip("veldor.plots")

PNG_SIGNATURE = b"\x89PNG\r\n\x1a\n"


def assert_png(path):
    data = path.read_bytes()
    assert data.startswith(PNG_SIGNATURE) and len(data) > 1000


def test_a_plan_of_every_kind_of_load(tmp_path):
    problem = problems.tank()
    shapes = problems.every_record()
    problem.areas += shapes.areas  # a rotated rectangle and a circle
    problem.piles = shapes.piles
    path = tmp_path / "plan.png"
    plots.plan(problem, path=path)
    assert_png(path)


@pytest.mark.parametrize("kind", ["histogram", "exceedance"])
def test_a_study_per_point(tmp_path, kind):
    results = Parametric(
        problems.tank(points=2), {AreaLoad(1): [1.0, 2.0, 2.5, 3.0]}, run_function=fake_engine.load_echo
    ).run()
    path = tmp_path / f"{kind}.png"
    plots.study(results, 2, kind=kind, allowable=7.5, path=path)
    assert_png(path)


def test_a_study_plot_of_another_kind_is_refused():
    results = Parametric(
        problems.tank(points=2), {AreaLoad(1): [1.0]}, run_function=fake_engine.load_echo
    ).run()
    with pytest.raises(ValueError):
        plots.study(results, 1, kind="pie")


def test_a_plan_with_settlements_and_a_profile(engine, tmp_path):
    import veldor

    problem = problems.tank()
    with veldor.run(problem) as results:
        plots.plan(problem, results, path=tmp_path / "plan.png")
        plots.profile(results, 2, path=tmp_path / "profile.png")
    assert_png(tmp_path / "plan.png")
    assert_png(tmp_path / "profile.png")
