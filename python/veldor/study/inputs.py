"""Named inputs of a study: which value of a problem a study varies, and how."""

from __future__ import annotations

from .. import fields
from ..problem import Problem


class Input:
    """One varied input of a problem. ``apply`` sets ``value`` into a copy of the problem;
    ``set_in``, when a subclass has it, sets it into an :class:`veldor.Analysis` holding the
    problem instead, so that a study changes one handle of the library run after run (and
    keeps its stress increases while only soil values change); ``name`` labels the input in
    tables and files."""

    name = "input"

    def apply(self, problem: Problem, value: float) -> None:
        """Set ``value`` into ``problem`` (a copy made for one run)."""
        raise NotImplementedError

    def set_in(self, analysis, problem: Problem, value: float) -> None:
        """Set ``value`` into ``analysis``, which held ``problem`` before any input was set.
        Without it a study passes a changed copy of the problem into the library each run."""
        raise NotImplementedError

    def cell(self, problem: Problem) -> tuple[int, int, int] | None:
        """The library's record kind, 1-based index and field that ``set_in`` sets when it
        sets one number as it is, so that a study may set many rows in one call; None
        otherwise."""
        return None

    def __repr__(self) -> str:
        return f"{type(self).__name__}({self.name!r})"

    def __eq__(self, other) -> bool:
        return type(self) is type(other) and self.__dict__ == other.__dict__

    def __hash__(self) -> int:
        return hash((type(self).__name__, self.name))


def sets_in_place(study_input: Input) -> bool:
    """Whether the input sets its value into an analysis itself."""
    return type(study_input).set_in is not Input.set_in


def _index(records: list, index: int, kind: str) -> int:
    if not 1 <= index <= len(records):
        raise IndexError(f"{kind} {index} is not in the problem: it has {len(records)} {kind}s")
    return index


class LayerUnitWeight(Input):
    """The unit weight (lb/ft3 or kN/m3) of the 1-based soil layer ``layer``."""

    def __init__(self, layer: int):
        self.layer = layer
        self.name = f"layer {layer} unit weight"

    def apply(self, problem, value):
        problem.layers[_index(problem.layers, self.layer, "layer") - 1].unit_weight = value

    def set_in(self, analysis, problem, value):
        analysis.layer(self.layer).unit_weight = value

    def cell(self, problem):
        return fields.LAYER, _index(problem.layers, self.layer, "layer"), fields.NUMBER_FIELDS[fields.LAYER]["unit_weight"]


class CurveStrainFactor(Input):
    """A factor on every strain of the 1-based compressibility curve ``curve`` (on its
    slope for a curve given by one): 1 leaves the curve as it is, 1.2 makes the soil 20 %
    more compressible."""

    def __init__(self, curve: int):
        self.curve = curve
        self.name = f"curve {curve} strain factor"

    def apply(self, problem, value):
        curve = problem.curves[_index(problem.curves, self.curve, "curve") - 1]
        if curve.is_slope:
            curve.slope = curve.slope * value
        else:
            curve.pairs = [(strain * value, pressure) for strain, pressure in curve.pairs]

    def set_in(self, analysis, problem, value):
        curve = problem.curves[_index(problem.curves, self.curve, "curve") - 1]
        if curve.is_slope:
            analysis.curve(self.curve).slope = curve.slope * value
        else:
            pairs = [(strain * value, pressure) for strain, pressure in curve.pairs]
            analysis.curve(self.curve).pairs = pairs

    def cell(self, problem):
        # A factor on the curve as it stands when the library's call begins: the study sets
        # the curve as given (a factor of 1) before each call.
        return fields.CURVE, _index(problem.curves, self.curve, "curve"), fields.CURVE_STRAIN_FACTOR


class CompressionIndex(Input):
    """The compression index Cc of the 1-based soil ``curve``, read by the index model
    (:attr:`veldor.SoilModel.COMPRESSION_INDICES`)."""

    def __init__(self, curve: int):
        self.curve = curve
        self.name = f"curve {curve} compression index"

    def apply(self, problem, value):
        problem.curves[_index(problem.curves, self.curve, "curve") - 1].compression_index = value

    def set_in(self, analysis, problem, value):
        analysis.curve(self.curve).compression_index = value

    def cell(self, problem):
        return fields.CURVE, _index(problem.curves, self.curve, "curve"), fields.NUMBER_FIELDS[fields.CURVE]["compression_index"]


class AreaLoad(Input):
    """The sustained loading of a loaded area, named by its 1-based position or by its
    identifier."""

    def __init__(self, area: int | str):
        self.area = area
        self.name = f"area {area if isinstance(area, int) else area.strip()} load"

    def _position(self, problem) -> int:
        if isinstance(self.area, int):
            return _index(problem.areas, self.area, "area")
        for position, area in enumerate(problem.areas, 1):
            if area.id.strip() == self.area.strip():
                return position
        raise KeyError(f"no area has the identifier {self.area!r}")

    def apply(self, problem, value):
        problem.areas[self._position(problem) - 1].load = value

    def set_in(self, analysis, problem, value):
        analysis.area(self._position(problem)).load = value

    def cell(self, problem):
        return fields.AREA, self._position(problem), fields.NUMBER_FIELDS[fields.AREA]["load"]


class PointPosition(Input):
    """The X or Y coordinate (``axis`` "x" or "y") of the 1-based settlement point
    ``point``."""

    def __init__(self, point: int, axis: str = "x"):
        if axis not in ("x", "y"):
            raise ValueError(f"axis must be 'x' or 'y', not {axis!r}")
        self.point = point
        self.axis = axis
        self.name = f"point {point} {axis}"

    def apply(self, problem, value):
        setattr(problem.points[_index(problem.points, self.point, "point") - 1], self.axis, value)

    def set_in(self, analysis, problem, value):
        setattr(analysis.point(self.point), self.axis, value)

    def cell(self, problem):
        point = _index(problem.points, self.point, "point")
        return fields.POINT, point, fields.NUMBER_FIELDS[fields.POINT][self.axis]
