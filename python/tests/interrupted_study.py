"""A study that runs for a minute unless interrupted: started by the interrupt tests as
`interrupted_study.py EXECUTOR`, with EXECUTOR one of in-process, threads, processes, dask."""

import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
sys.path.insert(0, str(Path(__file__).resolve().parents[1]))

import fake_engine  # noqa: E402
import problems  # noqa: E402
from veldor.study import AreaLoad, Dask, InProcess, Parametric, ProcessPool  # noqa: E402


def main(kind: str) -> None:
    study = Parametric(
        problems.tank(points=2), {AreaLoad("TK"): [1.0 + k / 1000 for k in range(3000)]}, fake_engine.slow_echo
    )
    if kind == "dask":
        import distributed

        with distributed.LocalCluster(
            n_workers=2, processes=True, threads_per_worker=1, dashboard_address=None
        ) as cluster, distributed.Client(cluster) as client:
            study.run(Dask(client), progress=False)
        return
    executor = {"in-process": InProcess(), "threads": InProcess(threads=2), "processes": ProcessPool(2)}[kind]
    study.run(executor, progress=False)


if __name__ == "__main__":
    main(sys.argv[1])
