"""A text progress bar for long studies, on the standard error stream."""

from __future__ import annotations

import sys
import time


class Progress:
    """Shows ``done/total runs`` and the rate on one terminal line.

    ``enabled`` None shows the bar only when ``stream`` (default stderr) is a terminal;
    True shows it anyway, False never.
    """

    WIDTH = 30

    def __init__(self, total: int, enabled: bool | None = None, stream=None, label: str = "runs"):
        self.stream = sys.stderr if stream is None else stream
        if enabled is None:
            isatty = getattr(self.stream, "isatty", None)
            enabled = bool(isatty and isatty())
        self.enabled = enabled
        self.total = total
        self.done = 0
        self.label = label
        self.started = time.monotonic()
        self._last_drawn = 0.0
        if self.enabled:
            self._draw()

    def update(self, runs: int) -> None:
        """Count ``runs`` more finished runs."""
        self.done += runs
        now = time.monotonic()
        if self.enabled and (now - self._last_drawn >= 0.1 or self.done >= self.total):
            self._draw()

    def _draw(self) -> None:
        self._last_drawn = time.monotonic()
        fraction = self.done / self.total if self.total else 1.0
        filled = int(round(fraction * self.WIDTH))
        elapsed = self._last_drawn - self.started
        rate = f"  {self.done / elapsed:.0f} {self.label}/s" if elapsed > 0 and self.done else ""
        bar = "#" * filled + "." * (self.WIDTH - filled)
        self.stream.write(f"\r[{bar}] {self.done}/{self.total} {self.label}{rate}")
        self.stream.flush()

    def close(self) -> None:
        """End the bar's line."""
        if self.enabled:
            self._draw()
            self.stream.write("\n")
            self.stream.flush()

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()
