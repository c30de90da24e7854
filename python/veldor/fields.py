"""The kinds of record and the field codes of the library's building calls: each ``X`` here
is ``VELDOR_X`` of veldor_api.h (a test holds them equal), and the attribute of the package's
record that each field holds."""

from __future__ import annotations

PROBLEM = 0
LAYER = 1
CURVE = 2
POINT = 3
AREA = 4
PILE = 5

UNITS_US = 1
UNITS_SI = 2

UNIT_SYSTEM = 1
PILE_LOAD_DEPTH_MODE = 2
TITLE_1 = 3
TITLE_2 = 4

LAYER_NUMBER = 1
LAYER_DEPTH_TO_BOTTOM = 2
LAYER_UNIT_WEIGHT = 3
LAYER_CURVE = 4
LAYER_THICKNESS_FACTOR = 5

CURVE_NUMBER = 1
CURVE_TITLE = 2
CURVE_SLOPE_PERCENT = 3

POINT_NUMBER = 1
POINT_X = 2
POINT_Y = 3
POINT_START_LAYER = 4

AREA_ID = 1
AREA_SHAPE = 2
AREA_X = 3
AREA_Y = 4
AREA_X_LENGTH = 5
AREA_Y_LENGTH = 6
AREA_SLOPE = 7
AREA_LOADING = 8
AREA_ELEVATION = 9

PILE_NUMBER = 1
PILE_X = 2
PILE_Y = 3
PILE_X_LENGTH = 4
PILE_Y_LENGTH = 5
PILE_ELEVATION = 6
PILE_TOP_DEPTH = 7
PILE_TIP_DEPTH = 8
PILE_LOAD = 9

# Per kind of record: the number fields by the name of the record's attribute. The texts
# (titles, area identifiers) and a curve's pairs and slope travel by calls of their own.
NUMBER_FIELDS = {
    LAYER: {
        "number": LAYER_NUMBER,
        "depth_to_bottom": LAYER_DEPTH_TO_BOTTOM,
        "unit_weight": LAYER_UNIT_WEIGHT,
        "curve": LAYER_CURVE,
        "thickness_factor": LAYER_THICKNESS_FACTOR,
    },
    CURVE: {"number": CURVE_NUMBER},
    POINT: {"number": POINT_NUMBER, "x": POINT_X, "y": POINT_Y, "start_layer": POINT_START_LAYER},
    AREA: {
        "shape": AREA_SHAPE,
        "x": AREA_X,
        "y": AREA_Y,
        "x_length": AREA_X_LENGTH,
        "y_length": AREA_Y_LENGTH,
        "slope": AREA_SLOPE,
        "load": AREA_LOADING,
        "elevation": AREA_ELEVATION,
    },
    PILE: {
        "number": PILE_NUMBER,
        "x": PILE_X,
        "y": PILE_Y,
        "x_length": PILE_X_LENGTH,
        "y_length": PILE_Y_LENGTH,
        "elevation": PILE_ELEVATION,
        "top_depth": PILE_TOP_DEPTH,
        "tip_depth": PILE_TIP_DEPTH,
        "load": PILE_LOAD,
    },
}

TEXT_FIELDS = {CURVE: {"title": CURVE_TITLE}, AREA: {"id": AREA_ID}}

# The lists of a problem by kind, in the order of the input.
LISTS = {LAYER: "layers", CURVE: "curves", POINT: "points", AREA: "areas", PILE: "piles"}
KINDS = {name: kind for kind, name in LISTS.items()}
