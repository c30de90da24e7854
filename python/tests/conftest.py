"""Finds the package, the engine's library and the runner for the tests.

The library is VELDOR_LIBRARY when set, else the first libveldor.so (veldor.dll) under the
build directory: --build-dir, else $VELDOR_BUILD_DIR, else build/ at the top of the
repository. The path found is exported as VELDOR_LIBRARY, so that worker processes find
it too.
"""

import os
import sys
from pathlib import Path

import pytest

REPOSITORY = Path(__file__).resolve().parents[2]
sys.path.insert(0, str(REPOSITORY / "python"))

LIBRARY_NAMES = ("libveldor.so", "veldor.dll", "libveldor.dylib")
RUNNER_NAMES = ("veldor", "veldor.exe")


def pytest_addoption(parser):
    parser.addoption(
        "--build-dir", default=None, help="CMake build directory holding the library and the runner"
    )


def _build_directory(config) -> Path:
    chosen = config.getoption("--build-dir") or os.environ.get("VELDOR_BUILD_DIR") or "build"
    path = Path(chosen)
    return (
        path
        if path.is_absolute()
        else (Path.cwd() / path if (Path.cwd() / path).exists() else REPOSITORY / path)
    )


def _first(directory: Path, names) -> Path | None:
    for name in names:
        found = sorted(p for p in directory.rglob(name) if p.is_file()) if directory.is_dir() else []
        if found:
            return found[0]
    return None


def pytest_configure(config):
    build = _build_directory(config)
    config.veldor_build = build
    if not os.environ.get("VELDOR_LIBRARY"):
        library = _first(build, LIBRARY_NAMES)
        if library is not None:
            os.environ["VELDOR_LIBRARY"] = str(library)
    os.environ["PYTHONPATH"] = os.pathsep.join(
        filter(None, [str(REPOSITORY / "python"), os.environ.get("PYTHONPATH")])
    )


@pytest.fixture(scope="session")
def engine():
    """The loaded library; errors out with where it looked when it is missing."""
    from veldor import _library

    return _library.library()


@pytest.fixture(scope="session")
def runner(pytestconfig) -> Path:
    """The veldor command-line runner of the build directory."""
    build = pytestconfig.veldor_build
    path = build / "cli" / "veldor"
    if not path.exists():
        path = _first(build / "cli", RUNNER_NAMES) if (build / "cli").is_dir() else None
    if path is None or not path.exists():
        pytest.fail(f"the veldor runner is not built under {build}")
    return path


@pytest.fixture(scope="session")
def example_path() -> Path:
    return REPOSITORY / "examples" / "square_footing.dat"
