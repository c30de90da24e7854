"""A pool of local worker processes for the runs of a study, each worker holding the study's
problem and receiving rows of input values in tasks.

The pool knows which rows each worker holds, so that it can keep what a worker finished and
place what it did not when the worker dies: every row's outcome is sent back as soon as it
is computed; the row a worker was running when it died is run once more on a new worker
and reported by its index when that worker dies too; the rows it had not begun go to other
workers. Workers ignore Ctrl-C, which reaches the whole process group: the study's process
stops them itself, at once, when it is interrupted.
"""

from __future__ import annotations

import collections
import multiprocessing
import multiprocessing.connection
import signal
from typing import Callable, Sequence

from .rows import Shared, run_rows

# A row whose worker dies is tried this many times in all before it is reported.
ATTEMPTS = 2
# How long a stopped worker has to end before it is killed, in seconds.
STOP_GRACE = 1.0


def _serve(connection, shared: Shared) -> None:
    """A worker's loop: a task is a list of rows; the outcome of each row goes back as soon
    as it is computed; None or a closed connection ends the worker."""
    signal.signal(signal.SIGINT, signal.SIG_IGN)
    while True:
        try:
            rows = connection.recv()
        except EOFError:
            return
        if rows is None:
            return
        for row in rows:
            connection.send(run_rows(shared, [row])[0])


class _Worker:
    def __init__(self, context, shared: Shared):
        self.connection, child = context.Pipe()
        self.process = context.Process(target=_serve, args=(child, shared), daemon=True)
        self.process.start()
        child.close()
        self.rows: collections.deque[int] = collections.deque()  # sent, not yet answered

    def stop(self) -> None:
        if self.process.is_alive():
            self.process.terminate()
            self.process.join(STOP_GRACE)
        if self.process.is_alive():
            self.process.kill()
        self.process.join()
        self.connection.close()

    def death(self) -> str:
        code = self.process.exitcode
        if code is not None and code < 0:
            try:
                return f"signal {-code}, {signal.Signals(-code).name}"
            except ValueError:
                return f"signal {-code}"
        return f"exit code {code}"


def map_rows(
    shared: Shared, rows: Sequence[tuple], tasks: list[list[int]], processes: int, done: Callable[[int], None]
) -> list:
    """The outcome of every row (a tuple of totals, or the text of what stopped it), running
    ``tasks`` (lists of row indices) on ``processes`` workers."""
    context = multiprocessing.get_context()
    outcomes: list = [None] * len(rows)
    attempts = [0] * len(rows)
    pending = collections.deque(tasks)
    workers: list[_Worker] = []
    try:
        while pending or any(worker.rows for worker in workers):
            while len(workers) < processes and pending:
                workers.append(_Worker(context, shared))
            for worker in workers:
                if not worker.rows and pending:
                    task = pending.popleft()
                    worker.rows.extend(task)
                    worker.connection.send([rows[i] for i in task])
            ready = multiprocessing.connection.wait(
                [worker.connection for worker in workers] + [worker.process.sentinel for worker in workers]
            )
            for worker in list(workers):
                if worker.connection not in ready and worker.process.sentinel not in ready:
                    continue
                alive = _receive(worker, outcomes, done)
                if not alive or not worker.process.is_alive():
                    workers.remove(worker)
                    _place_unfinished(worker, outcomes, attempts, pending, done)
                    worker.stop()
    except BaseException:
        for worker in workers:
            worker.stop()
        raise
    for worker in workers:
        try:
            worker.connection.send(None)
        except OSError:  # it died after its last task
            pass
        worker.process.join(STOP_GRACE)
        worker.stop()
    return outcomes


def _receive(worker: _Worker, outcomes: list, done: Callable[[int], None]) -> bool:
    """Take every outcome the worker has sent; False when its connection has closed."""
    try:
        while worker.connection.poll():
            outcome = worker.connection.recv()
            index = worker.rows.popleft()
            outcomes[index] = outcome
            done(1)
    except (EOFError, OSError):
        return False
    return True


def _place_unfinished(
    worker: _Worker, outcomes: list, attempts: list, pending, done: Callable[[int], None]
) -> None:
    """After a worker died: its running row is tried again or reported, its other rows go to
    the other workers."""
    if not worker.rows:
        return
    worker.process.join()
    running = worker.rows.popleft()
    attempts[running] += 1
    if attempts[running] < ATTEMPTS:
        pending.appendleft([running])
    else:
        outcomes[running] = (
            f"the worker process running it stopped ({worker.death()}), on each of {ATTEMPTS} tries"
        )
        done(1)
    if worker.rows:
        pending.append(list(worker.rows))
