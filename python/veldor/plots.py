"""Plots with matplotlib (Agg backend): a plan of the loads and points, the profile beneath
a point, and a study's histogram or exceedance curve per point and its tornado chart.

Each function draws on a new figure, saves it to ``path`` when one is given (the format
follows the extension, e.g. .png or .svg) and returns the figure.
"""

from __future__ import annotations

import math
import textwrap

import matplotlib
import numpy

matplotlib.use("Agg")
import matplotlib.patches as patches  # noqa: E402
import matplotlib.pyplot as pyplot  # noqa: E402
from matplotlib.transforms import Affine2D  # noqa: E402

from .problem import Load, LoadKind, Problem, Shape  # noqa: E402

# The colour of each kind of drawn load in a plan.
_LOAD_COLOURS = {
    LoadKind.POLYGON: "tab:orange",
    LoadKind.FILL: "tab:olive",
    LoadKind.EXCAVATION: "tab:blue",
    LoadKind.STRIP: "tab:purple",
    LoadKind.EMBANKMENT: "tab:green",
}


def _finish(figure, path, title):
    """Lay the figure out with its ``title`` (a Text) inside it, and save it to ``path``."""
    figure.tight_layout()
    _fit_title(figure, title)
    if path is not None:
        figure.savefig(path)
    return figure


def _fit_title(figure, title) -> None:
    """Wrap a title that reaches beyond the figure's sides onto more lines until it fits."""
    renderer = figure.canvas.get_renderer()
    words = title.get_text().replace("\n", " ")
    width = len(words)
    while width > 8 and not title_inside(figure, title, renderer):
        width = max(8, int(width * 0.8))
        title.set_text(textwrap.fill(words, width))
        figure.tight_layout()


def title_inside(figure, title, renderer=None) -> bool:
    """Whether the drawn ``title`` lies wholly inside the figure."""
    box = title.get_window_extent(renderer or figure.canvas.get_renderer())
    return box.x0 >= 0 and box.y0 >= 0 and box.x1 <= figure.bbox.width and box.y1 <= figure.bbox.height


def _footprint(load: Load) -> list[tuple[float, float]]:
    """The ground a drawn load covers in plan: its outline, or for a strip or an embankment
    its band (an embankment's out to its toes) along its centreline between its two vertices,
    a finite embankment's reaching past them by its slopes; no corners for a point or a line
    load, nor for a load the library would refuse."""
    if load.kind in (LoadKind.POINT, LoadKind.LINE):
        return []
    if load.kind not in (LoadKind.STRIP, LoadKind.EMBANKMENT):
        return load.vertices if len(load.vertices) >= 3 else []
    if len(load.vertices) != 2:
        return []
    (x0, y0), (x1, y1) = load.vertices
    length = math.hypot(x1 - x0, y1 - y0)
    half = load.width / 2.0 + (load.side_slope * load.height if load.kind == LoadKind.EMBANKMENT else 0.0)
    if length == 0.0 or not half > 0.0:
        return []
    if load.kind == LoadKind.EMBANKMENT and load.finite:
        beyond = load.side_slope * load.height / length
        x0, y0, x1, y1 = x0 - (x1 - x0) * beyond, y0 - (y1 - y0) * beyond, x1 + (x1 - x0) * beyond, y1 + (y1 - y0) * beyond
    nx, ny = -(y1 - y0) / math.hypot(x1 - x0, y1 - y0) * half, (x1 - x0) / math.hypot(x1 - x0, y1 - y0) * half
    return [(x0 + nx, y0 + ny), (x1 + nx, y1 + ny), (x1 - nx, y1 - ny), (x0 - nx, y0 - ny)]


def plan(problem: Problem, results=None, path=None):
    """The plan: rectangles (rotated by their slope), circles, pile footprints (dashed), drawn
    loads (outlines, and the bands of strips and embankments between their two vertices) and
    settlement points, each point labelled with its number and, given ``results``, its
    total settlement."""
    figure, axes = pyplot.subplots(figsize=(6, 6))
    for area in problem.areas:
        if area.shape == Shape.CIRCLE:
            shape = patches.Circle((area.x, area.y), area.x_length / 2.0)
        else:
            shape = patches.Rectangle(
                (area.x - area.x_length / 2.0, area.y - area.y_length / 2.0), area.x_length, area.y_length
            )
            angle = math.degrees(math.atan(area.slope))
            shape.set_transform(Affine2D().rotate_deg_around(area.x, area.y, angle) + axes.transData)
        shape.set(facecolor="tab:orange", alpha=0.35, edgecolor="tab:orange")
        axes.add_patch(shape)
        axes.annotate(area.id, (area.x, area.y), ha="center", va="center", fontsize=8)
    for pile in problem.piles:
        footprint = patches.Rectangle(
            (pile.x - pile.x_length / 2.0, pile.y - pile.y_length / 2.0),
            pile.x_length,
            pile.y_length,
            fill=False,
            linestyle="--",
            edgecolor="tab:brown",
        )
        axes.add_patch(footprint)
    labelled = {}  # the labels at each place, so that loads on one outline stack theirs
    for load in problem.loads:
        corners = _footprint(load)
        if corners:
            colour = _LOAD_COLOURS.get(load.kind, "tab:gray")
            axes.add_patch(patches.Polygon(corners, facecolor=colour, alpha=0.3, edgecolor=colour))
            place = tuple(numpy.mean(corners, axis=0))
            below = labelled[place] = labelled.get(place, -1) + 1
            axes.annotate(
                load.id,
                place,
                textcoords="offset points",
                xytext=(0, -10 * below),
                ha="center",
                va="center",
                fontsize=8,
            )
    totals = results.totals if results is not None else [None] * len(problem.points)
    for point, total in zip(problem.points, totals):
        axes.plot(point.x, point.y, "k+")
        label = f"{point.number}" if total is None else f"{point.number}: {total:.3f}"
        axes.annotate(label, (point.x, point.y), textcoords="offset points", xytext=(4, 4), fontsize=8)
    axes.set_aspect("equal")
    axes.autoscale_view()
    axes.margins(0.1)
    unit = "ft" if problem.units == 1 else "m"
    axes.set_xlabel(f"X ({unit})")
    axes.set_ylabel(f"Y ({unit})")
    title = axes.set_title(problem.title[0] or "Plan")
    return _finish(figure, path, title)


def profile(results, point: int = 1, path=None):
    """Beneath the 1-based ``point``: the average stress increase with the overburden
    pressure, and the settlement accumulated from the bottom up, against depth."""
    rows = results.profile(point)
    depths = rows[:, 0]
    figure, (stress_axes, settlement_axes) = pyplot.subplots(1, 2, sharey=True, figsize=(8, 6))
    stress_axes.plot(rows[:, 1], depths, label="stress increase")
    stress_axes.plot([s.overburden for s in results.sublayers], depths, "--", label="overburden")
    stress_axes.set_xlabel(f"pressure ({results.units.pressure})")
    stress_axes.set_ylabel(f"depth ({results.units.length})")
    stress_axes.legend()
    settlement_axes.plot(numpy.cumsum(rows[::-1, 2], dtype=float)[::-1], depths)
    settlement_axes.set_xlabel(f"settlement of the soil below ({results.units.settlement})")
    stress_axes.invert_yaxis()
    title = figure.suptitle(f"Point {results.points[point - 1].number}: {results.title[0]}".rstrip(": "))
    return _finish(figure, path, title)


def study(
    results, point: int, kind: str = "histogram", allowable: float | None = None, path=None, bins: int = 30
):
    """A study's settlements of the point numbered ``point``: a histogram, or (``kind``
    "exceedance") the probability of exceeding each settlement. ``allowable`` is marked."""
    values = sorted(results.settlements(point))
    figure, axes = pyplot.subplots(figsize=(6, 4))
    if kind == "histogram":
        axes.hist(values, bins=bins)
        axes.set_ylabel("runs")
    elif kind == "exceedance":
        n = len(values)
        axes.step(values, [1.0 - (i + 1) / n for i in range(n)], where="post")
        axes.set_ylabel("probability of exceeding")
        axes.set_ylim(0.0, 1.0)
    else:
        raise ValueError(f"kind must be 'histogram' or 'exceedance', not {kind!r}")
    if allowable is not None:
        axes.axvline(allowable, color="tab:red", linestyle="--", label=f"allowable {allowable:g}")
        axes.legend()
    axes.set_xlabel("settlement")
    title = axes.set_title(f"Point {point}: {len(values)} runs")
    return _finish(figure, path, title)


def tornado(results, point: int, path=None):
    """A study's tornado chart of the point numbered ``point``: per input, largest first
    from the top, a bar of the settlement's swing as the input goes from its 10th to its
    90th percentile, labelled with its rank correlation with the settlement."""
    found = [s for s in results.sensitivity(point) if not math.isnan(s.correlation)]
    figure, axes = pyplot.subplots(figsize=(7, 1.5 + 0.5 * max(1, len(found))))
    places = list(range(len(found)))[::-1]
    swings = [s.swing for s in found]
    axes.barh(places, swings, color=["tab:red" if swing > 0 else "tab:blue" for swing in swings])
    axes.set_yticks(places, [s.input for s in found])
    for place, item in zip(places, found):
        axes.annotate(
            f"{item.correlation:+.2f}",
            (item.swing, place),
            textcoords="offset points",
            xytext=(4 if item.swing >= 0 else -4, 0),
            ha="left" if item.swing >= 0 else "right",
            va="center",
            fontsize=8,
        )
    axes.axvline(0.0, color="black", linewidth=0.8)
    axes.margins(x=0.2)
    axes.set_xlabel("change of settlement, input from its 10th to its 90th percentile")
    title = axes.set_title(f"Point {point}: sensitivity over {len(results.settlements(point))} runs")
    return _finish(figure, path, title)
