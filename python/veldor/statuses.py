"""The engine's status words: the numbers of the C headers' VELDOR_STATUS_* constants (each
``STATUS_X`` here is ``VELDOR_STATUS_X`` there, which a test holds equal) and their meanings,
which come from the library itself."""

from __future__ import annotations

import numbers

from . import _library as lib
from .numbers import INT32_MAX, INT32_MIN

STATUS_COMPLETED = 0
STATUS_REQUEST_REFUSED = 1
STATUS_FILES_NOT_SET_UP = 10
STATUS_TOO_MANY_CURVE_POINTS = 11
STATUS_AREA_CHECKS_FAILED = 12
STATUS_ZERO_CURVE_PRESSURE = 13
STATUS_UNREADABLE_INPUT = 14
STATUS_INPUT_OUT_OF_RANGE = 15
STATUS_OUTPUT_NOT_WRITTEN = 16
STATUS_INTERNAL_FAILURE = 17
STATUS_CANCELLED = 18
STATUS_OUT_OF_SEQUENCE = 19
STATUS_INVALID_ARGUMENT = 20

# The stops for the input data, raised as InputError.
INPUT_STATUSES = (
    STATUS_TOO_MANY_CURVE_POINTS,
    STATUS_AREA_CHECKS_FAILED,
    STATUS_ZERO_CURVE_PRESSURE,
    STATUS_UNREADABLE_INPUT,
    STATUS_INPUT_OUT_OF_RANGE,
)

# The library's text for any number outside its table (a test holds the two equal).
UNKNOWN_STATUS = "unknown status"


def status_text(status: int) -> str:
    """What an engine status word means, in a few words; "unknown status" for any whole
    number that is not a status, however large or negative."""
    if isinstance(status, bool) or not isinstance(status, numbers.Integral):
        raise TypeError(f"a status is a whole number, not {status!r}")
    if not INT32_MIN <= status <= INT32_MAX:
        return UNKNOWN_STATUS  # the library takes 32 bits: a wider value would wrap to another
    return lib.library().veldor_status_text(int(status)).decode()
