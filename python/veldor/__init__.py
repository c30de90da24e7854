"""veldor: foundation-settlement analyses from Python.

A :class:`Problem` of plain objects (:class:`Layer`, :class:`Curve`, :class:`Point`,
:class:`Area`, :class:`Pile`, :class:`Load`, :class:`Drain`, :class:`Plate`,
:class:`TimeRequest`) is read from and written to the input data file
and the JSON problem document by the engine's library; :func:`run` passes it into the library
and returns :class:`Results`; an :class:`Analysis` holds one problem in the library to change
and analyse again; errors of the engine arrive as :class:`InputError` with the status word,
line, record and field
(:func:`analyse` returns the results of a stopped run instead).
``veldor.study`` runs parametric and Monte Carlo studies; ``veldor.plots`` draws them.
"""

from .analysis import Analysis, RecordView
from .engine import (
    Finding,
    PointResult,
    RangeWarning,
    RigidFootingResult,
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
from .distortion import (
    DistortionChecks,
    DistortionFootprint,
    DistortionLimits,
    DistortionLine,
    DistortionPair,
    DistortionResults,
)
from .maps import Map, MapGrid, MapSection
from .map_results import DirectionJudgement, GridPair, MapDistortion, MapJudgement, MapPlace, MapResults
from .numbers import float32, format_real
from .problem import (
    Area,
    Curve,
    Drain,
    Drainage,
    DrainPattern,
    Layer,
    Load,
    LoadKind,
    Pile,
    Plate,
    Point,
    Preconsolidation,
    Problem,
    Secondary,
    Shape,
    SoilModel,
    StressMethod,
    TimeRequest,
    TimeUnit,
    Units,
)
from .time_results import (
    AsaokaEstimate,
    FittedValue,
    HyperbolicEstimate,
    PlateFit,
    PlateResult,
    TimeResults,
)
from .statuses import UNKNOWN_STATUS, status_text

__all__ = [
    "Analysis",
    "UNKNOWN_STATUS",
    "Area",
    "AsaokaEstimate",
    "Curve",
    "DataWarning",
    "DistortionChecks",
    "DistortionFootprint",
    "DistortionLimits",
    "DistortionLine",
    "DistortionPair",
    "DirectionJudgement",
    "DistortionResults",
    "Drain",
    "DrainPattern",
    "Drainage",
    "EngineError",
    "Finding",
    "FittedValue",
    "GridPair",
    "HyperbolicEstimate",
    "InputError",
    "Layer",
    "LibraryNotFoundError",
    "Load",
    "LoadKind",
    "Map",
    "MapDistortion",
    "MapGrid",
    "MapJudgement",
    "MapPlace",
    "MapResults",
    "MapSection",
    "Pile",
    "Plate",
    "PlateFit",
    "PlateResult",
    "Point",
    "PointResult",
    "Preconsolidation",
    "Problem",
    "ProblemError",
    "RangeWarning",
    "RigidFootingResult",
    "RecordView",
    "Results",
    "Secondary",
    "Shape",
    "SoilModel",
    "StressMethod",
    "Sublayer",
    "TimeRequest",
    "TimeResults",
    "TimeUnit",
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
