"""The work of one batch of a study, wherever it runs: each row of input values set into the
study's problem and analysed, by the engine through one library handle per thread, or by
the study's own run function."""

from __future__ import annotations

import threading
from typing import Sequence

from ..analysis import Analysis
from ..errors import EngineError
from .inputs import sets_in_place

# The problem, the inputs and the run function (None: the engine) a batch needs; the same
# for every batch.
Shared = tuple

_local = threading.local()


def run_rows(shared: Shared, rows: Sequence[Sequence[float]], cancelled: threading.Event | None = None) -> list:
    """Analyse each row of input values: per row the totals of every point (a tuple of
    floats), or the text of the error that stopped the run. Stops between rows once
    ``cancelled`` is set (the rows not run are left out)."""
    problem, inputs, run_function = shared
    run_row = _on_handle if run_function is None else _by_text
    results = []
    for row in rows:
        if cancelled is not None and cancelled.is_set():
            break
        try:
            results.append(tuple(float(total) for total in run_row(shared, row)))
        except (EngineError, ValueError) as error:
            results.append(str(error))
    return results


def _by_text(shared: Shared, row) -> Sequence[float]:
    problem, inputs, run_function = shared
    return run_function(_case(problem, inputs, row).to_text())


def _case(problem, inputs, row):
    case = problem.copy()
    for study_input, value in zip(inputs, row):
        study_input.apply(case, value)
    return case


def _on_handle(shared: Shared, row) -> Sequence[float]:
    """The row set into this thread's analysis of the study's problem: every input sets its
    value from the problem as given, so that what earlier rows set is overwritten."""
    problem, inputs, _ = shared
    analysis = _analysis_of(shared)
    if all(sets_in_place(study_input) for study_input in inputs):
        for study_input, value in zip(inputs, row):
            study_input.set_in(analysis, problem, value)
    else:
        analysis.replace(_case(problem, inputs, row))
    return analysis.totals()


def _analysis_of(shared: Shared) -> Analysis:
    """This thread's analysis of the study's problem, kept from batch to batch."""
    held = getattr(_local, "held", None)
    if held is None or held[0] is not shared:
        if held is not None:
            held[1].close()
        _local.held = None
        _local.held = (shared, Analysis(shared[0]))
    return _local.held[1]
