"""The work of one batch of a study, wherever it runs: each row of input values applied to a
copy of the study's problem and analysed by the study's run function."""

from __future__ import annotations

import threading
from typing import Sequence

from ..errors import EngineError

# The problem, the inputs and the run function a batch needs; the same for every batch.
Shared = tuple


def run_rows(shared: Shared, rows: Sequence[Sequence[float]], cancelled: threading.Event | None = None) -> list:
    """Analyse each row of input values: per row the totals of every point (a tuple of
    floats), or the text of the error that stopped the run. Stops between rows once
    ``cancelled`` is set (the rows not run are left out)."""
    problem, inputs, run_function = shared
    results = []
    for row in rows:
        if cancelled is not None and cancelled.is_set():
            break
        case = problem.copy()
        try:
            for study_input, value in zip(inputs, row):
                study_input.apply(case, value)
            results.append(tuple(float(total) for total in run_function(case.to_text())))
        except (EngineError, ValueError) as error:
            results.append(str(error))
    return results
