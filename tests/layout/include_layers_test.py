"""Every #include "..." under src/, cli/ and include/ goes down the layers, never up.

Run as: include_layers_test.py SOURCE_ROOT. Exits non-zero, naming each file, line and
include, when a folder includes one above it or a folder the table does not know.
"""

import re
import sys
import tempfile
from pathlib import Path

# The layers from the bottom. A folder may include its own headers and those of the layers
# below its own; folders of one layer do not include each other. "veldor" is the public
# headers in include/veldor, "cli" the runner's folder.
LAYERS = [
    ["veldor"],
    ["model"],
    ["elementary", "status", "files", "parallel"],
    ["input"],
    ["problem_json"],  # reads numbers as the classic text does
    ["stress", "settlement", "consolidation", "monitoring", "distortion"],
    # Rigid footings' pressures and the settlement in time, both through the stress and
    # settlement steps.
    ["footing", "time_settlement"],
    ["report/format"],
    ["report"],
    ["html"],
    ["engine"],
    ["api"],
    ["export", "cli"],
]
RANK = {folder: rank for rank, layer in enumerate(LAYERS) for folder in layer}
SCANNED = {"src": None, "cli": "cli", "include": None}
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')


def folder_of(root: Path, path: Path) -> str:
    """The layer folder a source file lives in: "report/format", "cli", "veldor"."""
    relative = path.relative_to(root)
    top = relative.parts[0]
    if SCANNED[top] is not None:
        return SCANNED[top]
    return "/".join(relative.parts[1:-1])


def included_folder(including: str, name: str) -> str:
    """The folder of an included header: its path's folders, or the includer's own."""
    return name.rsplit("/", 1)[0] if "/" in name else including


def violations(root: Path) -> list[str]:
    found = []
    for top in SCANNED:
        for path in sorted((root / top).rglob("*")):
            if path.suffix not in {".h", ".cpp", ".c"}:
                continue
            folder = folder_of(root, path)
            for number, line in enumerate(path.read_text(errors="replace").splitlines(), 1):
                match = INCLUDE.match(line)
                if not match:
                    continue
                target = included_folder(folder, match.group(1))
                place = f"{path.relative_to(root)}:{number}: {match.group(1)}"
                if folder not in RANK:
                    found.append(f"{place}: folder {folder} is in no layer")
                elif target not in RANK:
                    found.append(f"{place}: folder {target} is in no layer")
                elif target != folder and RANK[target] >= RANK[folder]:
                    found.append(f"{place}: {folder} may not include {target}")
    return found


def check_the_checker() -> list[str]:
    """A small tree with one include of each kind: only the faulty ones are named."""
    with tempfile.TemporaryDirectory() as scratch:
        root = Path(scratch)
        files = {
            "src/model/a.h": '#include "model/b.h"\n#include "veldor/veldor.h"\n',
            "src/settlement/c.cpp": '#include "report/format/fixed_line.h"\n',
            "src/input/d.cpp": '#include "stress/e.h"\n#include "files/f.h"\n',
            "src/report/g.cpp": '#include "report/format/h.h"\n#include "settlement/c.h"\n',
            "src/report/format/i.cpp": '#include "report/j.h"\n',
            "src/api/k.cpp": '#include "newfolder/l.h"\n#include "engine/m.h"\n',
            "cli/n.cpp": '#include "o.h"\n#include "api/p.h"\n',
            "include/veldor/q.h": '#include "veldor/veldor.h"\n',
        }
        for name, text in files.items():
            (root / name).parent.mkdir(parents=True, exist_ok=True)
            (root / name).write_text(text)
        named = [v.split(": ", 1)[0] for v in violations(root)]
        expected = [
            "src/api/k.cpp:1",
            "src/input/d.cpp:1",
            "src/report/format/i.cpp:1",
            "src/settlement/c.cpp:1",
        ]
        if sorted(named) != expected:
            return [f"the checker names {sorted(named)}, not {expected}"]
    return []


def main() -> int:
    problems = check_the_checker() + violations(Path(sys.argv[1]))
    for problem in problems:
        print(problem)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
