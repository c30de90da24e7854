"""Plots render to PNG files."""

from pathlib import Path

import numpy
import pytest

import fake_engine
import problems
from veldor import Load, Problem
from veldor.study import AreaLoad, LayerUnitWeight, MonteCarlo, Normal, Parametric

REPOSITORY = Path(__file__).resolve().parents[2]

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


def test_a_plan_of_drawn_loads(tmp_path):
    problem = Problem.read_json(REPOSITORY / "examples" / "drawn_loads_site.json")
    problem.loads.append(Load.strip("RAIL", (0, 40), (10, 40), width=4.0, pressure=30.0))
    problem.loads.append(Load.polygon("TWO VERTICES", [(0, 0), (1, 1)], 10.0))  # refused: not drawn
    path = tmp_path / "plan.png"
    figure = plots.plan(problem, path=path)
    assert_png(path)
    # Six patches: five loads of the site with an area (the wall's line and the mast's point
    # have none) and the added rail; the two-vertex polygon is left out.
    assert len(figure.axes[0].patches) == 6


@pytest.mark.parametrize(
    "load, corners",
    [
        # The road: a 12 m crest and 2 x 2.5 m sides, 11 m either side of y = -20.
        (
            Load.embankment("ROAD", (0, -20), (40, -20), 12.0, side_slope=2.0, height=2.5, unit_weight=20.0),
            [(0, -9), (40, -9), (40, -31), (0, -31)],
        ),
        # A 4 m strip along y = x, 2 m either side: offsets of (-sqrt 2, sqrt 2).
        (
            Load.strip("S", (0, 0), (3, 3), width=4.0, pressure=30.0),
            [(-2**0.5, 2**0.5), (3 - 2**0.5, 3 + 2**0.5), (3 + 2**0.5, 3 - 2**0.5), (2**0.5, -(2**0.5))],
        ),
        (Load.strip("S", (1, 1), (1, 1), width=4.0, pressure=30.0), []),
    ],
    ids=["embankment", "strip", "one point"],
)
def test_a_band_covers_the_ground_out_to_its_edges(load, corners):
    found = numpy.array(plots._footprint(load)).reshape(-1, 2)
    assert found == pytest.approx(numpy.array(corners).reshape(-1, 2))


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


def tornado_study():
    return MonteCarlo(
        problems.tank(points=2),
        {LayerUnitWeight(1): Normal(110.0, 5.0), AreaLoad(1): Normal(2.5, 0.25)},
        runs=50,
        seed=3,
        run_function=fake_engine.load_and_weight,
    ).run()


def test_a_tornado_chart_puts_the_input_that_matters_most_on_top(tmp_path):
    figure = plots.tornado(tornado_study(), 2, path=tmp_path / "tornado.png")
    assert_png(tmp_path / "tornado.png")
    axes = figure.axes[0]
    bars = sorted(axes.patches, key=lambda bar: -bar.get_y())
    labels = {tick.get_position()[1]: tick.get_text() for tick in axes.get_yticklabels()}
    # Point 2 settles by 10 minus the load: the load's bar is on top and reaches left.
    assert labels[1] == "area 1 load" and bars[0].get_width() < 0
    assert abs(bars[1].get_width()) < abs(bars[0].get_width())


def test_a_plan_with_settlements_and_a_profile(engine, tmp_path):
    import veldor

    problem = problems.tank()
    with veldor.run(problem) as results:
        plots.plan(problem, results, path=tmp_path / "plan.png")
        plots.profile(results, 2, path=tmp_path / "profile.png")
    assert_png(tmp_path / "plan.png")
    assert_png(tmp_path / "profile.png")


def titles_outside_the_figure(figure) -> list[str]:
    """The titles of a figure (of its axes, and its own) that reach beyond its edges once drawn
    with the Agg backend."""
    figure.canvas.draw()
    renderer = figure.canvas.get_renderer()
    width, height = figure.canvas.get_width_height()
    titles = [axes.title for axes in figure.axes] + list(figure.texts)
    outside = []
    for title in titles:
        if not title.get_text():
            continue
        box = title.get_window_extent(renderer)
        if box.x0 < 0 or box.y0 < 0 or box.x1 > width or box.y1 > height:
            outside.append(title.get_text())
    return outside


def test_every_plot_keeps_its_title_inside_the_figure(engine):
    import veldor

    problem = problems.tank(points=2)
    # 68 of the widest capital: far wider than any of the figures at 12 points.
    problem.title = ("W" * 68, "")
    with veldor.run(problem) as results:
        figures = [plots.plan(problem), plots.plan(problem, results), plots.profile(results, 2)]
    study_results = Parametric(problem, {AreaLoad(1): [1.0, 2.0]}, run_function=fake_engine.load_echo).run()
    figures += [plots.study(study_results, 1, kind) for kind in ("histogram", "exceedance")]
    figures.append(plots.tornado(tornado_study(), 1))
    for figure in figures:
        assert titles_outside_the_figure(figure) == []
    # The whole title is still shown, only wrapped.
    assert figures[0].axes[0].title.get_text().replace("\n", "") == "W" * 68
