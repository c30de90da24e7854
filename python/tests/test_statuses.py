"""The package's status constants against the C headers, and their texts from the library."""

import re
from pathlib import Path

import pytest

import veldor
from veldor import statuses

HEADERS = Path(__file__).resolve().parents[2] / "include" / "veldor"


def _header_constants() -> dict:
    """Every VELDOR_STATUS_X of the public headers as STATUS_X with its number."""
    found = {}
    for header in ("veldor.h", "veldor_api.h"):
        text = (HEADERS / header).read_text()
        for name, value in re.findall(r"^#define VELDOR_(STATUS_\w+) (\d+)$", text, re.MULTILINE):
            found[name] = int(value)
    return found


def test_the_constants_are_those_of_the_c_headers():
    ours = {name: value for name, value in vars(statuses).items() if name.startswith("STATUS_")}
    assert ours and ours == _header_constants()


@pytest.mark.usefixtures("engine")
def test_the_unknown_text_is_the_librarys():
    # 21 is outside the table; the package answers numbers beyond 32 bits with its own copy.
    assert veldor.status_text(21) == veldor.UNKNOWN_STATUS
