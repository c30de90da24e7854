"""Writing the results: only regular files and new names, never the input, with the engine's
file-check line as the error."""

import os
import stat
import sys

import pytest

import veldor
from veldor import EngineError
from veldor.statuses import STATUS_FILES_NOT_SET_UP

pytestmark = [
    pytest.mark.usefixtures("engine"),
    pytest.mark.skipif(sys.platform == "win32", reason="pipes, devices and links by name need POSIX"),
]


def _special_files(tmp_path):
    """A pipe, a link to nothing, a folder and, as root, a copy of /dev/full, with the reason
    each is refused for."""
    os.mkfifo(tmp_path / "pipe")
    os.symlink(tmp_path / "nowhere", tmp_path / "dangling")
    (tmp_path / "folder").mkdir()
    files = {
        "pipe": "IT IS A PIPE, NOT A REGULAR FILE",
        "dangling": "IT IS A SYMBOLIC LINK TO A FILE THAT DOES NOT EXIST",
        "folder": "IT IS A DIRECTORY",
    }
    if os.geteuid() == 0:
        os.mknod(tmp_path / "full", stat.S_IFCHR | 0o666, os.makedev(1, 7))
        files["full"] = "IT IS A DEVICE, NOT A REGULAR FILE"
    return files


@pytest.mark.parametrize(
    "writer", ["write_json", "write_plot", "write_messages", "write_report", "write_html"]
)
def test_a_name_that_is_no_regular_file_is_refused_and_left_as_it_was(tmp_path, example_path, writer):
    files = _special_files(tmp_path)
    kinds = {name: os.lstat(tmp_path / name).st_mode for name in files}
    role = {
        "write_json": "JSON FILE",
        "write_plot": "PLOT FILE",
        "write_messages": "MESSAGE FILE",
        "write_report": "REPORT FILE",
        "write_html": "HTML FILE",
    }[writer]
    with veldor.run(example_path) as results:
        for name, reason in files.items():
            path = tmp_path / name
            with pytest.raises(EngineError) as refused:
                getattr(results, writer)(path)
            assert refused.value.status == STATUS_FILES_NOT_SET_UP
            assert refused.value.message == f"THE {role} {path} CANNOT BE OPENED: {reason}"
            assert refused.value.found == str(path)
            assert os.lstat(path).st_mode == kinds[name]
    assert sorted(os.listdir(tmp_path)) == sorted(files)  # nothing written beside them


def test_a_link_to_a_regular_file_stands_for_that_file(tmp_path, example_path):
    target = tmp_path / "kept.json"
    target.write_text("earlier\n")
    link = tmp_path / "results.json"
    os.symlink(target, link)
    with veldor.run(example_path) as results:
        results.write_json(link)
        assert target.read_text() == results.json_text()
    assert os.path.islink(link)


def test_the_input_read_is_never_written_over(tmp_path, example_path):
    problem = tmp_path / "problem.dat"
    problem.write_bytes(example_path.read_bytes())
    with veldor.run(problem) as results:
        with pytest.raises(EngineError) as refused:
            results.write_json(problem)
    assert refused.value.status == STATUS_FILES_NOT_SET_UP
    assert refused.value.message.endswith("IS ALSO THE INPUT DATA FILE")
    assert problem.read_bytes() == example_path.read_bytes()
