"""veldor: foundation-settlement analyses from Python.

A :class:`Problem` of plain objects (:class:`Layer`, :class:`Curve`, :class:`Point`,
:class:`Area`, :class:`Pile`) reads and writes the input data file; :func:`run` analyses
it in memory through the engine's library and returns :class:`Results`; errors of the
engine arrive as :class:`InputError` with the status word, line, record and field
(:func:`analyse` returns the results of a stopped run instead).
``veldor.study`` runs parametric and Monte Carlo studies; ``veldor.plots`` draws them.
"""

from .engine import (
    Finding,
    PointResult,
    RangeWarning,
    Results,
    Sublayer,
    UnitLabels,
    analyse,
    check_data,
    run,
    totals,
    version,
)
from .errors import DataWarning, EngineError, InputError, LibraryNotFoundError, ProblemError, VeldorError
from .numbers import float32, format_real
from .problem import Area, Curve, Layer, Pile, Point, Problem, Shape, Units
from .statuses import UNKNOWN_STATUS, status_text

__all__ = [
    "UNKNOWN_STATUS",
    "Area",
    "Curve",
    "DataWarning",
    "EngineError",
    "Finding",
    "InputError",
    "Layer",
    "LibraryNotFoundError",
    "Pile",
    "Point",
    "PointResult",
    "Problem",
    "ProblemError",
    "RangeWarning",
    "Results",
    "Shape",
    "Sublayer",
    "UnitLabels",
    "Units",
    "VeldorError",
    "analyse",
    "check_data",
    "float32",
    "format_real",
    "run",
    "status_text",
    "totals",
    "version",
]
