"""The package's description for pip against the engine's library."""

import re
import tomllib
from pathlib import Path

import pytest

import veldor

TOP = Path(__file__).resolve().parents[2]


def _header_version() -> str:
    text = (TOP / "include" / "veldor" / "veldor_api.h").read_text()
    return ".".join(
        re.search(rf"^#define VELDOR_VERSION_{part} (\d+)$", text, re.MULTILINE).group(1)
        for part in ("MAJOR", "MINOR", "PATCH")
    )


@pytest.mark.usefixtures("engine")
def test_the_package_has_the_librarys_version():
    project = tomllib.loads((TOP / "python" / "pyproject.toml").read_text())["project"]
    assert project["version"] == _header_version() == veldor.version()
