"""Where the runs of a study are computed: in this process, in a pool of local processes,
or on the workers of a Dask cluster.

Every executor computes the same thing: batches of input rows, each row applied to a copy
of the study's problem and analysed by the study's run function. The rows are drawn before
any executor sees them, so the results do not depend on the executor.

An interrupt (Ctrl-C) or an exception raised by the ``done`` callback stops every executor
within a moment: the queued batches are cancelled, the running ones stop (threads after
their current run, processes at once) and the exception goes on to the caller.
"""

from __future__ import annotations

import concurrent.futures
import ctypes
import os
import sys
import threading
import time
import uuid
from typing import Callable

from .process_pool import map_rows
from .rows import Shared, run_rows


class Executor:
    """Where the batches of a study run."""

    def map(self, shared: Shared, batches: list, done: Callable[[int], None]) -> list:
        """The results of ``run_rows(shared, batch)`` for every batch, in batch order;
        ``done(rows)`` is called as each batch finishes."""
        raise NotImplementedError

    def workers(self) -> int:
        """How many runs go on at once: the default batch size follows from it."""
        raise NotImplementedError

    def run_tasks(
        self, work: Callable, shared, tasks: list, done: Callable[[int], None], failed: Callable
    ) -> list:
        """The results of ``work(shared, task, cancelled)`` for every task, in task order;
        ``done(i)`` is called as task ``i`` finishes, and ``failed(i, error)`` gives the
        result of a task that raised (or raises in its turn). ``cancelled`` is None or has
        ``is_set()``: a task may stop early once it is set."""
        raise NotImplementedError(f"{type(self).__name__} runs only the rows of a study")


class InProcess(Executor):
    """Runs in this process; with ``threads`` above 1 on a pool of threads (the engine
    runs without the interpreter lock, so threads work in parallel)."""

    def __init__(self, threads: int = 1):
        self.threads = threads

    def map(self, shared: Shared, batches: list, done: Callable[[int], None]) -> list:
        return self.run_tasks(run_rows, shared, batches, lambda i: done(len(batches[i])), _raise)

    def run_tasks(
        self, work: Callable, shared, tasks: list, done: Callable[[int], None], failed: Callable
    ) -> list:
        if self.threads <= 1:
            results = []
            for i, task in enumerate(tasks):
                try:
                    results.append(work(shared, task, None))
                except Exception as error:
                    results.append(failed(i, error))
                done(i)
            return results
        cancelled = threading.Event()
        pool = concurrent.futures.ThreadPoolExecutor(self.threads)
        try:
            return _gather(lambda task: pool.submit(work, shared, task, cancelled), tasks, done, failed)
        except BaseException:
            cancelled.set()
            raise
        finally:
            pool.shutdown(wait=True, cancel_futures=True)

    def workers(self) -> int:
        return max(self.threads, 1)


class ProcessPool(Executor):
    """Runs on a pool of local processes, one per core by default. Each process receives
    the problem once and then batches of rows.

    A worker process that dies (killed, or crashed by a run) loses nothing that it
    finished: the run it was computing is run once more on a new process and, when that
    one dies too, listed in the study's ``failures`` by its index; the runs it had not
    begun go to the other processes."""

    def __init__(self, processes: int | None = None):
        self.processes = processes or os.cpu_count() or 1

    def map(self, shared: Shared, batches: list, done: Callable[[int], None]) -> list:
        rows = [row for batch in batches for row in batch]
        tasks, first = [], 0
        for batch in batches:
            tasks.append(list(range(first, first + len(batch))))
            first += len(batch)
        outcomes = map_rows(shared, rows, tasks, self.processes, done)
        return [[outcomes[i] for i in task] for task in tasks]

    def workers(self) -> int:
        return self.processes


_memory_kept = False


def _keep_freed_memory() -> None:
    """Let glibc keep freed memory for the next run in this process.

    Dask's nanny starts workers with MALLOC_TRIM_THRESHOLD_=65536, which also fixes glibc's
    mmap threshold: every engine run (3.2 MB of problem data) is then mapped afresh and
    faulted in page by page, several times slower for small problems. Raising both
    thresholds once restores the speed of a plain process.
    """
    global _memory_kept
    if _memory_kept:
        return
    _memory_kept = True
    if not sys.platform.startswith("linux"):
        return
    try:
        libc = ctypes.CDLL(None)
        libc.mallopt(_M_TRIM_THRESHOLD, 64 << 20)
        libc.mallopt(_M_MMAP_THRESHOLD, 16 << 20)
    except (OSError, AttributeError):  # not glibc
        pass


_M_TRIM_THRESHOLD = -1
_M_MMAP_THRESHOLD = -3


def _on_worker(work: Callable, shared, task, cancelled, keep_freed_memory: bool):
    if keep_freed_memory:
        _keep_freed_memory()
    return work(shared, task, cancelled)


class _ClusterCancel:
    """The cancelling of a study on a Dask cluster, as a named ``distributed.Event`` that a
    running batch asks the scheduler about at most every quarter second."""

    INTERVAL = 0.25

    def __init__(self, name: str):
        self.name = name
        self._seen = False
        self._next_look = 0.0

    def __getstate__(self):
        return {"name": self.name}

    def __setstate__(self, state):
        self.__init__(state["name"])

    def set(self, client) -> None:
        from distributed import Event

        Event(self.name, client=client).set()

    def is_set(self) -> bool:
        now = time.monotonic()
        if not self._next_look:  # the first look waits too: a short batch never asks
            self._next_look = now + self.INTERVAL
        elif not self._seen and now >= self._next_look:
            from distributed import Event

            self._seen = Event(self.name).is_set()
            self._next_look = now + self.INTERVAL
        return self._seen


class Dask(Executor):
    """Runs on the workers of a Dask distributed cluster through ``client``: the problem is
    broadcast to every worker once, then the batches of rows are submitted and gathered as
    they finish. Each worker needs the veldor package importable and the engine's library
    installed (or named by VELDOR_LIBRARY in the worker's environment).

    With ``keep_freed_memory`` (the default) each worker process lets the C library keep
    freed memory for its next run instead of the Dask nanny's aggressive trimming, which
    slows small runs several times (Linux with glibc only)."""

    def __init__(self, client, keep_freed_memory: bool = True):
        self.client = client
        self.keep_freed_memory = keep_freed_memory

    def map(self, shared: Shared, batches: list, done: Callable[[int], None]) -> list:
        def failed(i, error):  # the batch's workers died (KilledWorker), ...
            return [f"its batch of runs failed on the cluster: {error!r}"] * len(batches[i])

        return self.run_tasks(run_rows, shared, batches, lambda i: done(len(batches[i])), failed)

    def run_tasks(
        self, work: Callable, shared, tasks: list, done: Callable[[int], None], failed: Callable
    ) -> list:
        from distributed import as_completed

        shared_future = self.client.scatter(shared, broadcast=True, hash=False)
        cancelled = _ClusterCancel(f"veldor-study-{uuid.uuid4().hex}")
        futures = [
            self.client.submit(
                _on_worker, work, shared_future, task, cancelled, self.keep_freed_memory, pure=False
            )
            for task in tasks
        ]
        index = {future.key: i for i, future in enumerate(futures)}
        results = [None] * len(tasks)
        try:
            for future in as_completed(futures):
                i = index[future.key]
                try:
                    results[i] = future.result()
                except Exception as error:
                    results[i] = failed(i, error)
                done(i)
                future.release()
        except BaseException:
            cancelled.set(self.client)
            self.client.cancel(futures)
            raise
        return results

    def workers(self) -> int:
        return max(sum(self.client.nthreads().values()), 1)


def _raise(i: int, error: Exception):
    raise error


def _gather(submit, tasks: list, done: Callable[[int], None], failed: Callable) -> list:
    futures = {submit(task): i for i, task in enumerate(tasks)}
    results = [None] * len(tasks)
    for future in concurrent.futures.as_completed(futures):
        i = futures[future]
        try:
            results[i] = future.result()
        except Exception as error:
            results[i] = failed(i, error)
        done(i)
    return results
