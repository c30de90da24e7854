"""Where the runs of a study are computed: in this process, in a pool of local processes,
or on the workers of a Dask cluster.

Every executor computes the same thing: batches of input rows, each row applied to a copy
of the study's problem and analysed by the study's run function. The rows are drawn before
any executor sees them, so the results do not depend on the executor.
"""

from __future__ import annotations

import concurrent.futures
import ctypes
import os
import sys
from typing import Callable, Sequence

from ..errors import EngineError

# The problem, the inputs and the run function a batch needs; the same for every batch.
Shared = tuple


def run_rows(shared: Shared, rows: Sequence[Sequence[float]]) -> list:
    """Analyse each row of input values: per row the totals of every point (a tuple), or
    the text of the error that stopped the run."""
    problem, inputs, run_function = shared
    results = []
    for row in rows:
        case = problem.copy()
        try:
            for study_input, value in zip(inputs, row):
                study_input.apply(case, value)
            results.append(tuple(run_function(case.to_text())))
        except (EngineError, ValueError) as error:
            results.append(str(error))
    return results


class Executor:
    """Where the batches of a study run."""

    def map(self, shared: Shared, batches: list, done: Callable[[int], None]) -> list:
        """The results of ``run_rows(shared, batch)`` for every batch, in batch order;
        ``done(rows)`` is called as each batch finishes."""
        raise NotImplementedError

    def workers(self) -> int:
        """How many runs go on at once: the default batch size follows from it."""
        raise NotImplementedError


class InProcess(Executor):
    """Runs in this process; with ``threads`` above 1 on a pool of threads (the engine
    runs without the interpreter lock, so threads work in parallel)."""

    def __init__(self, threads: int = 1):
        self.threads = threads

    def map(self, shared: Shared, batches: list, done: Callable[[int], None]) -> list:
        if self.threads <= 1:
            results = []
            for batch in batches:
                results.append(run_rows(shared, batch))
                done(len(batch))
            return results
        with concurrent.futures.ThreadPoolExecutor(self.threads) as pool:
            return _gather(pool, lambda batch: pool.submit(run_rows, shared, batch), batches, done)

    def workers(self) -> int:
        return max(self.threads, 1)


_shared_in_process: Shared | None = None


def _keep_shared(shared: Shared) -> None:
    global _shared_in_process
    _shared_in_process = shared


def _run_rows_of_process(rows):
    return run_rows(_shared_in_process, rows)


class ProcessPool(Executor):
    """Runs on a pool of local processes, one per core by default. Each process receives
    the problem once and then batches of rows."""

    def __init__(self, processes: int | None = None):
        self.processes = processes or os.cpu_count() or 1

    def map(self, shared: Shared, batches: list, done: Callable[[int], None]) -> list:
        with concurrent.futures.ProcessPoolExecutor(
            self.processes, initializer=_keep_shared, initargs=(shared,)
        ) as pool:
            return _gather(pool, lambda batch: pool.submit(_run_rows_of_process, batch), batches, done)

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


def _run_rows_on_worker(shared: Shared, rows):
    _keep_freed_memory()
    return run_rows(shared, rows)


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
        from distributed import as_completed

        shared_future = self.client.scatter(shared, broadcast=True, hash=False)
        function = _run_rows_on_worker if self.keep_freed_memory else run_rows
        futures = [self.client.submit(function, shared_future, batch, pure=False) for batch in batches]
        index = {future.key: i for i, future in enumerate(futures)}
        results = [None] * len(batches)
        for future in as_completed(futures):
            i = index[future.key]
            results[i] = future.result()
            done(len(batches[i]))
            future.release()
        return results

    def workers(self) -> int:
        return max(sum(self.client.nthreads().values()), 1)


def _gather(pool, submit, batches: list, done: Callable[[int], None]) -> list:
    futures = {submit(batch): i for i, batch in enumerate(batches)}
    results = [None] * len(batches)
    for future in concurrent.futures.as_completed(futures):
        i = futures[future]
        results[i] = future.result()
        done(len(batches[i]))
    return results
