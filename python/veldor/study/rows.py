"""The work of one batch of a study, wherever it runs: each row of input values set into the
study's problem and analysed, by the engine through one library handle per thread, or by
the study's own run function."""

from __future__ import annotations

import ctypes
import threading
from typing import Sequence

import numpy

from .. import fields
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
    if run_function is None:
        cells = [study_input.cell(problem) for study_input in inputs]
        if cells and None not in cells:
            return _in_calls(shared, cells, rows, cancelled)
    run_row = _on_handle if run_function is None else _by_text
    results = []
    for row in rows:
        if cancelled is not None and cancelled.is_set():
            break
        results.append(_row_result(run_row, shared, row))
    return results


def _row_result(run_row, shared: Shared, row):
    try:
        return tuple(float(total) for total in run_row(shared, row))
    except (EngineError, ValueError) as error:
        return str(error)


# The rows the library analyses in one call between looks at the cancel flag.
_ROWS_PER_CALL = 256
# The largest magnitude a single-precision field holds; a larger value is refused row by row.
_FLOAT_MAX = 3.4028234663852886e38


def _in_calls(shared: Shared, cells: list, rows: Sequence[Sequence[float]], cancelled) -> list:
    """The rows of inputs that each set one number field, analysed by the library many rows
    a call (the calls of :func:`_on_handle` without the interpreter between them). A row the
    library refuses, or holding a value it could not take as given, goes through
    :func:`_on_handle` for the same error text as a study row by row."""
    analysis = _analysis_of(shared)
    library, handle = analysis._run._library, analysis._run.handle
    relative = [i for i, cell in zip(shared[1], cells) if cell[2] == fields.CURVE_STRAIN_FACTOR]
    kinds, indices, codes = (numpy.array(column, dtype=numpy.int32) for column in zip(*cells))
    points = len(shared[0].points)
    results = []
    for first in range(0, len(rows), _ROWS_PER_CALL):
        if cancelled is not None and cancelled.is_set():
            break
        chunk = rows[first : first + _ROWS_PER_CALL]
        values = numpy.array(chunk, dtype=numpy.float64).reshape(len(chunk), len(cells))
        totals = numpy.empty((len(chunk), points), dtype=numpy.float64)
        statuses = numpy.zeros(len(chunk), dtype=numpy.int32)
        for study_input in relative:
            study_input.set_in(analysis, shared[0], 1.0)
        analysis._changed()
        status = library.veldor_analyse_rows(
            handle, len(chunk), len(cells), _ints(kinds), _ints(indices), _ints(codes),
            _doubles(values), _doubles(totals), _ints(statuses),
        )
        if status != 0:
            raise analysis._run.stop(status)
        takeable = numpy.all(numpy.isfinite(values) & (numpy.abs(values) <= _FLOAT_MAX), axis=1)
        for k, row in enumerate(chunk):
            if statuses[k] == 0 and takeable[k]:
                results.append(tuple(totals[k].tolist()))
            else:
                results.append(_row_result(_on_handle, shared, row))
    return results


def _ints(array: numpy.ndarray):
    return array.ctypes.data_as(ctypes.POINTER(ctypes.c_int32))


def _doubles(array: numpy.ndarray):
    return array.ctypes.data_as(ctypes.POINTER(ctypes.c_double))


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
