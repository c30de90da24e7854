"""Studies of a problem: many runs with some inputs changed, summarised per point.

- :class:`Parametric`: every combination of given values of named inputs;
- :class:`MonteCarlo`: inputs drawn from :class:`Normal`, :class:`LogNormal` or
  :class:`Uniform` distributions with a seed, by random or Latin hypercube sampling,
  optionally correlated;
- inputs: :class:`LayerUnitWeight`, :class:`CurveStrainFactor`, :class:`CompressionIndex`,
  :class:`AreaLoad`, :class:`PointPosition` (or any :class:`Input`);
- executors: :class:`InProcess` (optionally threads), :class:`ProcessPool` (every core),
  :class:`Dask` (a ``dask.distributed.Client``);
- :func:`run_map`: a problem's map split into tasks on an executor, gathered as a local run;
- :class:`StudyResults`: mean, sd, percentiles, P(exceed) with its 95 % interval,
  differential settlements, each input's :class:`Sensitivity`, as objects, CSV and JSON.
"""

from .distributions import LogNormal, Normal, Uniform
from .executors import Dask, InProcess, ProcessPool
from .inputs import (
    AreaLoad,
    CompressionIndex,
    CurveStrainFactor,
    Input,
    LayerUnitWeight,
    PointPosition,
)
from .map_tasks import run_map
from .progress import Progress
from .sensitivity import Sensitivity
from .study import (
    DifferentialSummary,
    DistortionSummary,
    MonteCarlo,
    Parametric,
    PointSummary,
    Statistics,
    Study,
    StudyResults,
)

__all__ = [
    "AreaLoad",
    "CompressionIndex",
    "CurveStrainFactor",
    "Dask",
    "DifferentialSummary",
    "DistortionSummary",
    "InProcess",
    "Input",
    "LayerUnitWeight",
    "LogNormal",
    "MonteCarlo",
    "Normal",
    "Parametric",
    "PointPosition",
    "PointSummary",
    "ProcessPool",
    "Progress",
    "Sensitivity",
    "Statistics",
    "Study",
    "StudyResults",
    "Uniform",
    "run_map",
]
