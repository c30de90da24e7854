"""Analyse examples/square_footing.dat in memory and print what the engine found.

    VELDOR_LIBRARY=build/src/libveldor.so PYTHONPATH=python /usr/bin/python3 examples/python/run_example.py
"""

from pathlib import Path

import veldor

EXAMPLE = Path(__file__).resolve().parents[1] / "square_footing.dat"

problem = veldor.Problem.read(EXAMPLE)
print(problem.title[0])
with veldor.run(problem) as results:
    units = results.units
    for point in results.points:
        print(
            f"point {point.number} at ({point.x:g}, {point.y:g}) {units.length}: settles {point.total:.3f} {units.settlement}"
        )
    print(f"{len(results.sublayers)} sublayers; beneath point 1:")
    print(f"  {'depth':>6} {'overburden':>10} {'increase':>9} {'settlement':>10}")
    for (depth, increase, settlement), sublayer in list(zip(results.profile(1), results.sublayers))[::4]:
        print(f"  {depth:6.2f} {sublayer.overburden:10.3f} {increase:9.3f} {settlement:10.4f}")
    print(f"{len(results.warnings)} range warnings")
