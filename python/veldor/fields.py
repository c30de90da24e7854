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
LOAD = 6
DRAIN = 7
TIME = 8
PLATE = 9
MAP = 10

UNITS_US = 1
UNITS_SI = 2

UNIT_SYSTEM = 1
PILE_LOAD_DEPTH_MODE = 2
TITLE_1 = 3
TITLE_2 = 4
GROUNDWATER = 5
WATER_TABLE_DEPTH = 6
WATER_UNIT_WEIGHT = 7
STRESS_METHOD = 8
WESTERGAARD_POISSON_RATIO = 9

METHOD_BOUSSINESQ = 0
METHOD_WESTERGAARD = 1
METHOD_TWO_TO_ONE = 2

LAYER_NUMBER = 1
LAYER_DEPTH_TO_BOTTOM = 2
LAYER_UNIT_WEIGHT = 3
LAYER_CURVE = 4
LAYER_THICKNESS_FACTOR = 5
LAYER_SATURATED_UNIT_WEIGHT = 6
LAYER_OWN_PIEZOMETRIC_LEVEL = 7
LAYER_PIEZOMETRIC_DEPTH = 8

CURVE_NUMBER = 1
CURVE_TITLE = 2
CURVE_SLOPE_PERCENT = 3
CURVE_MODEL = 4
CURVE_COMPRESSION_INDEX = 5
CURVE_RECOMPRESSION_INDEX = 6
CURVE_VOID_RATIO = 7
CURVE_COMPRESSION_RATIO = 8
CURVE_RECOMPRESSION_RATIO = 9
CURVE_PRECONSOLIDATION = 10
CURVE_PRECONSOLIDATION_PRESSURE = 11
CURVE_OVERCONSOLIDATION_RATIO = 12
CURVE_PREOVERBURDEN_PRESSURE = 13
CURVE_CONSTRAINED_MODULUS = 14
CURVE_VOLUME_COMPRESSIBILITY = 15
CURVE_MODULUS_NUMBER = 16
CURVE_STRESS_EXPONENT = 17
CURVE_REFERENCE_PRESSURE = 18
CURVE_ELASTIC_MODULUS = 19
CURVE_POISSON_RATIO = 20
CURVE_CONSOLIDATION_COEFFICIENT = 21
CURVE_PERMEABILITY = 22
CURVE_FREE_DRAINING = 23
CURVE_HORIZONTAL_COEFFICIENT = 24
CURVE_SECONDARY_COMPRESSION = 25
CURVE_SECONDARY_INDEX = 26
CURVE_STRAIN_FACTOR = 100  # a column of veldor_analyse_rows only: a factor on the strains

# The forms of the secondary compression index (CURVE_SECONDARY_COMPRESSION);
# veldor.Secondary names them too.
SECONDARY_NONE = 0
SECONDARY_VOID_RATIO = 1
SECONDARY_STRAIN = 2

# The soil models (CURVE_MODEL) and the forms of the preconsolidation pressure
# (CURVE_PRECONSOLIDATION); veldor.SoilModel and veldor.Preconsolidation name them too.
SOIL_CURVE = 0
SOIL_COMPRESSION_INDICES = 1
SOIL_COMPRESSION_RATIOS = 2
SOIL_CONSTRAINED_MODULUS = 3
SOIL_VOLUME_COMPRESSIBILITY = 4
SOIL_MODULUS_NUMBER = 5
SOIL_ELASTIC_MODULUS = 6

NORMALLY_CONSOLIDATED = 0
PRECONSOLIDATION_PRESSURE = 1
OVERCONSOLIDATION_RATIO = 2
PREOVERBURDEN_PRESSURE = 3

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
AREA_RIGID = 10
AREA_APPLIED = 11
AREA_CONSTRUCTION_PERIOD = 12
AREA_REMOVED = 13
AREA_REMOVAL_PERIOD = 14

PILE_NUMBER = 1
PILE_X = 2
PILE_Y = 3
PILE_X_LENGTH = 4
PILE_Y_LENGTH = 5
PILE_ELEVATION = 6
PILE_TOP_DEPTH = 7
PILE_TIP_DEPTH = 8
PILE_LOAD = 9
PILE_APPLIED = 10
PILE_CONSTRUCTION_PERIOD = 11
PILE_REMOVED = 12
PILE_REMOVAL_PERIOD = 13

LOAD_ID = 1
LOAD_KIND = 2
LOAD_PRESSURE = 3
LOAD_UNIT_WEIGHT = 4
LOAD_HEIGHT = 5
LOAD_DEPTH = 6
LOAD_WIDTH = 7
LOAD_PRESSURE_RISE = 8
LOAD_SIDE_SLOPE = 9
LOAD_FORCE = 10
LOAD_FINITE = 11
LOAD_APPLIED = 12
LOAD_CONSTRUCTION_PERIOD = 13
LOAD_REMOVED = 14
LOAD_REMOVAL_PERIOD = 15

LOAD_POLYGON = 1
LOAD_FILL = 2
LOAD_EXCAVATION = 3
LOAD_STRIP = 4
LOAD_EMBANKMENT = 5
LOAD_POINT = 6
LOAD_LINE = 7

DRAIN_ID = 1
DRAIN_PATTERN = 2
DRAIN_SPACING = 3
DRAIN_DIAMETER = 4
DRAIN_SMEAR_RATIO = 5
DRAIN_PERMEABILITY_RATIO = 6
DRAIN_DISCHARGE_CAPACITY = 7
DRAIN_FIRST_LAYER = 8
DRAIN_LAST_LAYER = 9

PATTERN_SQUARE = 1
PATTERN_TRIANGULAR = 2

TIME_UNIT = 1
TIME_TOP_DRAINAGE = 2
TIME_BASE_DRAINAGE = 3
TIME_FIRST_TIME = 4
TIME_LAST_TIME = 5
TIME_TIME_COUNT = 6
TIME_END_OF_PRIMARY_DEGREE = 7
TIME_TIMES = 8
TIME_DEGREES = 9
TIME_ISOCHRONE_TIMES = 10

PLATE_ID = 1
PLATE_POINT = 2
PLATE_ASAOKA_START_TIME = 3
PLATE_ASAOKA_INTERVAL = 4
PLATE_HYPERBOLIC_START_TIME = 5
PLATE_FIT_CURVE = 6
PLATE_FIT_RATE = 7
PLATE_FIT_COMPRESSIBILITY = 8
PLATE_SERIES_MODEL = 1
PLATE_SERIES_RESIDUALS = 2
PLATE_SERIES_FITTED = 3

TIME_DAYS = 0
TIME_YEARS = 1
FACE_OPEN = 1
FACE_CLOSED = 2

# Per kind of record: the number fields by the name of the record's attribute (for the
# problem, those beyond its unit system and pile mode). The texts (titles, identifiers), a
# curve's pairs and slope, a drawn load's vertices and a plate's readings travel by calls of
# their own.
NUMBER_FIELDS = {
    PROBLEM: {
        "groundwater": GROUNDWATER,
        "water_table_depth": WATER_TABLE_DEPTH,
        "water_unit_weight": WATER_UNIT_WEIGHT,
        "stress_method": STRESS_METHOD,
        "westergaard_poisson_ratio": WESTERGAARD_POISSON_RATIO,
    },
    LAYER: {
        "number": LAYER_NUMBER,
        "depth_to_bottom": LAYER_DEPTH_TO_BOTTOM,
        "unit_weight": LAYER_UNIT_WEIGHT,
        "curve": LAYER_CURVE,
        "thickness_factor": LAYER_THICKNESS_FACTOR,
        "saturated_unit_weight": LAYER_SATURATED_UNIT_WEIGHT,
        "own_piezometric_level": LAYER_OWN_PIEZOMETRIC_LEVEL,
        "piezometric_depth": LAYER_PIEZOMETRIC_DEPTH,
    },
    CURVE: {
        "number": CURVE_NUMBER,
        "model": CURVE_MODEL,
        "compression_index": CURVE_COMPRESSION_INDEX,
        "recompression_index": CURVE_RECOMPRESSION_INDEX,
        "void_ratio": CURVE_VOID_RATIO,
        "compression_ratio": CURVE_COMPRESSION_RATIO,
        "recompression_ratio": CURVE_RECOMPRESSION_RATIO,
        "preconsolidation": CURVE_PRECONSOLIDATION,
        "preconsolidation_pressure": CURVE_PRECONSOLIDATION_PRESSURE,
        "overconsolidation_ratio": CURVE_OVERCONSOLIDATION_RATIO,
        "preoverburden_pressure": CURVE_PREOVERBURDEN_PRESSURE,
        "constrained_modulus": CURVE_CONSTRAINED_MODULUS,
        "volume_compressibility": CURVE_VOLUME_COMPRESSIBILITY,
        "modulus_number": CURVE_MODULUS_NUMBER,
        "stress_exponent": CURVE_STRESS_EXPONENT,
        "reference_pressure": CURVE_REFERENCE_PRESSURE,
        "elastic_modulus": CURVE_ELASTIC_MODULUS,
        "poisson_ratio": CURVE_POISSON_RATIO,
        "consolidation_coefficient": CURVE_CONSOLIDATION_COEFFICIENT,
        "permeability": CURVE_PERMEABILITY,
        "free_draining": CURVE_FREE_DRAINING,
        "horizontal_coefficient": CURVE_HORIZONTAL_COEFFICIENT,
        "secondary_compression": CURVE_SECONDARY_COMPRESSION,
        "secondary_index": CURVE_SECONDARY_INDEX,
    },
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
        "rigid": AREA_RIGID,
        "applied": AREA_APPLIED,
        "construction_period": AREA_CONSTRUCTION_PERIOD,
        "removed": AREA_REMOVED,
        "removal_period": AREA_REMOVAL_PERIOD,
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
        "applied": PILE_APPLIED,
        "construction_period": PILE_CONSTRUCTION_PERIOD,
        "removed": PILE_REMOVED,
        "removal_period": PILE_REMOVAL_PERIOD,
    },
    LOAD: {
        "kind": LOAD_KIND,
        "pressure": LOAD_PRESSURE,
        "unit_weight": LOAD_UNIT_WEIGHT,
        "height": LOAD_HEIGHT,
        "depth": LOAD_DEPTH,
        "width": LOAD_WIDTH,
        "pressure_rise": LOAD_PRESSURE_RISE,
        "side_slope": LOAD_SIDE_SLOPE,
        "force": LOAD_FORCE,
        "finite": LOAD_FINITE,
        "applied": LOAD_APPLIED,
        "construction_period": LOAD_CONSTRUCTION_PERIOD,
        "removed": LOAD_REMOVED,
        "removal_period": LOAD_REMOVAL_PERIOD,
    },
    DRAIN: {
        "pattern": DRAIN_PATTERN,
        "spacing": DRAIN_SPACING,
        "diameter": DRAIN_DIAMETER,
        "smear_ratio": DRAIN_SMEAR_RATIO,
        "permeability_ratio": DRAIN_PERMEABILITY_RATIO,
        "discharge_capacity": DRAIN_DISCHARGE_CAPACITY,
        "first_layer": DRAIN_FIRST_LAYER,
        "last_layer": DRAIN_LAST_LAYER,
    },
    PLATE: {
        "point": PLATE_POINT,
        "asaoka_start_time": PLATE_ASAOKA_START_TIME,
        "asaoka_interval": PLATE_ASAOKA_INTERVAL,
        "hyperbolic_start_time": PLATE_HYPERBOLIC_START_TIME,
        "fit_curve": PLATE_FIT_CURVE,
        "fit_rate": PLATE_FIT_RATE,
        "fit_compressibility": PLATE_FIT_COMPRESSIBILITY,
    },
    TIME: {
        "unit": TIME_UNIT,
        "top_drainage": TIME_TOP_DRAINAGE,
        "base_drainage": TIME_BASE_DRAINAGE,
        "first_time": TIME_FIRST_TIME,
        "last_time": TIME_LAST_TIME,
        "time_count": TIME_TIME_COUNT,
        "end_of_primary_degree": TIME_END_OF_PRIMARY_DEGREE,
    },
}

# The lists of the time request by the name of its attribute.
TIME_LISTS = {"times": TIME_TIMES, "degrees": TIME_DEGREES, "isochrone_times": TIME_ISOCHRONE_TIMES}

TEXT_FIELDS = {
    CURVE: {"title": CURVE_TITLE},
    AREA: {"id": AREA_ID},
    LOAD: {"id": LOAD_ID},
    DRAIN: {"id": DRAIN_ID},
    PLATE: {"id": PLATE_ID},
}

# The lists of a problem by kind, in the order of the input.
LISTS = {
    LAYER: "layers",
    CURVE: "curves",
    POINT: "points",
    AREA: "areas",
    PILE: "piles",
    LOAD: "loads",
    DRAIN: "drains",
    PLATE: "plates",
}
KINDS = {name: kind for kind, name in LISTS.items()}
