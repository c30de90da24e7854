"""Every name the package cites in its messages and docstrings, and that its guide cites,
exists: ``veldor.x.y`` anywhere in a string, and :class:/:func:/:meth:/:attr: references
within the module or class that cites them."""

import ast
import dataclasses
import importlib
import re
import types
from pathlib import Path

import pytest

import veldor

PACKAGE = Path(veldor.__file__).parent
GUIDE = Path(__file__).resolve().parents[2] / "docs" / "python.md"

CITED = re.compile(r"(?<![\w./-])veldor(?:\.[A-Za-z_]\w*)+")
ROLE = re.compile(r":(?:class|func|meth|attr):`([A-Za-z_][\w.]*)`")
# File names of the library and the runner, not Python names: veldor.dll, veldor.h, ...
FILE_SUFFIXES = {"dll", "so", "dylib", "h", "exe"}


def _has(owner, name: str, instance_attributes: dict) -> bool:
    """Whether ``owner`` has the attribute ``name``: of its own, as a field of a dataclass, or
    (``instance_attributes`` by class name) set on its instances."""
    if hasattr(owner, name):
        return True
    if isinstance(owner, type):
        fields = {f.name for f in dataclasses.fields(owner)} if dataclasses.is_dataclass(owner) else set()
        return name in fields or name in instance_attributes.get(owner.__qualname__, set())
    return False


def resolves(dotted: str) -> bool:
    """Whether ``veldor.a.b`` names a module, or an attribute or field of what precedes it."""
    parts = dotted.split(".")
    found = importlib.import_module(parts[0])
    for i, part in enumerate(parts[1:], 2):
        if not _has(found, part, {}):
            try:
                found = importlib.import_module(".".join(parts[:i]))
            except ModuleNotFoundError:
                return False
        elif i < len(parts):
            found = getattr(found, part, None)
    return True


def cited_names(text: str) -> list[str]:
    return [name for name in CITED.findall(text) if name.rsplit(".", 1)[1] not in FILE_SUFFIXES]


def _instance_attributes(node: ast.ClassDef) -> set[str]:
    """The attributes a class's methods set on ``self``."""
    return {
        target.attr
        for assignment in ast.walk(node)
        if isinstance(assignment, (ast.Assign, ast.AnnAssign))
        for target in (assignment.targets if isinstance(assignment, ast.Assign) else [assignment.target])
        if isinstance(target, ast.Attribute)
        and isinstance(target.value, ast.Name)
        and target.value.id == "self"
    }


def role_references(tree: ast.Module, module, package=None):
    """(line, reference, resolved) of each role reference in the strings of a module: a
    ``veldor.`` name as it reads, any other looked up in the classes around it, the module,
    then the package the module belongs to."""
    instance_attributes = {
        node.name: _instance_attributes(node) for node in ast.walk(tree) if isinstance(node, ast.ClassDef)
    }

    def visit(node, scopes):
        if isinstance(node, ast.ClassDef):
            scopes = [getattr(scopes[0], node.name, None), *scopes]
        if isinstance(node, ast.Constant) and isinstance(node.value, str):
            for reference in ROLE.findall(node.value):
                if reference.startswith("veldor."):
                    yield node.lineno, reference, resolves(reference)
                else:
                    yield node.lineno, reference, any(
                        _resolves_in(scope, reference, instance_attributes) for scope in scopes if scope
                    )
        for child in ast.iter_child_nodes(node):
            yield from visit(child, scopes)

    yield from visit(tree, [module, package])


def _resolves_in(scope, reference: str, instance_attributes: dict) -> bool:
    *owners, last = reference.split(".")
    for name in owners:
        if not hasattr(scope, name):
            return False
        scope = getattr(scope, name)
    return _has(scope, last, instance_attributes)


SOURCES = sorted(PACKAGE.rglob("*.py"))


def _module_and_package(path: Path):
    name = ".".join(path.relative_to(PACKAGE.parent).with_suffix("").parts).removesuffix(".__init__")
    return importlib.import_module(name), importlib.import_module(name.rpartition(".")[0] or name)


@pytest.mark.parametrize("path", SOURCES, ids=lambda p: str(p.relative_to(PACKAGE)))
def test_the_package_cites_only_names_that_exist(path):
    tree = ast.parse(path.read_text(encoding="utf-8"))
    strings = [
        (node.lineno, node.value)
        for node in ast.walk(tree)
        if isinstance(node, ast.Constant) and isinstance(node.value, str)
    ]
    missing = [(line, name) for line, text in strings for name in cited_names(text) if not resolves(name)]
    references = role_references(tree, *_module_and_package(path))
    missing += [(line, reference) for line, reference, found in references if not found]
    assert missing == []


def test_the_guide_cites_only_names_that_exist():
    names = set(cited_names(GUIDE.read_text(encoding="utf-8")))
    assert "veldor.statuses.STATUS_UNREADABLE_INPUT" in names  # the scan finds the guide's names
    assert sorted(name for name in names if not resolves(name)) == []


@pytest.mark.parametrize(
    "text, missing",
    [
        ("see :func:`veldor.status_text`", []),
        ("look it up in ``veldor.STATUS_TEXT``", ["veldor.STATUS_TEXT"]),
        ("veldor.study.MonteCarlo and veldor.study.Montecarlo", ["veldor.study.Montecarlo"]),
        ("veldor.Problem.curves, veldor.Problem.curve", ["veldor.Problem.curve"]),  # a dataclass's fields
        ("the library (libveldor.so, veldor.dll) and veldor.h", []),
    ],
)
def test_the_scan_tells_a_missing_name_from_an_existing_one(text, missing):
    assert [name for name in cited_names(text) if not resolves(name)] == missing


ROLE_FIXTURE = """
class Report:
    \"\"\"Kept in :attr:`pages`, written by :meth:`write`; see :func:`helper`.\"\"\"

    def __init__(self):
        self.pages = []

    def write(self):
        \"\"\"Raises :class:`Missing`; :meth:`Report.print` and :attr:`sheets` are gone.\"\"\"


def helper():
    raise ValueError("use :func:`Report` instead of :func:`helpers`")
"""


def test_the_role_scan_looks_in_the_class_then_the_module():
    module = types.ModuleType("fixture")
    exec(ROLE_FIXTURE, module.__dict__)
    references = role_references(ast.parse(ROLE_FIXTURE), module)
    assert [reference for _, reference, found in references if not found] == [
        "Missing",
        "Report.print",
        "sheets",
        "helpers",
    ]
