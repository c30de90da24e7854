"""Running out of memory is the engine's status 17, never the end of the host."""

import os
import subprocess
import sys
from pathlib import Path

import pytest

pytestmark = pytest.mark.usefixtures("engine")

FULL_CAPACITY = Path(__file__).resolve().parents[2] / "tests" / "problems" / "full_capacity_mixed.dat"

# Caps its own address space a little above what it holds once the library is loaded: far
# below the 60 MB or so that a full-capacity run needs.
HOST = """
import resource, sys
import veldor
from veldor import _library
_library.library()
with open("/proc/self/statm") as statm:
    held = int(statm.read().split()[0]) * resource.getpagesize()
limit = held + (16 << 20)
resource.setrlimit(resource.RLIMIT_AS, (limit, limit))
try:
    veldor.run(sys.argv[1]).close()
except veldor.EngineError as error:
    print(error.status)
else:
    print("completed")
"""


@pytest.mark.skipif(not Path("/proc/self/statm").exists(), reason="needs /proc and RLIMIT_AS")
def test_a_run_without_memory_raises_status_17_and_the_host_lives_on():
    child = subprocess.run(
        [sys.executable, "-c", HOST, str(FULL_CAPACITY)],
        capture_output=True,
        text=True,
        env=dict(os.environ, PYTHONPATH=str(Path(__file__).resolve().parents[1])),
        timeout=120,
    )
    assert child.returncode == 0, child.stderr
    assert child.stdout.strip() == "17", child.stderr
