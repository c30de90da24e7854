"""Runs through the library: results, errors, the classic files against the runner's."""

import datetime
import json
import math
import re
import subprocess
import sys
import threading
from pathlib import Path

import numpy
import pytest

import problems
import veldor
from veldor import EngineError, InputError, Problem

pytestmark = pytest.mark.usefixtures("engine")

MONTHS = [
    "January",
    "February",
    "March",
    "April",
    "May",
    "June",
    "July",
    "August",
    "September",
    "October",
    "November",
    "December",
]


def test_the_example_settles_as_the_hand_calculation(example_path):
    with veldor.run(example_path) as results:
        # 20 sublayers of 120 lb/ft3 soil: centres at 0.25 + 0.5 k ft carry 0.03 + 0.06 k ksf.
        assert len(results.sublayers) == 20
        for k, sublayer in enumerate(results.sublayers):
            assert sublayer.centre == 0.25 + 0.5 * k
            assert sublayer.overburden == pytest.approx(0.03 + 0.06 * k, rel=1e-5)
        # F0 of the deepest sublayer (1.17 ksf) between the pairs (0.8 %, 0.5) and (3 %, 2).
        f0 = 0.008 + (0.03 - 0.008) / math.log10(4.0) * math.log10(1.17 / 0.5)
        assert results.sublayers[-1].initial_strain == pytest.approx(f0, rel=1e-5)
        assert results.sublayers[0].initial_strain == 0.0  # 0.03 ksf lies below the first pair
        # Under the centre of a 10 ft square of 2 ksf: 2.000 ksf at the top, 0.696 at 9.75 ft.
        assert results.stress[0][0] == pytest.approx(2.0, abs=5e-4)
        assert results.stress[0][-1] == pytest.approx(0.696, abs=5e-4)
        assert results.totals == pytest.approx([2.282], abs=5e-4)
        assert results.totals[0] == pytest.approx(math.fsum(results.settlement[0]), rel=1e-6)
        assert results.units.settlement == "in" and results.warnings == []


def _boussinesq_centre_of_square(load, width, depth):
    """Stress increase beneath the centre of a uniformly loaded square: four corners of
    width/2 squares (Boussinesq; Newmark's corner formula)."""
    m = n = width / 2.0 / depth
    v1 = m * m + n * n + 1.0
    v2 = (m * n) ** 2
    corner = (
        2.0 * m * n * math.sqrt(v1) / (v1 + v2) * (v1 + 1.0) / v1
        + math.atan2(2.0 * m * n * math.sqrt(v1), v1 - v2)
    ) / (4.0 * math.pi)
    return 4.0 * corner * load


def test_the_results_are_float32_arrays_of_points_by_sublayers_or_depths(example_path):
    with veldor.run(example_path) as results:
        sublayers = len(results.sublayers)
        assert results.totals.dtype == numpy.float32 and results.totals.shape == (1,)
        assert results.totals.tolist() == [point.total for point in results.points]
        assert results.stress.shape == results.settlement.shape == (1, sublayers)
        assert results.as_arrays() == (results.totals, results.stress, results.settlement)
        # The depth points: the top and centre of each of the 20 sublayers of 0.5 ft, then
        # the bottom of the last, 0, 0.25, ..., 10 ft.
        assert results.depth_points.tolist() == [0.25 * k for k in range(41)]
        assert results.stress_increase.shape == (1, 41)
        # Beneath the centre: the whole 2 ksf at the surface, 0.672 ksf at the bottom, 10 ft.
        assert results.stress_increase[0, 0] == pytest.approx(2.0, abs=5e-4)
        assert results.stress_increase[0, -1] == pytest.approx(
            _boussinesq_centre_of_square(2.0, 10.0, 10.0), abs=5e-4
        )
        profile = results.profile(1)
        assert profile.dtype == numpy.float32 and profile.shape == (sublayers, 3)
        assert profile[:, 0].tolist() == [s.centre for s in results.sublayers]
        assert (profile[:, 1] == results.stress[0]).all() and (profile[:, 2] == results.settlement[0]).all()
    # The arrays outlive the run and cannot be changed behind the records' back.
    for name in ("totals", "stress", "settlement", "stress_increase", "depth_points"):
        with pytest.raises(ValueError, match="read-only"):
            getattr(results, name)[0] = 0.0
    totals = veldor.totals(example_path.read_text())
    assert totals.dtype == numpy.float32 and totals.tolist() == results.totals.tolist()


@pytest.mark.parametrize(
    "point, error", [(0, IndexError), (2, IndexError), (-1, IndexError), (1.0, TypeError), (True, TypeError)]
)
def test_a_profile_names_a_point_of_the_results(example_path, point, error):
    with veldor.run(example_path) as results:
        with pytest.raises(error, match="point"):
            results.profile(point)


@pytest.mark.parametrize(
    "status, text",
    [
        (0, "run completed"),
        (12, "loaded areas with a bad shape or off the layer boundaries"),
        (18, "the host cancelled the analysis"),
        # Outside the table, also where the low 32 bits would wrap to a status of the table.
        (2, "unknown status"),
        (21, "unknown status"),
        (-1, "unknown status"),
        (2**31, "unknown status"),
        (2**32, "unknown status"),
        (2**40, "unknown status"),
        (2**32 + 12, "unknown status"),
        (-(2**40), "unknown status"),
        (-(2**31), "unknown status"),
    ],
)
def test_every_value_outside_the_status_table_reads_as_unknown(status, text):
    assert veldor.status_text(status) == text


def test_a_status_must_be_a_whole_number():
    for value in (1.0, "0", None, True):
        with pytest.raises(TypeError, match="whole number"):
            veldor.status_text(value)


def test_meaningless_data_is_warned_of_and_kept_in_the_results(example_path):
    # The example settles 2.282 in; a thickness factor multiplies every sublayer's
    # compression, so a factor of -1 turns the settlement into -2.282 in.
    settled = Problem.read(example_path)
    upward = settled.copy()
    upward.layers[0].thickness_factor = -1.0
    with pytest.warns(veldor.DataWarning, match="layer 1, thickness factor -1: .*negative settlement") as caught:
        with veldor.run(upward) as results:
            assert results.totals == pytest.approx([-2.282], abs=5e-4)
            (finding,) = results.findings
    assert caught[0].message.finding == finding
    assert (finding.item, finding.field, finding.value) == ("layer 1", "THICKNESS FACTOR", "-1")
    assert upward.findings() == [finding] and veldor.check_data(upward.to_text()) == [finding]
    # A layer whose bottom lies above the surface yields no sublayer: nothing settles.
    raised = settled.copy()
    raised.layers[0].depth_to_bottom = -5.0
    with pytest.warns(veldor.DataWarning, match="layer 1, depth to bottom -5 ft: .*no 0.5 sublayer"):
        with veldor.analyse(raised) as results:
            assert results.totals.tolist() == [0.0] and results.error is None
    assert settled.findings() == []


def test_the_results_document_and_the_page_list_the_findings(tmp_path, example_path):
    # The example's layer with a thickness factor of -1: one finding (see the test above),
    # which the JSON document and the HTML page made through the library both hold.
    upward = Problem.read(example_path)
    upward.layers[0].thickness_factor = -1.0
    with pytest.warns(veldor.DataWarning):
        with veldor.run(upward) as results:
            (finding,) = results.findings
            results.write_json(tmp_path / "results.json")
            results.write_html(tmp_path / "page.html", input_name="upward.dat")
            page = results.html_text(input_name="upward.dat")
    document = json.loads((tmp_path / "results.json").read_text())
    assert document["format_version"] == 2
    assert document["findings"] == [
        {"item": "layer 1", "field": "THICKNESS FACTOR", "value": "-1", "message": finding.message}
    ]
    assert (tmp_path / "page.html").read_text(encoding="utf-8") == page
    assert "<b>Input:</b> upward.dat<" in page
    assert '<b><a href="#checks">Checks</a>:</b> 1<' in page
    assert '<td class="text">THICKNESS FACTOR</td>' in page


def test_range_warnings_arrive_as_objects():
    # Under a 5 ksf footing every one of the 6 sublayers ends above the curve's last
    # pressure, 1.0 ksf; the far point's pressures stay on the curve.
    with veldor.run(problems.two_points_with_warnings()) as results:
        warnings = results.warnings
        assert [(w.point, w.sublayer, w.curve, w.kind, w.limit) for w in warnings] == [
            (1, s, 1, "above", 1.0) for s in range(1, 7)
        ]
        for w in warnings:
            assert w.final_pressure == pytest.approx(
                results.sublayers[w.sublayer - 1].overburden + results.stress[0][w.sublayer - 1], rel=1e-6
            )
        assert results.messages_text().count("*********** WARNING *************") == 6


@pytest.mark.parametrize(
    "text, status, line, record, field",
    [
        ("T\nT\n1\n1 1 1 1\n1 2.O 120 1 1\n", 14, 5, "SOIL LAYER RECORD 1", 2),
        ("T\nT\n3\n", 15, 3, "UNIT SYSTEM RECORD", 1),
        ("T\nT\n1\n31 1 1 1\n", 15, 4, "COUNTS RECORD", 1),
        ("T\nT\n1\n1 1 0 0\n1 10 120\n2 1\n", 15, 6, "SOIL LAYER RECORD 1", 4),
        ("T\nT\n1\n1 1 0 0\n1 10 120 1 1\n1 2\nC\n0 1\n1 -2\n0\n1\n", 15, 9, "CURVE 1 PAIR RECORD 2", 2),
        ("T\nT\n1\n1 1 0 0\n1 10 120 1 1\n1 2\nC\n0 0\n1 2\n0\n1\n", 13, 0, "CURVE 1 PAIR RECORD 1", 2),
    ],
)
def test_engine_errors_carry_the_status_line_record_and_field(text, status, line, record, field):
    with pytest.raises(InputError) as caught:
        veldor.run(text)
    error = caught.value
    assert (error.status, error.line, error.record, error.field) == (status, line, record, field)
    assert error.message and error.message in error.text


def test_the_note_on_a_record_that_ran_on_stays_in_the_block():
    # The layer record lacks its thickness factor and takes the curve header's "1".
    text = "T\nT\n1\n1 1 0 0\n1 10 120 1\n1 2\nCLAY\n1 1\n2 10\n0\n1\n"
    with pytest.raises(InputError) as caught:
        veldor.run(text)
    error = caught.value
    assert (error.line, error.record) == (7, "CURVE HEADER RECORD 1")
    assert error.message == 'FOUND "CLAY", WHICH IS NOT AN INTEGER'
    assert "NOTE: SOIL LAYER RECORD 1, WHICH BEGINS ON LINE 5, RAN ON TO LINE 6" in error.text


def test_a_missing_input_file_is_an_engine_error(tmp_path):
    with pytest.raises(EngineError) as caught:
        veldor.run(tmp_path / "missing.dat")
    assert caught.value.status == 10


def test_the_trace_and_progress_callbacks(example_path):
    lines, steps = [], []
    with veldor.run(
        example_path, trace=lines.append, progress=lambda done, total: steps.append((done, total))
    ):
        pass
    assert lines[0] == "0 10" and lines[1] == "1 120 1 1"  # layer bottoms, then the layer
    assert steps[-1] == (1, 1)
    with pytest.raises(EngineError) as caught:
        veldor.run(example_path, progress=lambda done, total: False)
    assert caught.value.status == 18


def test_runs_on_several_threads_at_once_agree_with_one_at_a_time():
    cases = [problems.tank(), problems.two_points_with_warnings(), problems.tank(points=1)] * 4
    expected = [veldor.totals(case.to_text()).tolist() for case in cases]
    got = [None] * len(cases)

    def work(i):
        with veldor.run(cases[i]) as results:
            got[i] = results.totals.tolist()

    threads = [threading.Thread(target=work, args=(i,)) for i in range(len(cases))]
    for thread in threads:
        thread.start()
    for thread in threads:
        thread.join()
    assert got == expected


def test_json_and_csv_hold_the_results(tmp_path):
    with veldor.run(problems.two_points_with_warnings()) as results:
        document = json.loads(results.json_text())
        points = document["results"]["points"]
        assert [veldor.float32(p["total_settlement"]) for p in points] == results.totals.tolist()
        for name, array in (("sublayer_settlement", "settlement"), ("stress_increase", "stress_increase")):
            assert [[veldor.float32(v) for v in p[name]] for p in points] == getattr(results, array).tolist()
        depths = document["profile"]["depth_points"]
        assert [veldor.float32(d) for d in depths] == results.depth_points.tolist()
        assert len(document["results"]["warnings"]) == len(results.warnings)
        points_csv = results.csv_text("points")
        assert len(points_csv.strip().splitlines()) == 1 + len(results.points)
        with pytest.raises(ValueError, match="'time_settlements' or 'map', not 'point'"):
            results.csv_text("point")
        results.write_json(tmp_path / "results.json")
        results.write_csv(tmp_path)
    assert json.loads((tmp_path / "results.json").read_text()) == document
    assert (tmp_path / "points.csv").read_text() == points_csv


# ------------------------------------------------- the classic files, byte for byte


def _runner_files(runner: Path, directory: Path, text: str):
    """Run the problem through IVELDOR as a host does: names.dat in a folder of its own."""
    names = {role: directory / f"classic.{role}" for role in ("dat", "out", "plt", "msg")}
    names["dat"].write_bytes(text.encode("latin-1"))
    control = directory / "host"
    control.mkdir()
    (control / "names.dat").write_text(
        "PY-TEST 1.0\n\n\n'python'\n\nA. Tester\n"
        + "".join(f"{names[r]}\n" for r in ("dat", "out", "plt", "msg"))
    )
    finished = subprocess.run([str(runner), "--names-dir", str(control)], capture_output=True, check=False)
    return names, finished.returncode


def _time_of(report: bytes) -> datetime.datetime:
    """The date and time the classic report shows, so that the library's report can show
    the same."""
    match = re.search(rb"Date:  (\w+) (\d\d), +(\d+)     Time:  (\d\d):(\d\d):(\d\d)", report)
    month, day, year, hour, minute, second = match.groups()
    return datetime.datetime(
        int(year), MONTHS.index(month.decode()) + 1, int(day), int(hour), int(minute), int(second)
    )


CLASSIC_CASES = {
    # name: (input text, the status the run ends with)
    "example": (
        lambda: Path(__file__).resolve().parents[2].joinpath("examples", "square_footing.dat").read_text(),
        0,
    ),
    "warnings": (lambda: problems.two_points_with_warnings().to_text(), 0),
    "tank": (lambda: problems.tank().to_text(), 0),
    # A point at Y = -3.4e38 lies so far from every load that nothing reaches it: it settles 0.
    "every record": (lambda: problems.every_record().to_text(), 0),
    "unreadable": (lambda: "T\nT\n1\n1 1 1 1\n1 2.O 120 1 1\n", 14),
    "area checks": (
        lambda: problems.tank().to_text().replace("\n2 0 0 30 30 0 2.5 0\n", "\n4 0 0 30 30 0 2.5 3\n"),
        12,
    ),
    "zero pressure": (lambda: problems.tank().to_text().replace("\n0 0.05\n", "\n0 0\n", 1), 13),
}


@pytest.mark.parametrize("case", CLASSIC_CASES)
def test_the_classic_files_match_the_runners_byte_for_byte(runner, tmp_path, case):
    make_text, status = CLASSIC_CASES[case]
    text = make_text()
    names, runner_status = _runner_files(runner, tmp_path, text)
    assert runner_status == status
    report = names["out"].read_bytes()
    with veldor.analyse(text) as results:
        assert (results.error.status if results.error else 0) == status
        options = dict(
            version_label="PY-TEST 1.0",
            prepared_by="A. Tester",
            input_name=str(names["dat"]),
            output_name=str(names["out"]),
            plot_name=str(names["plt"]),
            time=_time_of(report),
        )
        assert results.report_text(**options).encode("latin-1") == report
        written = tmp_path / "library.out"
        results.write_report(written, **options)
        assert written.read_bytes() == report
        assert results.plot_text().encode("latin-1") == names["plt"].read_bytes()
        assert results.messages_text().encode("latin-1") == names["msg"].read_bytes()
        results.write_plot(tmp_path / "library.plt")
        results.write_messages(tmp_path / "library.msg")
    assert (tmp_path / "library.plt").read_bytes() == names["plt"].read_bytes()
    assert (tmp_path / "library.msg").read_bytes() == names["msg"].read_bytes()


# ------------------------------------------------------------------ finding the library


def _import_in(directory: Path, environment: dict) -> subprocess.CompletedProcess:
    return subprocess.run(
        [sys.executable, "-c", "import veldor; print(veldor.version())"],
        cwd=directory,
        env=environment,
        capture_output=True,
        text=True,
        check=False,
    )


def _package_copy(destination: Path) -> Path:
    import shutil

    source = Path(veldor.__file__).parent
    shutil.copytree(source, destination / "veldor", ignore=shutil.ignore_patterns("__pycache__"))
    return destination / "veldor"


def test_the_library_is_found_beside_the_package_and_in_an_installed_layout(tmp_path):
    import os
    import shutil

    library = Path(os.environ["VELDOR_LIBRARY"])
    environment = {k: v for k, v in os.environ.items() if k not in ("VELDOR_LIBRARY", "PYTHONPATH")}
    beside = _package_copy(tmp_path / "beside")
    shutil.copy(library, beside / library.name)
    assert _import_in(tmp_path / "beside", environment).stdout.strip() == veldor.version()
    # cmake --install: PREFIX/lib/libveldor.so and PREFIX/lib/python3/dist-packages/veldor
    site = tmp_path / "prefix" / "lib" / "python3" / "dist-packages"
    site.mkdir(parents=True)
    _package_copy(site)
    shutil.copy(library, tmp_path / "prefix" / "lib" / library.name)
    assert _import_in(site, environment).stdout.strip() == veldor.version()


def test_a_missing_library_names_where_it_looked(tmp_path):
    import os

    environment = dict(os.environ, VELDOR_LIBRARY=str(tmp_path / "nowhere" / "libveldor.so"))
    environment["PYTHONPATH"] = str(Path(veldor.__file__).parents[1])
    finished = _import_in(tmp_path, environment)
    assert finished.returncode != 0
    assert "LibraryNotFoundError" in finished.stderr and "nowhere" in finished.stderr
