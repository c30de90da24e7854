"""Run functions that stand in for the engine in study tests: module-level, so that they
travel to worker processes."""

import os
import signal
import time

from veldor import InputError, Problem


def load_echo(text):
    """Point 1 settles by the load of area 1, point 2 by 10 minus that load."""
    load = Problem.parse(text, check=False).areas[0].load
    return [load, 10.0 - load]


def refuse_heavy_loads(text):
    """As load_echo, but a load above 4 stops the run."""
    load = Problem.parse(text, check=False).areas[0].load
    if load > 4.0:
        raise InputError(15, "load above 4", 20, "AREA DATA RECORD 1", 7, "LOADING", str(load))
    return [load, 10.0 - load]


def slow_echo(text):
    """As load_echo, taking 20 ms a run; the first run anywhere creates the file named by
    VELDOR_TEST_STARTED, so that a test knows the study is under way."""
    started = os.environ.get("VELDOR_TEST_STARTED")
    if started and not os.path.exists(started):
        open(started, "w").close()
    time.sleep(0.02)
    return load_echo(text)


def kill_worker_at_load_three(text):
    """As load_echo, but the process running a load of 3 dies at once: every time, or only
    the first time when VELDOR_TEST_KILLED_ONCE names a file that does not exist yet."""
    load = Problem.parse(text, check=False).areas[0].load
    if load == 3.0:
        once = os.environ.get("VELDOR_TEST_KILLED_ONCE")
        if not once or not os.path.exists(once):
            if once:
                open(once, "w").close()
            os.kill(os.getpid(), signal.SIGKILL)
    return load_echo(text)


def load_and_weight(text):
    """Point 1 settles by the load of area 1 plus a thousandth of the unit weight of layer 1,
    point 2 by 10 minus that load."""
    problem = Problem.parse(text, check=False)
    load = problem.areas[0].load
    return [load + 0.001 * problem.layers[0].unit_weight, 10.0 - load]
