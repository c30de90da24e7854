"""Distortion checks on a problem's settlement points, and their outcome.

A problem names pairs, lines and footprints of its points (1-based positions among
:attr:`Problem.points`) with limits (:class:`DistortionLimits`): each limit is ``None``
(none), a ratio above 0 (``0.002`` for 1/500) or the name of a published criterion
(``"bjerrum_1963_cracking"``; docs/problem_format.md lists them). A check's own limits take
the place of the problem's, measure by measure. The checks go to the engine as the
``distortion`` object of the JSON problem document; the outcome comes from the results
document's ``distortion`` object.
"""

from __future__ import annotations

import json
from dataclasses import dataclass, field

_LIMIT_KEYS = ("angular_distortion", "relative_deflection", "hogging_deflection")


@dataclass(eq=True)
class DistortionLimits:
    """``angular_distortion`` judges pairs, a line's worst span and a footprint's worst side
    with its tilt removed; ``relative_deflection`` a line's sagging Delta/L, and its hogging
    unless ``hogging_deflection`` is given."""

    angular_distortion: float | str | None = None
    relative_deflection: float | str | None = None
    hogging_deflection: float | str | None = None

    def _document(self) -> dict:
        found = {}
        for key in _LIMIT_KEYS:
            limit = getattr(self, key)
            if limit is None:
                continue
            found[key] = {"criterion": limit} if isinstance(limit, str) else float(limit)
        return found

    @classmethod
    def _from_document(cls, document: dict | None) -> "DistortionLimits":
        document = document or {}
        values = {}
        for key in _LIMIT_KEYS:
            limit = document.get(key)
            values[key] = limit["criterion"] if isinstance(limit, dict) else limit
        return cls(**values)


@dataclass(eq=True)
class DistortionPair:
    """Two points; ``tilt_of`` names a footprint whose plane's tilt is removed from their
    differential settlement ("" for none)."""

    id: str
    points: list
    tilt_of: str = ""
    limits: DistortionLimits = field(default_factory=DistortionLimits)


@dataclass(eq=True)
class DistortionLine:
    """Two or more points in order: a wall, a section."""

    id: str
    points: list
    limits: DistortionLimits = field(default_factory=DistortionLimits)


@dataclass(eq=True)
class DistortionFootprint:
    """Three or more points in order around a building's outline, not all on one line."""

    id: str
    points: list
    limits: DistortionLimits = field(default_factory=DistortionLimits)


@dataclass(eq=True)
class DistortionChecks:
    """The checks of a problem (:attr:`Problem.distortion`) and the limits of them all."""

    limits: DistortionLimits = field(default_factory=DistortionLimits)
    pairs: list = field(default_factory=list)
    lines: list = field(default_factory=list)
    footprints: list = field(default_factory=list)

    def to_document(self) -> str:
        """The ``distortion`` object of the JSON problem document."""
        document = {}
        limits = self.limits._document()
        if limits:
            document["limits"] = limits
        kinds = (("pairs", DistortionPair), ("lines", DistortionLine), ("footprints", DistortionFootprint))
        for name, kind in kinds:
            checks = getattr(self, name)
            if not checks:
                continue
            document[name] = []
            for position, check in enumerate(checks, 1):
                if not isinstance(check, kind):
                    raise TypeError(f"distortion {name} {position} must be a {kind.__name__}, not {check!r}")
                item = {"id": check.id, "points": [int(point) for point in check.points]}
                if kind is DistortionPair and check.tilt_of:
                    item["tilt_of"] = check.tilt_of
                own = check.limits._document()
                if own:
                    item["limits"] = own
                document[name].append(item)
        return json.dumps(document)

    @classmethod
    def from_document(cls, text: str) -> "DistortionChecks":
        """The checks of a ``distortion`` object's text."""
        document = json.loads(text)

        def checks(name, kind, *extra):
            return [
                kind(
                    item["id"],
                    list(item["points"]),
                    *(item.get(key, "") for key in extra),
                    limits=DistortionLimits._from_document(item.get("limits")),
                )
                for item in document.get(name, [])
            ]

        return cls(
            DistortionLimits._from_document(document.get("limits")),
            checks("pairs", DistortionPair, "tilt_of"),
            checks("lines", DistortionLine),
            checks("footprints", DistortionFootprint),
        )


# ---------------------------------------------------------------------------------- outcome


@dataclass(frozen=True)
class Judged:
    """A value against its limit (the check's own, else the problem's): ``limit``,
    ``criterion`` and ``ratio`` are ``None`` without one; ``criterion`` is ``None`` too for a
    value set."""

    value: float
    limit: float | None
    criterion: str | None
    ratio: float | None
    exceeds: bool


@dataclass(frozen=True)
class Step:
    """A span of a line or a side of a footprint (a side's differential less the tilt)."""

    points: tuple
    differential: float
    distance: float
    angular_distortion: float


@dataclass(frozen=True)
class Deflection:
    """A line's largest displacement from its chord on one side: its point (``None`` when
    none lies on that side), Delta and Delta/L judged."""

    point: int | None
    displacement: float
    relative_deflection: Judged


@dataclass(frozen=True)
class PairOutcome:
    id: str
    points: tuple
    tilt_of: str | None
    differential: float  #: settlement unit
    distance: float  #: unit of length
    angular_distortion: Judged


@dataclass(frozen=True)
class LineOutcome:
    id: str
    points: tuple
    length: float
    spans: tuple
    worst_span: int  #: 1-based
    angular_distortion: Judged  #: of the worst span
    sagging: Deflection
    hogging: Deflection


@dataclass(frozen=True)
class FootprintOutcome:
    id: str
    points: tuple
    intercept: float
    tilt_x: float
    tilt_y: float
    tilt: float
    steepest_x: float
    steepest_y: float
    residuals: tuple
    largest_residual_point: int
    largest_residual: float
    sides: tuple
    worst_side: int  #: 1-based
    angular_distortion: Judged  #: of the worst side, the tilt removed


@dataclass(frozen=True)
class Exceedance:
    """A value above its limit: ``kind`` "pair", "line" or "footprint", the check's ``id``,
    ``measure`` "angular_distortion", "sagging" or "hogging", and the points where it lies."""

    kind: str
    id: str
    measure: str
    points: tuple
    value: float
    limit: float
    ratio: float


@dataclass(frozen=True)
class DistortionResults:
    """The outcome of every check, and ``worst``: every value above its limit, the largest
    ratio to its limit first; or, when the checks could not be worked, none of them and the
    engine's ``error`` ("field value: message")."""

    pairs: tuple
    lines: tuple
    footprints: tuple
    worst: tuple
    error: str | None = None


def _judged(item: dict) -> Judged:
    return Judged(item["value"], item["limit"], item["criterion"], item["ratio"], item["exceeds"])


def _steps(items: list) -> tuple:
    return tuple(
        Step(tuple(s["points"]), s["differential"], s["distance"], s["angular_distortion"]) for s in items
    )


def _deflection(item: dict) -> Deflection:
    return Deflection(item["point"], item["displacement"], _judged(item["relative_deflection"]))


def distortion_results(document: dict) -> DistortionResults | None:
    """The outcome in a results document's ``results`` object; ``None`` without checks."""
    found = document.get("distortion")
    if found is None:
        return None
    if "error" in found:
        error = found["error"]
        return DistortionResults((), (), (), (), f"{error['field']} {error['value']}: {error['message']}")
    return DistortionResults(
        tuple(
            PairOutcome(
                p["id"], tuple(p["points"]), p["tilt_of"], p["differential"], p["distance"],
                _judged(p["angular_distortion"]),
            )
            for p in found["pairs"]
        ),
        tuple(
            LineOutcome(
                line["id"], tuple(line["points"]), line["length"], _steps(line["spans"]), line["worst_span"],
                _judged(line["angular_distortion"]),
                _deflection(line["sagging"]),
                _deflection(line["hogging"]),
            )
            for line in found["lines"]
        ),
        tuple(
            FootprintOutcome(
                f["id"], tuple(f["points"]), f["intercept"], f["tilt_x"], f["tilt_y"], f["tilt"],
                f["steepest_x"], f["steepest_y"], tuple(f["residuals"]), f["largest_residual"]["point"],
                f["largest_residual"]["residual"], _steps(f["sides"]), f["worst_side"],
                _judged(f["angular_distortion"]),
            )
            for f in found["footprints"]
        ),
        tuple(
            Exceedance(
                w["kind"], w["id"], w["measure"], tuple(w["points"]), w["value"], w["limit"], w["ratio"]
            )
            for w in found["worst"]
        ),
    )
