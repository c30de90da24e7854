"""Exceptions of the veldor package."""

from __future__ import annotations


class VeldorError(Exception):
    """Base class of every error the package raises on purpose."""


class ProblemError(VeldorError, ValueError):
    """A value of a problem that would stop the engine's analysis, as the engine's library
    finds it.

    ``where`` names the record ("layer 2", "curve 1", "problem"), ``field`` its value's key
    ("curve", "pairs/3/pressure", "unit_system"; empty when no single value applies),
    ``value`` the value found, ``message`` what is wrong with it and ``status`` the status
    word the analysis would stop with (0 when the package itself refuses the record).
    """

    def __init__(self, where: str, message: str, field: str = "", value: str = "", status: int = 0):
        self.where = where
        self.field = field
        self.value = value
        self.message = message
        self.status = status
        place = ", ".join(filter(None, (where, " ".join(filter(None, (field, value))))))
        super().__init__(f"{place}: {message}")


class EngineError(VeldorError):
    """A run the engine stopped, located as the engine locates it.

    Attributes: ``status`` (the engine's status word, explained by :func:`veldor.status_text`),
    ``message`` (what is wrong, in the report's words), ``line`` (1-based line of the input
    data file, 0 when no line applies), ``record`` (e.g. "SOIL LAYER RECORD 1"), ``field``
    (1-based field of that record, 0 for none), ``field_name`` (e.g. "DEPTH TO BOTTOM") and
    ``found`` (the text or value found there); ``text`` holds the whole message block as
    the report shows it, when the engine wrote one.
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
        text: str = "",
    ):
        self.text = text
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
        elif self.field_name:  # a problem passed in names its values by key, not by position
            place.append(self.field_name.lower())
        where = ", ".join(place)
        return f"status {self.status}: {where + ': ' if where else ''}{self.message}"


class InputError(EngineError):
    """An input data file the engine cannot use: status 11 (a curve of more than 48
    pairs), 12 (area checks), 13 (a zero curve pressure), 14 (an unreadable value or an
    early end) or 15 (data out of range)."""


class LibraryNotFoundError(VeldorError, OSError):
    """The engine's library could not be found or loaded; the message lists where it looked."""


class DataWarning(UserWarning):
    """A value the engine accepts but that probably gives a meaningless result, such as a
    thickness factor not above 0 or a layer that yields no sublayer: the run goes on as the
    input says. ``finding`` holds the :class:`veldor.Finding` (item, field, value, message)."""

    def __init__(self, finding):
        self.finding = finding
        super().__init__(str(finding))
