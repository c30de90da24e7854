"""Run functions that stand in for the engine in study tests: module-level, so that they
travel to worker processes."""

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
