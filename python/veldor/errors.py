"""Exceptions of the veldor package."""

from __future__ import annotations


class VeldorError(Exception):
    """Base class of every error the package raises on purpose."""


class ProblemError(VeldorError, ValueError):
    """A value of a problem that the engine would refuse.

    ``where`` names the record ("layer 2", "curve 1 pair 3", "area F1"), ``message`` says
    what is wrong with it.
    """

    def __init__(self, where: str, message: str):
        super().__init__(f"{where}: {message}")
        self.where = where
        self.message = message


class InputError(VeldorError):
    """An input data file the engine cannot use, located as the engine locates it.

    Attributes: ``status`` (the engine's status word: 11 too many curve points, 12 area
    checks, 13 zero curve pressure, 14 unreadable input, 15 out of range), ``line`` (1-based
    line of the input data file, 0 when the error has no line), ``record`` (e.g.
    "SOIL LAYER RECORD 1"), ``field`` (1-based field of that record, 0 for none),
    ``field_name`` (e.g. "DEPTH TO BOTTOM"), ``found`` (the text or value found) and
    ``message`` (what is wrong).
    """

    def __init__(
        self,
        status: int,
        message: str,
        line: int = 0,
        record: str = "",
        field: int = 0,
        field_name: str = "",
        found: str = "",
    ):
        self.status = status
        self.message = message
        self.line = line
        self.record = record
        self.field = field
        self.field_name = field_name
        self.found = found
        super().__init__(str(self))

    def __str__(self) -> str:
        place = []
        if self.line:
            place.append(f"line {self.line}")
        if self.record:
            place.append(self.record.lower())
        if self.field:
            name = f" ({self.field_name.lower()})" if self.field_name else ""
            place.append(f"field {self.field}{name}")
        where = ", ".join(place)
        return f"status {self.status}: {where + ': ' if where else ''}{self.message}"


class EngineError(VeldorError):
    """A run that stopped for a reason other than its input (files, memory, internal).

    ``status`` is the engine's status word and ``message`` its explanation.
    """

    def __init__(self, status: int, message: str):
        super().__init__(f"status {status}: {message}")
        self.status = status
        self.message = message


class LibraryNotFoundError(VeldorError, OSError):
    """The engine's library could not be found or loaded; the message lists where it looked."""
