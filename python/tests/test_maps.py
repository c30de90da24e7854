"""A problem document with a map: the package does not take maps yet, and says so rather than
dropping the map."""

from pathlib import Path

import pytest

from veldor import Problem, ProblemError

pytestmark = pytest.mark.usefixtures("engine")

SITE = Path(__file__).resolve().parents[2] / "examples" / "site_map.json"


def test_a_document_with_a_map_is_refused_naming_the_map():
    with pytest.raises(ProblemError) as refused:
        Problem.read_json(SITE)
    assert refused.value.where == "map"
    assert refused.value.field == "map"
    # Without its map the same document reads.
    text = SITE.read_text()
    without = text[: text.index(',\n  "map"')] + "\n}\n"
    assert Problem.parse_json(without).areas[0].id == "P1"
