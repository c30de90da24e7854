"""Single-precision numbers as the engine reads and writes them.

The engine stores every quantity as a 32-bit float and reads a real from its text with one
correct rounding to the nearest float32. These helpers do the same in Python, so that a
problem written here reads back in the engine to exactly the values held in the object.
"""

from __future__ import annotations

import functools
import math
import re
import struct
from fractions import Fraction

INT32_MIN = -(2**31)
INT32_MAX = 2**31 - 1
FLOAT32_MAX = struct.unpack("<f", b"\xff\xff\x7f\x7f")[0]

# The form of a real in a free-format record: optionally signed, with or without a point and
# with an E or D exponent.
_REAL = re.compile(r"[+-]?(?:[0-9]+\.?[0-9]*|\.[0-9]+)(?:[EeDd][+-]?[0-9]+)?\Z")


class NumberTextError(ValueError):
    """A value that cannot be read as its field's type; ``problem`` says why in the engine's words."""

    def __init__(self, text: str, problem: str):
        super().__init__(f'found "{text}", {problem.lower()}')
        self.text = text
        self.problem = problem


def _bits(value: float) -> int:
    return struct.unpack("<I", struct.pack("<f", value))[0]


def _from_bits(bits: int) -> float:
    return struct.unpack("<f", struct.pack("<I", bits))[0]


def float32(value: float) -> float:
    """The float32 nearest to ``value`` (ties to even), as a Python float.

    Raises OverflowError when the value lies beyond the float32 range.
    """
    value = float(value)
    if math.isnan(value) or math.isinf(value):
        return value
    return struct.unpack("<f", struct.pack("<f", value))[0]


def _neighbours(value: float) -> list[float]:
    """``value`` (a finite float32) and the float32 values just below and above it."""
    bits = _bits(value)
    result = [value]
    if value == 0.0:
        result += [_from_bits(1), -_from_bits(1)]
    else:
        for step in (-1, 1):
            neighbour = _from_bits(bits + step)
            if not math.isinf(neighbour) and not math.isnan(neighbour):
                result.append(neighbour)
    return result


def float32_from_text(text: str) -> float:
    """Read a real's text into the nearest float32, as the engine does.

    The decimal value is rounded once, exactly (no detour through a double rounding);
    a value too small for single precision reads as zero. Raises NumberTextError for a
    text that is no real number or lies beyond the float32 range.
    """
    if not _REAL.match(text):
        raise NumberTextError(text, "WHICH IS NOT A REAL NUMBER")
    exact = Fraction(text.replace("D", "e").replace("d", "e").replace("E", "e"))
    negative = exact < 0 or text.startswith("-")
    magnitude = abs(exact)
    try:
        approximate = float(magnitude)
    except OverflowError:
        raise NumberTextError(text, "WHICH IS BEYOND THE RANGE OF A REAL NUMBER") from None
    # float() is correct to a double; the float32 nearest the exact value is one of the
    # float32 neighbours of its rounding.
    try:
        start = float32(approximate)
    except OverflowError:
        start = FLOAT32_MAX
    candidates = [c for c in _neighbours(start) if c >= 0.0]
    best = min(candidates, key=lambda c: (abs(Fraction(c) - magnitude), _bits(c) & 1))
    # Past the largest float32 by half an ulp or more, the value has no float32.
    half_ulp_above_max = Fraction(FLOAT32_MAX) + Fraction(2) ** 103
    if magnitude >= half_ulp_above_max:
        raise NumberTextError(text, "WHICH IS BEYOND THE RANGE OF A REAL NUMBER")
    return -best if negative else best


def format_real(value: float) -> str:
    """The shortest text that reads back to the float32 ``value``.

    Among the forms of the fewest significant digits, the nearest one is written in fixed or
    exponent notation, whichever is shorter (fixed on a tie), as the engine's own free-format
    records do: ``2.281621``, ``0.05``, ``1e+20``.
    """
    value = float32(value)
    if math.isnan(value) or math.isinf(value):
        raise ValueError(f"{value!r} has no text in an input data file")
    if value == 0.0:
        return "-0" if math.copysign(1.0, value) < 0 else "0"
    return _shortest_text(value)


@functools.lru_cache(maxsize=65536)
def _shortest_text(value: float) -> str:
    for digits in range(1, 10):
        scientific = f"{value:.{digits - 1}e}"
        # A quick test through a double first; the exact single rounding decides.
        if abs(float(scientific)) <= FLOAT32_MAX and float32(float(scientific)) != value:
            continue
        try:
            if float32_from_text(scientific) == value:
                break
        except NumberTextError:  # rounded up past the float32 range
            continue
    mantissa, exponent = scientific.split("e")
    fixed = _fixed_from_scientific(mantissa, int(exponent))
    return fixed if len(fixed) <= len(scientific) else scientific


def _fixed_from_scientific(mantissa: str, exponent: int) -> str:
    sign = "-" if mantissa.startswith("-") else ""
    digits = mantissa.lstrip("-").replace(".", "")
    point = 1 + exponent
    if point <= 0:
        return f"{sign}0.{'0' * -point}{digits}"
    if point >= len(digits):
        return f"{sign}{digits}{'0' * (point - len(digits))}"
    return f"{sign}{digits[:point]}.{digits[point:]}"
