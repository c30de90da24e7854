"""Writes the HTML report of one problem with the runner, opens it in headless Chromium and
checks what a reader gets: the drawn elements, a plan whose labels never overlap and whose
view fits its content, no console error, no network request, a layout that fits a phone, a
PDF for print. Saves screenshots beside the page.

usage: check_report.py --runner VELDOR --problem FILE.dat --out DIR [--expect NAME=VALUE]...
                       [--max-bytes N]
       check_report.py --html FILE.html --out DIR [--expect NAME=VALUE]...

VALUE is a count, or +N for at least N. Exit status 77 when Chromium is missing."""

import argparse
import json
import os
import pathlib
import re
import subprocess
import sys
from xml.etree import ElementTree

from chromium_page import Chromium, find_chromium

SKIPPED = 77

# What each expectation counts on the page.
QUERIES = {
    "areas": ".plan-view g.area",
    "rectangles": ".plan-view g.area[data-shape='rectangle']",
    "circles": ".plan-view g.area[data-shape='circle']",
    "piles": ".plan-view g.pile",
    "points": ".plan-view g.point",
    "bands": ".plan-view path.band[d^='M']",
    "isolines": ".plan-view path.isoline",
    "profiles": "svg.profile-chart",
    "point_rows": "table.points-table tbody tr",
    "warning_rows": "table.warnings-table tbody tr",
    "finding_rows": "table.findings-table tbody tr",
    "not_analysed": "svg.profile-chart rect.not-analysed",
    "range_markers": "svg.profile-chart .range-marker[data-sublayer]",
    "stress_charts": "svg.stress-state-chart",
    "unloaded": "svg.stress-state-chart polygon.unloaded",
    "drawn_loads": ".plan-view g.drawn-load",
    "hatched": ".plan-view g.drawn-load[data-kind='excavation'] "
               ".drawn-outline[fill='url(#excavation-hatch)']",
    "toes": ".plan-view g.drawn-load[data-kind='embankment'] path.drawn-toe",
    "crests": ".plan-view g.drawn-load[data-kind='embankment'] path.drawn-crest",
    "drawn_rows": "table.drawn-loads-table tbody tr",
    "dug_depths": ".plan-view g.drawn-load[data-kind='excavation'] .area-load",
    "rigid_footings": ".plan-view g.rigid-footing",
    "contact_cells": ".plan-view g.rigid-footing polygon.contact-cell",
    "rigid_outlines": ".plan-view g.area .rigid-outline",
    "tilt_arrows": ".plan-view g.tilt-arrow",
    "pressure_values": ".plan-view .pressure-legend-label",
    "rigid_rows": "table.rigid-footings-table tbody tr",
    "time_charts": "svg.time-chart",
    "time_lines": "svg.time-chart g.time-point",
    "loading_spans": "svg.time-chart rect.stage.loading[data-start]",
    "unloading_spans": "svg.time-chart rect.stage.unloading[data-start]",
    "isochrones": "svg.isochrone-chart polyline.isochrone",
    "time_rows": "table.time-table tbody tr",
    "plate_charts": "svg.plate-chart",
    "plate_readings": "svg.plate-chart g.plate-readings circle.plate-reading",
    "plate_finals": "svg.plate-chart g.plate-final",
    "plate_fitted": "svg.plate-chart g.plate-fitted",
    "plate_rows": "table.plate-table tbody tr",
    "plate_not_made": "table.plate-table tbody tr.not-made",
    "plate_fit_rows": "table.plate-fit-table tbody tr",
    "map_bands": ".map-view path.map-band[d^='M']",
    "section_charts": "svg.section-chart",
    "section_lines": "svg.section-chart polyline.section-line",
    "worst_pairs": ".map-view g.worst-pair",
    "worst_labels": ".map-view g.worst-pair .worst-label",
}

PHONE_WIDTH = 390
LABELS = (".plan-view .point-label, .plan-view .point-total, .plan-view .area-label, "
          ".plan-view .isoline-label-ground")
MARKERS = ".plan-view g.point .point-marker"
OUTLINES = (".plan-view g.area .area-outline, .plan-view g.pile .pile-outline, "
            ".plan-view g.drawn-load .drawn-outline")
MARGIN = 0.10  # the largest empty margin beside the drawn content, of the plot's larger side

BOXES = """(selector => [...document.querySelectorAll(selector)].map(e => {
  const r = e.getBoundingClientRect();
  return [r.left, r.top, r.right, r.bottom];
}))"""


def write_report(runner, problem, out):
    html = out / (problem.stem + ".html")
    command = [runner, str(problem), "--html", str(html), "-o", str(out / (problem.stem + ".out")),
               "-p", str(out / (problem.stem + ".plt")), "-m", str(out / (problem.stem + ".msg")),
               "--json", str(out / (problem.stem + ".results.json"))]
    result = subprocess.run(command, capture_output=True, text=True, check=False)
    if result.returncode != 0 or not html.exists():
        sys.exit(f"runner failed ({result.returncode}): {' '.join(command)}\n{result.stderr}")
    return html


def plot_totals(plot_file):
    """Point number -> total settlement from the plot file of the classic run."""
    lines = plot_file.read_text().splitlines()
    totals = {}
    for k, line in enumerate(lines):
        if line.startswith("# ") and k + 1 < len(lines):
            values = lines[k + 1].split()
            totals[len(totals) + 1] = float(values[-1])
    return totals


def check_figures_are_well_formed(html, failures):
    """Every inline SVG figure parses as XML: a browser would forgive a broken one silently."""
    figures = re.findall(r"<svg\b.*?</svg>", html.read_text(encoding="utf-8"), re.DOTALL)
    for number, figure in enumerate(figures, 1):
        try:
            ElementTree.fromstring(figure)
        except ElementTree.ParseError as error:
            failures.append(f"figure {number} is not well-formed: {error}")


def check_expectations(browser, expectations, failures):
    for expectation in expectations:
        name, _, wanted = expectation.partition("=")
        if name not in QUERIES:
            sys.exit(f"unknown expectation {name}")
        count = browser.evaluate(f"document.querySelectorAll({QUERIES[name]!r}).length")
        at_least = wanted.startswith("+")
        target = int(wanted.lstrip("+"))
        if (count < target) if at_least else (count != target):
            failures.append(f"{name}: {count} on the page, expected {wanted}")


def check_quiet_load(browser, page_url, failures):
    for event in browser.events:
        method = event.get("method")
        params = event.get("params", {})
        if method == "Runtime.exceptionThrown":
            failures.append(f"script exception: {params['exceptionDetails'].get('text')}")
        elif method == "Runtime.consoleAPICalled" and params.get("type") in ("error", "warning"):
            failures.append(f"console {params['type']}: {params.get('args')}")
        elif method == "Log.entryAdded" and params["entry"].get("level") == "error":
            failures.append(f"browser error: {params['entry'].get('text')}")
        elif method == "Network.requestWillBeSent":
            url = params["request"]["url"]
            if url != page_url:
                failures.append(f"network request: {url}")


def check_titles(browser, problem, failures):
    """The two title lines of the input (68 columns each), special characters included."""
    if problem.suffix == ".json":
        lines = json.loads(problem.read_text())["title"]
    else:
        lines = problem.read_text().splitlines()[:2]
    wanted = [line[:68].strip() for line in lines]
    shown = browser.evaluate("document.querySelector('.titles').textContent").split("\n")
    if [line.strip() for line in shown] != wanted:
        failures.append(f"titles: page shows {shown}, input has {wanted}")


def check_drawn_loads(browser, problem, failures):
    """Every drawn load of a JSON problem is on the plan once, by its id and kind, its hatch
    pattern defined where an excavation uses it, and every drawn shape lies in the plot (a
    strip or an embankment is cut to it)."""
    loads = json.loads(problem.read_text()).get("loads", [])
    shown = browser.evaluate(
        "[...document.querySelectorAll('.plan-view g.drawn-load')].map("
        "g => [g.dataset.id, g.dataset.kind])")
    wanted = [[load["id"].strip(), load["kind"]] for load in loads]
    if shown != wanted:
        failures.append(f"drawn loads: plan shows {shown}, input has {wanted}")
    patterns = browser.evaluate(
        "[...new Set([...document.querySelectorAll('.plan-view [fill^=\"url(#\"]')].map("
        "e => e.getAttribute('fill').slice(5, -1)))].filter(id => !document.getElementById(id))")
    if patterns:
        failures.append(f"fill patterns used but not defined: {patterns}")
    frame = boxes(browser, ".plan-view rect.frame")[0]
    parts = ".plan-view g.drawn-load polygon, .plan-view g.drawn-load path"
    for k, b in enumerate(boxes(browser, parts)):
        if b[0] < frame[0] - 2 or b[1] < frame[1] - 2 or b[2] > frame[2] + 2 or b[3] > frame[3] + 2:
            failures.append(f"drawn shape {k + 1} at {b} leaves the plot {frame}")


def check_point_table(browser, plot_file, failures):
    """Totals equal those of the classic run's plot file, largest first and marked."""
    totals = plot_totals(plot_file)
    rows = browser.evaluate(
        "[...document.querySelectorAll('table.points-table tbody tr')].map("
        "r => [...r.cells].map(c => c.firstChild.textContent))")
    shown = [float(re.sub(r"[^0-9.eE+-]", "", row[3])) for row in rows]
    if shown != sorted(shown, reverse=True):
        failures.append(f"points are not in order of total settlement: {shown}")
    marked = browser.evaluate(
        "[...document.querySelectorAll('table.points-table tbody tr')].map("
        "r => r.classList.contains('largest'))")
    if rows and marked != [True] + [False] * (len(rows) - 1):
        failures.append(f"the largest is not marked alone on the first row: {marked}")
    for row in rows:
        position = browser.evaluate(
            f"[...document.querySelectorAll('.plan-view g.point')].findIndex("
            f"g => g.dataset.number === {row[0]!r}) + 1")
        total = float(re.sub(r"[^0-9.eE+-]", "", row[3]))
        if position not in totals or abs(totals[position] - total) > 0.0005 + 1e-6 * abs(total):
            failures.append(f"point {row[0]}: table shows {row[3]}, plot file {totals.get(position)}")


def check_rigid_footings(browser, failures):
    """Each rigid footing's row in the table gives the least and largest of its cells' hover
    pressures, between which lies its mean; the legend runs from the least of all footings to
    the largest; a tilt arrow's head lies on the side of the footing's centre that the table's
    tilts say it settles more toward."""
    rows = browser.evaluate(
        "[...document.querySelectorAll('table.rigid-footings-table tbody tr')].map("
        "r => [...r.cells].map(c => c.textContent))")
    if not rows:
        return
    legend = browser.evaluate(
        "[...document.querySelectorAll('.plan-view .pressure-legend-label')].map("
        "e => e.textContent)")
    for row in rows:
        footing_id, least, mean, largest = row[0], float(row[6]), float(row[7]), float(row[8])
        by_id = f"[data-id={json.dumps(footing_id)}]"
        cells = browser.evaluate(
            f"[...document.querySelectorAll("
            f"{json.dumps(f'.plan-view g.rigid-footing{by_id} polygon.contact-cell > title')})]"
            f".map(t => t.textContent)")
        pressures = [float(re.search(r"(-?[0-9.]+) ", text).group(1)) for text in cells]
        if not pressures or min(pressures) != least or max(pressures) != largest:
            failures.append(f"footing {footing_id}: table gives {least} to {largest}, cells "
                            f"{min(pressures, default=None)} to {max(pressures, default=None)}")
        if not least <= mean <= largest:
            failures.append(f"footing {footing_id}: mean {mean} outside {least} to {largest}")
        tilt_x, tilt_y = float(row[3]), float(row[4])
        head = boxes(browser, f".plan-view g.tilt-arrow{by_id} .tilt-arrow-head")
        if row[5] == "none":
            if head:
                failures.append(f"footing {footing_id}: an arrow, but no tilt")
            continue
        outline = boxes(browser, f".plan-view g.area{by_id} .area-outline")
        if not head or not outline:
            failures.append(f"footing {footing_id}: tilts {row[5]} but has no arrow")
            continue
        dx = (head[0][0] + head[0][2] - outline[0][0] - outline[0][2]) / 2
        dy = -(head[0][1] + head[0][3] - outline[0][1] - outline[0][3]) / 2
        if dx * tilt_x + dy * tilt_y <= 0:
            failures.append(f"footing {footing_id}: arrow points ({dx:.1f}, {dy:.1f}), "
                            f"tilts ({tilt_x}, {tilt_y})")
    lows = [float(row[6]) for row in rows]
    highs = [float(row[8]) for row in rows]
    if not legend or float(legend[0]) != min(lows) or float(legend[-1]) != max(highs):
        failures.append(f"pressure legend {legend}, table from {min(lows)} to {max(highs)}")


def three_figures(value):
    """A time as the page writes it: to three significant figures."""
    return float(f"{value:.3g}")


def check_time(browser, problem, results_file, failures):
    """For a problem that asks for time: one settlement chart shown at a time, the other a
    click away; the chart's legend and the table give the settlements of the results document
    at its times, the largest first in the legend; the times to the
    degrees asked are the document's ("never" where it has none); the isochrones' legend names
    the times asked, each drawn inside its plot."""
    asked = json.loads(problem.read_text()).get("time")
    if not asked:
        return
    time = json.loads(results_file.read_text())["results"]["time"]
    points = time["points"]
    last = [p["settlement"][-1] for p in points]
    shown = "[...document.querySelectorAll('svg.time-chart')].filter(e => e.checkVisibility())"
    charts = browser.evaluate(f"{shown}.map(e => e.dataset.axis)")
    if len(charts) != 1:
        failures.append(f"time charts shown: {charts}, expected one")
    elif browser.evaluate("document.getElementById('time-axis-linear') !== null"):
        browser.evaluate("document.getElementById('time-axis-linear').click()")
        switched = browser.evaluate(f"{shown}.map(e => e.dataset.axis)")
        browser.evaluate("document.getElementById('time-axis-log').click()")
        if charts != ["log"] or switched != ["linear"]:
            failures.append(f"time axis choice shows {charts}, then {switched}")
    legend = browser.evaluate(
        "[...document.querySelector('svg.time-chart').querySelectorAll('.time-legend-value')]"
        ".map(e => e.textContent)")
    values = [float(entry.split(": ")[1]) for entry in legend]
    named = sorted(round(v, 3) for v in last) if len(last) <= 8 else [round(max(last), 3)]
    if not values or values[0] != round(max(last), 3) or sorted(values) != named:
        failures.append(f"time legend {legend}, the document's last settlements {last}")
    header = browser.evaluate(
        "[...document.querySelectorAll('table.time-table thead tr:nth-child(2) th')]"
        ".map(e => e.textContent)")
    rows = browser.evaluate(
        "[...document.querySelectorAll('table.time-table tbody tr')].map("
        "r => [...r.cells].map(c => c.textContent))")
    degrees = asked.get("degrees", [])
    columns = header[:len(header) - len(degrees)]
    if len(rows) != len(points):
        failures.append(f"time table has {len(rows)} rows for {len(points)} points")
    for row, point in zip(rows, points):
        by_time = {three_figures(t): s for t, s in zip(time["times"], point["settlement"])}
        for column, text in zip(columns, row[2:]):
            wanted = by_time.get(float(column))
            if wanted is None or float(text) != round(wanted, 3):
                failures.append(f"point {row[0]} at {column}: table {text}, document {wanted}")
        for text, wanted in zip(row[len(row) - len(degrees):], point["time_to_degree"]):
            if (text == "never") != (wanted is None) or \
                    (wanted is not None and float(text) != three_figures(wanted)):
                failures.append(f"point {row[0]}: time to a degree {text}, document {wanted}")
    names = browser.evaluate(
        "[...document.querySelectorAll('svg.isochrone-chart .isochrone-legend-value')]"
        ".map(e => e.textContent)")
    if [float(n) for n in names] != [three_figures(t) for t in asked.get("isochrone_times", [])]:
        failures.append(f"isochrone legend {names}, asked {asked.get('isochrone_times')}")
    frame = boxes(browser, "svg.isochrone-chart rect.frame")
    for k, b in enumerate(boxes(browser, "svg.isochrone-chart polyline.isochrone")):
        f = frame[0] if frame else None
        if not f or b[0] < f[0] - 2 or b[1] < f[1] - 2 or b[2] > f[2] + 2 or b[3] > f[3] + 2 \
                or b[3] - b[1] < 10:
            failures.append(f"isochrone {k + 1} at {b} is not drawn inside its plot {f}")


def check_plates(browser, results_file, failures):
    """For each settlement plate: one chart shown at a time, the other a click away; its
    legend gives the results document's last reading, the model and the fitted model there,
    and Asaoka's and the hyperbolic final settlements; its readings drawn inside its plot."""
    time = json.loads(results_file.read_text())["results"].get("time") or {}
    plates = time.get("plates", [])
    for k, plate in enumerate(plates, 1):
        chart = f"svg.plate-chart[data-plate='{k}']"
        shown = f"[...document.querySelectorAll({chart!r})].filter(e => e.checkVisibility())"
        axes = browser.evaluate(f"{shown}.map(e => e.dataset.axis)")
        if len(axes) != 1:
            failures.append(f"plate {k}: charts shown {axes}, expected one")
            continue
        linear = f"plate-{k}-axis-linear"
        if browser.evaluate(f"document.getElementById({linear!r}) !== null"):
            browser.evaluate(f"document.getElementById({linear!r}).click()")
            switched = browser.evaluate(f"{shown}.map(e => e.dataset.axis)")
            browser.evaluate(f"document.getElementById('plate-{k}-axis-log').click()")
            if axes != ["log"] or switched != ["linear"]:
                failures.append(f"plate {k}: axis choice shows {axes}, then {switched}")
        legend = dict(browser.evaluate(
            f"[...{shown}[0].querySelectorAll('.plate-legend-value')]"
            ".map(e => [e.dataset.series, e.textContent])"))
        last = plate["readings"][-1][1]
        wanted = {"reading": last, "model": plate["model_settlement"][-1]}
        fit = plate.get("fit", {})
        if fit.get("made"):
            wanted["fitted"] = last - fit["residuals"][-1]
        for method in ("asaoka", "hyperbolic"):
            if plate[method]["made"]:
                wanted[method] = plate[method]["final_settlement"]
        got = {series: float(text.split(": ")[1]) for series, text in legend.items()}
        if got != {series: round(value, 3) for series, value in wanted.items()}:
            failures.append(f"plate {k}: legend {legend}, the document's {wanted}")
        frame = boxes(browser, f"{chart}[data-axis='{axes[0]}'] rect.frame")[0]
        for b in boxes(browser, f"{chart}[data-axis='{axes[0]}'] g.plate-readings circle"):
            if b[0] < frame[0] - 4 or b[1] < frame[1] - 4 or b[2] > frame[2] + 4 or b[3] > frame[3] + 4:
                failures.append(f"plate {k}: a reading at {b} lies outside its plot {frame}")


def check_map(browser, failures):
    """The map's legend names the levels of its bands, from the highest down, and every band is
    drawn inside the map's plot."""
    if not browser.evaluate("document.querySelector('.map-view') !== null"):
        return
    legend = browser.evaluate(
        "[...document.querySelectorAll('.map-view .map-legend-label')].map(e => e.textContent)")
    bands = browser.evaluate("""[...document.querySelectorAll('.map-view path.map-band')]
        .map(e => [Number(e.dataset.lower), Number(e.dataset.upper)])""")
    levels = sorted({value for band in bands for value in band}, reverse=True)
    if [float(text) for text in legend] != levels:
        failures.append(f"the map's legend says {legend}, its bands lie between {levels}")
    frame = boxes(browser, ".map-view rect.frame")[0]
    for k, band in enumerate(boxes(browser, ".map-view path.map-band")):
        if band[0] < frame[0] - 1 or band[1] < frame[1] - 1 or \
                band[2] > frame[2] + 1 or band[3] > frame[3] + 1:
            failures.append(f"map band {k + 1} at {band} leaves the plot {frame}")


def boxes(browser, selector):
    return browser.evaluate(f"{BOXES}({selector!r})")


def check_plan_geometry(browser, failures):
    """From the drawn geometry: no two plan labels overlap and each lies in the plot; every
    load outline and point marker lies in the plot, with no more than a modest margin empty
    on any side; a marker is smaller than the smallest load."""
    frame = boxes(browser, ".plan-view rect.frame")[0]
    labels = boxes(browser, LABELS)
    slack = 0.5  # pixels, for rounding of the coordinates
    for k, a in enumerate(labels):
        if a[0] < frame[0] - slack or a[1] < frame[1] - slack or \
                a[2] > frame[2] + slack or a[3] > frame[3] + slack:
            failures.append(f"label {k + 1} at {a} leaves the plot {frame}")
        for b in labels[k + 1:]:
            if min(a[2], b[2]) - max(a[0], b[0]) > slack and \
                    min(a[3], b[3]) - max(a[1], b[1]) > slack:
                failures.append(f"labels overlap: {a} and {b}")
    markers = boxes(browser, MARKERS)
    outlines = boxes(browser, OUTLINES)
    content = markers + outlines
    if not content:
        return
    left, top = min(b[0] for b in content), min(b[1] for b in content)
    right, bottom = max(b[2] for b in content), max(b[3] for b in content)
    side = max(frame[2] - frame[0], frame[3] - frame[1])
    gaps = {"left": left - frame[0], "top": top - frame[1],
            "right": frame[2] - right, "bottom": frame[3] - bottom}
    for name, gap in gaps.items():
        if gap < -slack - 2:  # the outline's stroke may reach past the frame's line
            failures.append(f"the drawing leaves the plot on the {name} by {-gap:.1f} px")
        elif gap > MARGIN * side:
            failures.append(f"{gap:.0f} px empty on the {name}, more than {MARGIN:.0%} of {side:.0f}")
    if markers and outlines:
        marker = max(max(b[2] - b[0], b[3] - b[1]) for b in markers)
        smallest = min(min(b[2] - b[0], b[3] - b[1]) for b in outlines)
        if marker >= smallest:
            failures.append(f"a point marker ({marker:.1f} px) hides the smallest load "
                            f"({smallest:.1f} px)")


def check_hover_titles(browser, failures):
    """Every point and load in the plan names itself in its hover title, with its values."""
    missing = browser.evaluate("""[
      ...[...document.querySelectorAll('.plan-view g.point')].filter(g =>
          !/^Point \\S+ at \\(.+\\) .*: total settlement -?[0-9.]+ /.test(
              g.querySelector(':scope > title')?.textContent ?? '')).map(g => g.dataset.number),
      ...[...document.querySelectorAll('.plan-view g.area')].filter(g =>
          !/^Area .*: (circle|rectangle) at \\(.+\\), .* load .* at depth /.test(
              g.querySelector(':scope > title')?.textContent ?? '')).map(g => g.dataset.id),
      ...[...document.querySelectorAll('.plan-view g.drawn-load')].filter(g =>
          !(g.querySelector(':scope > title')?.textContent ?? '').startsWith(
              `Drawn load ${g.dataset.id}: ${g.dataset.kind}, `)).map(g => g.dataset.id)]""")
    if missing:
        failures.append(f"no full hover title on {missing[:10]}")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--runner")
    parser.add_argument("--problem", type=pathlib.Path)
    parser.add_argument("--html", type=pathlib.Path)
    parser.add_argument("--out", type=pathlib.Path, required=True)
    parser.add_argument("--expect", action="append", default=[])
    parser.add_argument("--width", type=int, default=1000)
    parser.add_argument("--max-bytes", type=int, help="the largest page size allowed")
    args = parser.parse_args()

    executable = find_chromium()
    if executable is None:
        print("Chromium is not installed: browser check skipped")
        return 1 if os.environ.get("VELDOR_REQUIRE_BROWSER") else SKIPPED
    args.out.mkdir(parents=True, exist_ok=True)
    html = args.html or write_report(args.runner, args.problem, args.out)
    page_url = html.resolve().as_uri()

    failures = []
    size = html.stat().st_size
    if args.max_bytes and size > args.max_bytes:
        failures.append(f"the page is {size} bytes, more than {args.max_bytes}")
    check_figures_are_well_formed(html, failures)
    browser = Chromium(executable)
    try:
        browser.resize(args.width, 900)
        browser.open(page_url)
        check_quiet_load(browser, page_url, failures)
        check_expectations(browser, args.expect, failures)
        check_plan_geometry(browser, failures)
        check_hover_titles(browser, failures)
        check_rigid_footings(browser, failures)
        check_map(browser, failures)
        if args.problem:
            check_titles(browser, args.problem, failures)
            if args.problem.suffix == ".json":
                check_drawn_loads(browser, args.problem, failures)
            check_point_table(browser, args.out / (args.problem.stem + ".plt"), failures)
            if args.problem.suffix == ".json":
                results = args.out / (args.problem.stem + ".results.json")
                check_time(browser, args.problem, results, failures)
                check_plates(browser, results, failures)
        browser.screenshot(str(args.out / (html.stem + ".png")), args.width)

        browser.resize(PHONE_WIDTH, 800, mobile=True)
        overflow = browser.evaluate("document.documentElement.scrollWidth")
        if overflow > PHONE_WIDTH:
            failures.append(f"on a phone the page is {overflow} px wide, wider than {PHONE_WIDTH}")
        browser.screenshot(str(args.out / (html.stem + "-phone.png")), PHONE_WIDTH)

        if not browser.pdf().startswith(b"%PDF"):
            failures.append("printing gave no PDF")
    finally:
        browser.close()

    for failure in failures:
        print("FAILED:", failure)
    print(f"{html.name}: {len(args.expect)} counts checked, {len(failures)} failures")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
