"""No two classes of one name in one namespace under src/ and cli/.

Two definitions of a class of the same qualified name in different files break the one
definition rule without a word from the compiler: the linker keeps one copy of the code both
instantiate (a std::vector of each, a sort), and the other class's objects are handled as the
first's. Classes in an anonymous namespace belong to their file and may repeat.

Run as: one_class_per_name_test.py SOURCE_ROOT. Exits non-zero, naming both places of each
name defined twice.
"""

import re
import sys
import tempfile
from pathlib import Path

# A definition at the start of a line (namespace-level, as the sources are formatted); a
# forward declaration ends with ";" and is no definition, and a template's specialisation
# (the name followed by "<") is the same class.
DEFINITION = re.compile(
    r"^(?:struct|class|union|enum(?:\s+class)?)\s+([A-Za-z_]\w*)\b(?!\s*<)(?![^;{]*;)")
OPENS = re.compile(r"^namespace\s*([\w:]*)\s*\{")
CLOSES = re.compile(r"^\}\s*//\s*namespace\b")


def definitions(path: Path, root: Path) -> list[tuple[str, str]]:
    """(qualified name, place) of each class a file defines outside anonymous namespaces."""
    found = []
    scopes: list[str] = []
    for number, line in enumerate(path.read_text(errors="replace").splitlines(), 1):
        if opened := OPENS.match(line):
            scopes.append(opened.group(1))
        elif CLOSES.match(line) and scopes:
            scopes.pop()
        elif (defined := DEFINITION.match(line)) and "" not in scopes:
            qualified = "::".join([*scopes, defined.group(1)])
            found.append((qualified, f"{path.relative_to(root)}:{number}"))
    return found


def duplicates(root: Path) -> list[str]:
    places: dict[str, list[str]] = {}
    for folder in ("src", "cli"):
        for path in sorted((root / folder).rglob("*")):
            if path.suffix in (".h", ".cpp"):
                for name, place in definitions(path, root):
                    places.setdefault(name, []).append(place)
    return [f"{name} is defined at {' and '.join(at)}" for name, at in places.items() if len(at) > 1]


def check_the_checker() -> list[str]:
    """A small tree: a name defined in two headers of one namespace is named; the same name in
    another namespace, in an anonymous namespace, specialised or declared ahead is not."""
    with tempfile.TemporaryDirectory() as scratch:
        root = Path(scratch)
        files = {
            "src/a/one.h": "namespace veldor::a {\n\nstruct Twice {\n  int x;\n};\n"
            "template <>\nstruct Twice<int> {};\n\n}  // namespace veldor::a\n",
            "src/a/two.h": "namespace veldor::a {\n\nstruct Twice final {\n  double y;\n};\n"
            "struct Ahead;\n\n}  // namespace veldor::a\n",
            "src/b/three.h": "namespace veldor::b {\n\nstruct Twice {};\nstruct Ahead {};\n\n"
            "}  // namespace veldor::b\n",
            "src/b/four.cpp": "namespace veldor::b {\nnamespace {\n\nstruct Ahead {};\n\n"
            "}  // namespace\n}  // namespace veldor::b\n",
            "cli/five.cpp": "namespace {\n\nclass Twice {};\n\n}  // namespace\n",
        }
        for name, text in files.items():
            (root / name).parent.mkdir(parents=True, exist_ok=True)
            (root / name).write_text(text)
        found = duplicates(root)
        expected = ["veldor::a::Twice is defined at src/a/one.h:3 and src/a/two.h:3"]
        if found != expected:
            return [f"the checker finds {found}, not {expected}"]
    return []


def main() -> int:
    problems = check_the_checker() + duplicates(Path(sys.argv[1]))
    for problem in problems:
        print(problem)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
