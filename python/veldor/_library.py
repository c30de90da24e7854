"""Finding and loading the engine's C library (libveldor.so, veldor.dll) through ctypes."""

from __future__ import annotations

import ctypes
import ctypes.util
import os
import sys
import threading
from pathlib import Path

from .errors import LibraryNotFoundError

ENVIRONMENT_VARIABLE = "VELDOR_LIBRARY"

if sys.platform == "win32":
    _FILE_NAMES = ("veldor.dll", "libveldor.dll")
elif sys.platform == "darwin":
    _FILE_NAMES = ("libveldor.dylib",)
else:
    _FILE_NAMES = ("libveldor.so",)

# Beside the package, in an installation's library folders, and in the build folder of a
# source tree (python/veldor lies two levels below the top, build/src holds the library).
_SUBDIRECTORIES = (
    "",
    "lib",
    "lib64",
    "bin",
    f"lib/{getattr(sys.implementation, '_multiarch', '')}",
    "build/src",
)


class Handle(ctypes.c_void_p):
    """A veldor_run* handle."""


class ErrorInfo(ctypes.Structure):
    _fields_ = [
        ("status", ctypes.c_int32),
        ("line", ctypes.c_int32),
        ("record_number", ctypes.c_int32),
        ("field_number", ctypes.c_int32),
        ("record_name", ctypes.c_char * 64),
        ("field_name", ctypes.c_char * 64),
        ("found", ctypes.c_char * 256),
        ("message", ctypes.c_char * 4096),
    ]


class Summary(ctypes.Structure):
    _fields_ = [
        ("stage", ctypes.c_int32),
        ("status", ctypes.c_int32),
        ("unit_system", ctypes.c_int32),
        ("layers", ctypes.c_int32),
        ("curves", ctypes.c_int32),
        ("points", ctypes.c_int32),
        ("areas", ctypes.c_int32),
        ("piles", ctypes.c_int32),
        ("pile_load_depth_mode", ctypes.c_int32),
        ("sublayers", ctypes.c_int32),
        ("depth_points", ctypes.c_int32),
        ("warnings", ctypes.c_int32),
        ("title1", ctypes.c_char * 72),
        ("title2", ctypes.c_char * 72),
    ]


class UnitInfo(ctypes.Structure):
    _fields_ = [
        ("system", ctypes.c_int32),
        ("name", ctypes.c_char * 32),
        ("length", ctypes.c_char * 8),
        ("pressure", ctypes.c_char * 8),
        ("density", ctypes.c_char * 16),
        ("force", ctypes.c_char * 8),
        ("settlement", ctypes.c_char * 8),
    ]


class LayerRecord(ctypes.Structure):
    _fields_ = [
        ("number", ctypes.c_int32),
        ("depth_to_bottom", ctypes.c_float),
        ("unit_weight", ctypes.c_float),
        ("curve_index", ctypes.c_int32),
        ("thickness_factor", ctypes.c_float),
    ]


class CurveRecord(ctypes.Structure):
    _fields_ = [
        ("number", ctypes.c_int32),
        ("pair_count", ctypes.c_int32),
        ("kind", ctypes.c_int32),
        ("slope", ctypes.c_float),
        ("title", ctypes.c_char * 64),
    ]


class PairRecord(ctypes.Structure):
    _fields_ = [("strain", ctypes.c_float), ("pressure", ctypes.c_float)]


class LoadRecord(ctypes.Structure):
    _fields_ = [
        ("shape", ctypes.c_int32),
        ("x", ctypes.c_float),
        ("y", ctypes.c_float),
        ("x_length", ctypes.c_float),
        ("y_length", ctypes.c_float),
        ("slope", ctypes.c_float),
        ("load", ctypes.c_float),
        ("elevation", ctypes.c_float),
        ("pile_top_depth", ctypes.c_float),
        ("pile_tip_depth", ctypes.c_float),
        ("id", ctypes.c_char * 8),
    ]


class PointRecord(ctypes.Structure):
    _fields_ = [
        ("number", ctypes.c_int32),
        ("x", ctypes.c_float),
        ("y", ctypes.c_float),
        ("start_layer", ctypes.c_int32),
        ("start_sublayer", ctypes.c_int32),
        ("total_settlement", ctypes.c_float),
    ]


class SublayerRecord(ctypes.Structure):
    _fields_ = [
        ("number", ctypes.c_int32),
        ("layer", ctypes.c_int32),
        ("curve_index", ctypes.c_int32),
        ("depth_to_top", ctypes.c_float),
        ("centre_depth", ctypes.c_float),
        ("depth_to_bottom", ctypes.c_float),
        ("thickness", ctypes.c_float),
        ("unit_weight", ctypes.c_float),
        ("thickness_factor", ctypes.c_float),
        ("overburden", ctypes.c_float),
        ("initial_strain", ctypes.c_float),
    ]


class PointSublayerRecord(ctypes.Structure):
    _fields_ = [
        ("centre_depth", ctypes.c_float),
        ("average_stress_increase", ctypes.c_float),
        ("settlement", ctypes.c_float),
    ]


class SublayerStateRecord(ctypes.Structure):
    _fields_ = [("sublayer", ctypes.c_int32), ("branch", ctypes.c_int32)] + [
        (name, ctypes.c_double)
        for name in (
            "centre_depth",
            "thickness",
            "total_stress",
            "pore_pressure",
            "effective_stress",
            "preconsolidation",
            "stress_increase",
            "final_effective_stress",
            "strain",
            "settlement",
        )
    ]


class WarningRecord(ctypes.Structure):
    _fields_ = [
        ("point", ctypes.c_int32),
        ("sublayer", ctypes.c_int32),
        ("curve_index", ctypes.c_int32),
        ("kind", ctypes.c_int32),
        ("final_pressure", ctypes.c_float),
        ("limit", ctypes.c_float),
    ]


class RigidFootingRecord(ctypes.Structure):
    _fields_ = [
        ("area", ctypes.c_int32),
        ("settlement", ctypes.c_double),
        ("tilt_x", ctypes.c_double),
        ("tilt_y", ctypes.c_double),
        ("misfit", ctypes.c_double),
        ("iterations", ctypes.c_int32),
        ("cell_count", ctypes.c_int32),
        ("cells_per_row", ctypes.c_int32),
    ]


class ContactCellRecord(ctypes.Structure):
    _fields_ = [(name, ctypes.c_double) for name in ("x", "y", "area", "pressure")]


class TimeStageRecord(ctypes.Structure):
    _fields_ = [("start", ctypes.c_double), ("end", ctypes.c_double), ("sign", ctypes.c_int32)]


class PlateEstimateRecord(ctypes.Structure):
    _fields_ = [("made", ctypes.c_int32)] + [
        (name, ctypes.c_double)
        for name in (
            "start_time",
            "interval",
            "start_settlement",
            "intercept",
            "slope",
            "determination",
            "final_settlement",
            "cv_over_drainage_path_squared",
        )
    ] + [("reason", ctypes.c_char * 256)]


class PlateFitRecord(ctypes.Structure):
    _fields_ = [
        (name, ctypes.c_int32) for name in ("made", "curve", "converged", "iterations", "value_count")
    ] + [("root_mean_square_error", ctypes.c_double), ("reason", ctypes.c_char * 256)]


class FittedValueRecord(ctypes.Structure):
    _fields_ = [
        ("name", ctypes.c_char * 32),
        ("initial", ctypes.c_double),
        ("fitted", ctypes.c_double),
        ("standard_error", ctypes.c_double),
        ("soil_value", ctypes.c_char * 32),
        ("soil_initial", ctypes.c_double),
        ("soil_fitted", ctypes.c_double),
    ]


class FindingRecord(ctypes.Structure):
    _fields_ = [
        ("item", ctypes.c_char * 64),
        ("field", ctypes.c_char * 64),
        ("value", ctypes.c_char * 64),
        ("message", ctypes.c_char * 512),
    ]


class Time(ctypes.Structure):
    _fields_ = [(name, ctypes.c_int32) for name in ("year", "month", "day", "hour", "minute", "second")]


class ReportOptions(ctypes.Structure):
    _fields_ = [
        ("version_label", ctypes.c_char_p),
        ("prepared_by", ctypes.c_char_p),
        ("input_file_name", ctypes.c_char_p),
        ("output_file_name", ctypes.c_char_p),
        ("plot_file_name", ctypes.c_char_p),
        ("use_time", ctypes.c_int32),
        ("time", Time),
    ]


class Issue(ctypes.Structure):
    _fields_ = [
        ("size", ctypes.c_uint32),
        ("status", ctypes.c_int32),
        ("kind", ctypes.c_int32),
        ("index", ctypes.c_int32),
        ("item", ctypes.c_char * 64),
        ("field", ctypes.c_char * 64),
        ("value", ctypes.c_char * 64),
        ("message", ctypes.c_char * 512),
    ]


TRACE_FUNCTION = ctypes.CFUNCTYPE(None, ctypes.c_void_p, ctypes.c_char_p)
PROGRESS_FUNCTION = ctypes.CFUNCTYPE(ctypes.c_int32, ctypes.c_void_p, ctypes.c_int32, ctypes.c_int32)

_I32 = ctypes.c_int32
_SIZE = ctypes.c_size_t
_DOUBLES = ctypes.POINTER(ctypes.c_double)
_INT32S = ctypes.POINTER(ctypes.c_int32)
_PROTOTYPES = {
    "veldor_version": (ctypes.c_char_p, []),
    "veldor_status_text": (ctypes.c_char_p, [_I32]),
    "veldor_run_create": (Handle, []),
    "veldor_run_destroy": (None, [Handle]),
    "veldor_set_trace": (_I32, [Handle, TRACE_FUNCTION, ctypes.c_void_p]),
    "veldor_set_progress": (_I32, [Handle, PROGRESS_FUNCTION, ctypes.c_void_p]),
    "veldor_read_file": (_I32, [Handle, ctypes.c_char_p]),
    "veldor_read_text": (_I32, [Handle, ctypes.c_char_p, _SIZE]),
    "veldor_analyse": (_I32, [Handle]),
    "veldor_error": (_I32, [Handle, ctypes.POINTER(ErrorInfo)]),
    "veldor_get_summary": (_I32, [Handle, ctypes.POINTER(Summary)]),
    "veldor_get_units": (_I32, [Handle, ctypes.POINTER(UnitInfo)]),
    "veldor_get_layers": (_I32, [Handle, ctypes.POINTER(LayerRecord), _I32]),
    "veldor_get_curves": (_I32, [Handle, ctypes.POINTER(CurveRecord), _I32]),
    "veldor_get_curve_pairs": (_I32, [Handle, _I32, ctypes.POINTER(PairRecord), _I32]),
    "veldor_get_areas": (_I32, [Handle, ctypes.POINTER(LoadRecord), _I32]),
    "veldor_get_piles": (_I32, [Handle, ctypes.POINTER(LoadRecord), _I32]),
    "veldor_get_points": (_I32, [Handle, ctypes.POINTER(PointRecord), _I32]),
    "veldor_get_sublayers": (_I32, [Handle, ctypes.POINTER(SublayerRecord), _I32]),
    "veldor_get_depth_points": (_I32, [Handle, ctypes.POINTER(ctypes.c_float), _I32]),
    "veldor_get_stress_increase": (_I32, [Handle, _I32, ctypes.POINTER(ctypes.c_float), _I32]),
    "veldor_get_point_profile": (_I32, [Handle, _I32, ctypes.POINTER(PointSublayerRecord), _I32]),
    "veldor_get_sublayer_states": (
        _I32,
        [Handle, _I32, ctypes.POINTER(SublayerStateRecord), _I32, _SIZE],
    ),
    "veldor_get_warnings": (_I32, [Handle, ctypes.POINTER(WarningRecord), _I32]),
    "veldor_get_findings": (_I32, [Handle, ctypes.POINTER(FindingRecord), _I32]),
    "veldor_get_rigid_footings": (_I32, [Handle, ctypes.POINTER(RigidFootingRecord), _I32]),
    "veldor_get_contact_cells": (_I32, [Handle, _I32, ctypes.POINTER(ContactCellRecord), _I32]),
    "veldor_new_problem": (_I32, [Handle, _I32]),
    "veldor_count": (_I32, [Handle, _I32]),
    "veldor_add": (_I32, [Handle, _I32, ctypes.POINTER(_I32)]),
    "veldor_remove": (_I32, [Handle, _I32, _I32]),
    "veldor_set_value": (_I32, [Handle, _I32, _I32, _I32, ctypes.c_double]),
    "veldor_get_value": (_I32, [Handle, _I32, _I32, _I32, _DOUBLES]),
    "veldor_set_text": (_I32, [Handle, _I32, _I32, _I32, ctypes.c_char_p]),
    "veldor_get_text": (_SIZE, [Handle, _I32, _I32, _I32, ctypes.c_char_p, _SIZE]),
    "veldor_set_curve_pairs": (_I32, [Handle, _I32, _DOUBLES, _DOUBLES, _I32]),
    "veldor_get_curve_pair_values": (_I32, [Handle, _I32, _DOUBLES, _DOUBLES, _I32]),
    "veldor_set_load_vertices": (_I32, [Handle, _I32, _DOUBLES, _DOUBLES, _I32]),
    "veldor_get_load_vertices": (_I32, [Handle, _I32, _DOUBLES, _DOUBLES, _I32]),
    "veldor_set_time_list": (_I32, [Handle, _I32, _DOUBLES, _I32]),
    "veldor_get_time_list": (_I32, [Handle, _I32, _DOUBLES, _I32]),
    "veldor_get_times": (_I32, [Handle, _DOUBLES, _I32]),
    "veldor_get_time_stages": (_I32, [Handle, ctypes.POINTER(TimeStageRecord), _I32]),
    "veldor_get_final_primary": (_I32, [Handle, _DOUBLES, _I32]),
    "veldor_get_time_settlements": (_I32, [Handle, _I32, _DOUBLES, _DOUBLES, _DOUBLES, _I32]),
    "veldor_get_layer_degrees": (_I32, [Handle, _I32, _I32, _DOUBLES, _I32]),
    "veldor_get_times_to_degree": (_I32, [Handle, _I32, _DOUBLES, _I32]),
    "veldor_get_isochrone": (_I32, [Handle, _I32, _I32, _DOUBLES, _I32]),
    "veldor_set_plate_readings": (_I32, [Handle, _I32, _DOUBLES, _DOUBLES, _I32]),
    "veldor_get_plate_readings": (_I32, [Handle, _I32, _DOUBLES, _DOUBLES, _I32]),
    "veldor_get_plate_estimates": (
        _I32,
        [
            Handle,
            _I32,
            ctypes.POINTER(PlateEstimateRecord),
            ctypes.POINTER(PlateEstimateRecord),
            ctypes.POINTER(PlateFitRecord),
        ],
    ),
    "veldor_get_plate_fitted_values": (_I32, [Handle, _I32, ctypes.POINTER(FittedValueRecord), _I32]),
    "veldor_get_plate_series": (_I32, [Handle, _I32, _I32, _DOUBLES, _I32]),
    "veldor_validate": (_I32, [Handle]),
    "veldor_get_issue": (_I32, [Handle, _I32, ctypes.POINTER(Issue)]),
    "veldor_write_report": (_I32, [Handle, ctypes.c_char_p, ctypes.POINTER(ReportOptions)]),
    "veldor_write_plot": (_I32, [Handle, ctypes.c_char_p]),
    "veldor_write_messages": (_I32, [Handle, ctypes.c_char_p]),
    "veldor_write_json": (_I32, [Handle, ctypes.c_char_p]),
    "veldor_write_csv": (_I32, [Handle, ctypes.c_char_p]),
    "veldor_write_html": (_I32, [Handle, ctypes.c_char_p, ctypes.POINTER(ReportOptions)]),
    "veldor_write_error": (_I32, [Handle, ctypes.POINTER(ErrorInfo)]),
    "veldor_report_text": (_SIZE, [Handle, ctypes.POINTER(ReportOptions), ctypes.c_char_p, _SIZE]),
    "veldor_plot_text": (_SIZE, [Handle, ctypes.c_char_p, _SIZE]),
    "veldor_messages_text": (_SIZE, [Handle, ctypes.c_char_p, _SIZE]),
    "veldor_json_text": (_SIZE, [Handle, ctypes.c_char_p, _SIZE]),
    "veldor_csv_text": (_SIZE, [Handle, _I32, ctypes.c_char_p, _SIZE]),
    "veldor_problem_text": (_SIZE, [Handle, ctypes.c_char_p, _SIZE]),
    "veldor_read_problem_json_file": (_I32, [Handle, ctypes.c_char_p]),
    "veldor_read_problem_json_text": (_I32, [Handle, ctypes.c_char_p, _SIZE]),
    "veldor_problem_json_text": (_SIZE, [Handle, ctypes.c_char_p, _SIZE]),
    "veldor_set_distortion_json": (_I32, [Handle, ctypes.c_char_p, _SIZE]),
    "veldor_distortion_json_text": (_SIZE, [Handle, ctypes.c_char_p, _SIZE]),
    "veldor_set_map_json": (_I32, [Handle, ctypes.c_char_p, _SIZE]),
    "veldor_map_json_text": (_SIZE, [Handle, ctypes.c_char_p, _SIZE]),
    "veldor_set_map_points": (_I32, [Handle, _DOUBLES, _DOUBLES, _I32, _I32]),
    "veldor_get_map_positions": (_I32, [Handle, _I32, _I32, _DOUBLES, _DOUBLES]),
    "veldor_analyse_rows": (_I32, [Handle, _I32, _I32, _INT32S, _INT32S, _INT32S, _DOUBLES, _DOUBLES, _INT32S]),
    "veldor_map_results_json_text": (_SIZE, [Handle, _DOUBLES, ctypes.c_int64, ctypes.c_char_p, _SIZE]),
    "veldor_get_map_values": (_I32, [Handle, _DOUBLES, _DOUBLES, _DOUBLES, _I32]),
    "veldor_set_threads": (_I32, [Handle, _I32]),
    "veldor_html_text": (_SIZE, [Handle, ctypes.POINTER(ReportOptions), ctypes.c_char_p, _SIZE]),
}

_lock = threading.Lock()
_library: ctypes.CDLL | None = None


def candidate_paths() -> list[str]:
    """Where the library is looked for, in order: the file named by $VELDOR_LIBRARY; beside
    this package; the library folders of an installation that holds this package (as
    ``cmake --install`` lays it out); the build/ folder of a source tree that holds it;
    then the system loader's path."""
    named = os.environ.get(ENVIRONMENT_VARIABLE)
    if named:
        return [named]
    package = Path(__file__).resolve().parent
    paths = []
    for ancestor in [package, *list(package.parents)[:4]]:
        for subdirectory in _SUBDIRECTORIES:
            for name in _FILE_NAMES:
                path = ancestor / subdirectory / name
                if str(path) not in paths:
                    paths.append(str(path))
    found = ctypes.util.find_library("veldor")
    paths.append(found or _FILE_NAMES[0])
    return paths


def library() -> ctypes.CDLL:
    """The loaded library, with its prototypes declared; loaded once per process."""
    global _library
    with _lock:
        if _library is None:
            _library = _load()
        return _library


def _load() -> ctypes.CDLL:
    tried = []
    named = bool(os.environ.get(ENVIRONMENT_VARIABLE))
    for path in candidate_paths():
        is_file_path = os.sep in path or (os.altsep and os.altsep in path)
        if is_file_path and not os.path.exists(path):
            tried.append(f"{path} (missing)")
            continue
        try:
            loaded = ctypes.CDLL(path)
        except OSError as error:
            tried.append(f"{path} ({error})")
            if named:
                break
            continue
        _declare(loaded)
        return loaded
    raise LibraryNotFoundError(
        "the veldor library was not found; set VELDOR_LIBRARY to its path. Looked for:\n  "
        + "\n  ".join(tried)
    )


def _declare(loaded: ctypes.CDLL) -> None:
    for name, (result, arguments) in _PROTOTYPES.items():
        function = getattr(loaded, name)
        function.restype = result
        function.argtypes = arguments
