/* veldor library interface: foundation-settlement analyses held in handles.
 *
 * Library: veldor (libveldor.so, veldor.dll). Plain C, callable from any language that
 * calls C. Every analysis lives in its own handle (veldor_run): nothing is shared between
 * handles, so any number of handles can be read, analysed and written at the same time on
 * different threads. Calls on one handle are serialised by the handle itself.
 *
 * A typical host:
 *
 *   veldor_run* run = veldor_run_create();
 *   int32_t status = veldor_read_file(run, "footing.dat");
 *   if (status == VELDOR_STATUS_COMPLETED) status = veldor_analyse(run);
 *   if (status == VELDOR_STATUS_COMPLETED) { ... veldor_get_points(run, points, n) ... }
 *   else { veldor_error_info error; veldor_error(run, &error); puts(error.message); }
 *   veldor_write_report(run, "footing.out", NULL);
 *   veldor_run_destroy(run);
 *
 * Conventions
 * - Statuses are the status words of IVELDOR (veldor.h: 0, 1, 10 to 17) and the few of
 *   this interface below (18 to 20). veldor_status_text() explains each one.
 * - Records are numbered from 1 as the report numbers them: point 1 is the first point of
 *   the input, sublayer 1 the top sublayer.
 * - Array getters fill a caller-provided array: they copy at most `capacity` records into
 *   `out` and return the number of records available (so a call with NULL and 0 asks for
 *   the size). They return 0 for a NULL handle or an index that names no record.
 * - Text getters copy at most capacity - 1 bytes and a terminating NUL into `buffer` (when
 *   capacity > 0) and return the length of the whole text without the NUL.
 * - Strings in records are NUL-terminated and keep the input's fixed width: titles and area
 *   identifiers hold their trailing blanks.
 * - Numbers are the engine's own 32-bit floats; strains are fractions (the input gives
 *   percent); the units are those of the problem's unit system (veldor_get_units).
 * - Paths are UTF-8. Files are written beside their final name and renamed into place, so a
 *   failed write never leaves a half-written file under the final name (status 16); only
 *   regular files and new names are written (see Writing).
 * - No function writes to the console or reads names.dat.
 * - Callbacks run on the calling thread, inside the call that reads or analyses. A call on
 *   the handle from inside its own callback is refused (19, or 0 and empty results).
 * - Counts in records are held within the capacities (a negative count read holds none).
 * - Results (totals, profiles, stress increases, warnings) are meaningful once
 *   veldor_analyse has returned 0; before that they are 0.
 * - veldor_run_destroy must not overlap another call on the same handle.
 */
#ifndef VELDOR_VELDOR_API_H
#define VELDOR_VELDOR_API_H

#include <stddef.h>
#include <stdint.h>

#include "veldor/veldor.h"

#if defined(_WIN32)
#if defined(VELDOR_BUILDING_API)
#define VELDOR_API __declspec(dllexport)
#else
#define VELDOR_API __declspec(dllimport)
#endif
#else
#define VELDOR_API __attribute__((visibility("default")))
#endif

#define VELDOR_VERSION_MAJOR 1
#define VELDOR_VERSION_MINOR 1
#define VELDOR_VERSION_PATCH 0

/* Statuses of this interface, beyond IVELDOR's status words. */
/** The progress callback asked to stop; the analysis has no results. */
#define VELDOR_STATUS_CANCELLED 18
/** The call came out of sequence: analysing before a problem was read without a stop,
 * or writing before anything was read. */
#define VELDOR_STATUS_OUT_OF_SEQUENCE 19
/** A required argument was NULL or out of range. */
#define VELDOR_STATUS_INVALID_ARGUMENT 20

/* Stages of a handle (veldor_summary.stage). */
#define VELDOR_STAGE_EMPTY 0    /* created, nothing read yet */
#define VELDOR_STAGE_READ 1     /* a problem read without a stop: ready to analyse */
#define VELDOR_STAGE_STOPPED 2  /* the read or the analysis stopped: see veldor_error */
#define VELDOR_STAGE_ANALYSED 3 /* the analysis completed: results available */

/* Kinds of compressibility curve (veldor_curve.kind). */
#define VELDOR_CURVE_TABULATED 1     /* 2 to 48 (strain, pressure) pairs, linear in log P */
#define VELDOR_CURVE_F_P_SLOPE 2     /* strain grows by |slope| per unit of pressure */
#define VELDOR_CURVE_F_LOG_P_SLOPE 3 /* strain grows by slope per tenfold pressure */

/* Shapes of loads (veldor_load.shape). Areas with another shape stop the read (12). */
#define VELDOR_SHAPE_RECTANGLE 1
#define VELDOR_SHAPE_CIRCLE 2
#define VELDOR_SHAPE_PILE 3

/* Kinds of warning (veldor_warning.kind). */
#define VELDOR_WARNING_BELOW_RANGE 1 /* final pressure below the curve's first pressure */
#define VELDOR_WARNING_ABOVE_RANGE 2 /* final pressure above the curve's last pressure */
/** A preconsolidation pressure given below the effective stress in place (index and ratio
 * models): the soil is taken as normally consolidated. */
#define VELDOR_WARNING_PRECONSOLIDATION_BELOW_OVERBURDEN 3
/** No effective stress (not above 0) at a sublayer's centre beneath a model that needs no
 * logarithm (modulus, mv, E and Poisson's ratio, a tabulated curve, an F-P slope): the run goes
 * on; the logarithmic models stop with 15 there instead. */
#define VELDOR_WARNING_NO_EFFECTIVE_STRESS 4

/* Tables of veldor_csv_text. */
#define VELDOR_CSV_POINTS 1            /* points.csv: one row per settlement point */
#define VELDOR_CSV_PROFILES 2          /* profiles.csv: one row per point and sublayer */
#define VELDOR_CSV_SUBLAYERS 3         /* sublayers.csv: the sublayer states of a described soil */
#define VELDOR_CSV_CONTACT_PRESSURES 4 /* contact_pressures.csv: the rigid footings' cells */
#define VELDOR_CSV_TIME_SETTLEMENTS 5  /* time_settlements.csv: each point at each time */
#define VELDOR_CSV_MAP 6               /* map.csv: each map point's final settlement */

#ifdef __cplusplus
extern "C" {
#endif

/** One analysis: the problem as read, its results, its outputs and its error. Opaque. */
typedef struct veldor_run veldor_run;

/** Receives one line of the reader's trace (what IVELDOR writes to the console while it
 * reads), without its line terminator; also the data-error block of a stop. */
typedef void (*veldor_trace_fn)(void* user, const char* line);

/** Receives the progress of the stress computation, the long step of an analysis: `done`
 * of `total` load-and-point pairs, reported as each settlement point is finished (all its
 * loads), on the thread that called veldor_analyse. Return 0 to go on, nonzero to cancel the
 * analysis. */
typedef int32_t (*veldor_progress_fn)(void* user, int32_t done, int32_t total);

/** Where and why a read or an analysis stopped. */
typedef struct veldor_error_info {
  int32_t status;        /* the status of the stop; 0 when there was none */
  int32_t line;          /* 1-based line of the input data; 0 when no line applies */
  int32_t record_number; /* the record's number among its kind, e.g. 3 for the third
                            layer record; 0 when none */
  int32_t field_number;  /* 1-based field of the record; 0 when no single field applies */
  char record_name[64];  /* e.g. "SOIL LAYER RECORD", "CURVE 2 PAIR RECORD" */
  char field_name[64];   /* e.g. "DEPTH TO BOTTOM" */
  char found[256];       /* the text or value found in the field; empty when none */
  char message[4096];    /* the whole message as the report and message file show it,
                            lines separated by '\n' (cut to fit) */
} veldor_error_info;

/** The state of a handle and the sizes of its problem and results. */
typedef struct veldor_summary {
  int32_t stage;       /* VELDOR_STAGE_... */
  int32_t status;      /* status of the last read or analysis */
  int32_t unit_system; /* 1 U.S. gravitational, 2 S.I. absolute */
  int32_t layers;
  int32_t curves;
  int32_t points;
  int32_t areas;
  int32_t piles;
  int32_t pile_load_depth_mode; /* 1, 2 or 3 */
  int32_t sublayers;
  int32_t depth_points; /* 2 x sublayers + 1 once the profile is built */
  int32_t warnings;     /* warnings of the analysis (veldor_get_warnings) */
  char title1[72];      /* the two 68-character title lines, trailing blanks kept */
  char title2[72];
} veldor_summary;

/** Unit symbols of the problem's unit system. */
typedef struct veldor_units {
  int32_t system;     /* 1 or 2 */
  char name[32];      /* "U.S. gravitational" or "S.I. absolute" */
  char length[8];     /* "ft" or "m": depths, coordinates, dimensions */
  char pressure[8];   /* "ksf" or "kPa": pressures, stresses, area loadings */
  char density[16];   /* "lb/ft3" (unit weight) or "kg/m3" (mass density) */
  char force[8];      /* "kip" or "kN": pile loads */
  char settlement[8]; /* "in" or "mm" */
} veldor_units;

typedef struct veldor_layer {
  int32_t number; /* as written in the input */
  float depth_to_bottom;
  float unit_weight;   /* lb/ft3, or kg/m3 (converted from the input's kN/m3) */
  int32_t curve_index; /* 1-based position of the layer's curve in the input */
  float thickness_factor;
} veldor_layer;

typedef struct veldor_curve {
  int32_t number;     /* the curve's printed number */
  int32_t pair_count; /* as read; below 2 the curve is a slope */
  int32_t kind;       /* VELDOR_CURVE_... */
  float slope;        /* fraction, for the two slope kinds; 0 for a tabulated curve */
  char title[64];     /* 60 characters */
} veldor_curve;

typedef struct veldor_pair {
  float strain;   /* fraction */
  float pressure; /* pressure unit */
} veldor_pair;

/** A loaded area or a pile. */
typedef struct veldor_load {
  int32_t shape; /* VELDOR_SHAPE_... */
  float x;       /* centre */
  float y;
  float x_length;
  float y_length;
  float slope; /* tangent of a rectangle's angle to the X axis; 0 for piles */
  float load;  /* a pressure for areas, a force for piles */
  float elevation;
  float pile_top_depth; /* piles only */
  float pile_tip_depth; /* piles only */
  char id[8];           /* the area's 4-character identifier; blank for piles */
} veldor_load;

typedef struct veldor_point {
  int32_t number; /* as written in the input */
  float x;
  float y;
  int32_t start_layer;
  int32_t start_sublayer;
  float total_settlement; /* settlement unit; 0 until analysed */
} veldor_point;

typedef struct veldor_sublayer {
  int32_t number;
  int32_t layer; /* the soil layer it was cut from */
  int32_t curve_index;
  float depth_to_top;
  float centre_depth;
  float depth_to_bottom;
  float thickness;
  float unit_weight;
  float thickness_factor;
  float overburden;     /* at the centre, pressure unit */
  float initial_strain; /* F0, fraction */
} veldor_sublayer;

/** One sublayer beneath one point. */
typedef struct veldor_point_sublayer {
  float centre_depth;
  float average_stress_increase; /* Table 6 */
  float settlement;              /* Table 7, settlement unit */
} veldor_point_sublayer;

/** How a sublayer's soil took its change (veldor_sublayer_state.branch). */
#define VELDOR_BRANCH_CURVE 0                  /* a tabulated or slope curve */
#define VELDOR_BRANCH_NORMALLY_CONSOLIDATED 1  /* on Cc (or CR) from the in-situ stress */
#define VELDOR_BRANCH_OVERCONSOLIDATED 2       /* on Cr (or RR), staying below s'p */
#define VELDOR_BRANCH_CROSSING 3               /* on Cr up to s'p, then on Cc */
#define VELDOR_BRANCH_UNLOADING 4              /* the stress fell: swelling, negative strain */
#define VELDOR_BRANCH_MODULUS 5                /* a constrained modulus, loading */

/** One sublayer beneath one point, in double precision: its in-situ state at the centre and
 * how it settled. Pressures in the pressure unit, depths in the length unit, the settlement in
 * the settlement unit. A problem whose soil is only tabulated and slope curves has no pore
 * pressure and no preconsolidation pressure: there the effective stress is the overburden,
 * the preconsolidation pressure 0, and the values are those of the single-precision tables. */
typedef struct veldor_sublayer_state {
  int32_t sublayer;
  int32_t branch; /* VELDOR_BRANCH_... */
  double centre_depth;
  double thickness;
  double total_stress;           /* in place */
  double pore_pressure;          /* in place */
  double effective_stress;       /* in place */
  double preconsolidation;       /* s'p; 0 for a curve */
  double stress_increase;        /* the sublayer's average */
  double final_effective_stress; /* in place plus the increase */
  double strain;                 /* fraction, positive in compression */
  double settlement;             /* negative for heave */
} veldor_sublayer_state;

/** One warning of the settlement computation, in the order written. A described soil warns
 * beneath every point that reaches the sublayer. */
typedef struct veldor_warning {
  int32_t point; /* 1-based position of the point */
  int32_t sublayer;
  int32_t curve_index;
  int32_t kind; /* VELDOR_WARNING_... */
  /* Range kinds: overburden plus average stress increase. Soil kinds: the effective stress in
   * place at the sublayer's centre (s'v0), rounded to float. */
  float final_pressure;
  /* Range kinds: the curve's first (below) or last (above) pressure. Preconsolidation: the
   * s'p given, rounded to float. No effective stress: 0. */
  float limit;
} veldor_warning;

/** A rigid footing once analysed (docs/rigid_footings.md), in the order of its areas:
 * the plane it settles as, through its centre, and how closely its cells reached it. */
typedef struct veldor_rigid_footing {
  int32_t area;      /* the area's 1-based position among the areas */
  double settlement; /* at the centre, settlement unit */
  double tilt_x;     /* the plane's slopes along X and Y (settlement rise per unit length, */
  double tilt_y;     /* dimensionless), positive where it settles more toward +X or +Y */
  double misfit;     /* the largest departure of a cell centre's settlement from the plane,
                        settlement unit */
  int32_t iterations;
  int32_t cell_count;    /* its contact cells (veldor_get_contact_cells) */
  int32_t cells_per_row; /* a rectangle's cells along each row, a circle's sectors per ring */
} veldor_rigid_footing;

/** One cell of a rigid footing and the uniform contact pressure found on it. Rows of a
 * rectangle along its own x from its -y edge, each from its -x edge; rings of a circle from
 * the centre, each counter-clockwise from the +X direction. */
typedef struct veldor_contact_cell {
  double x; /* the cell's centroid, length unit */
  double y;
  double area;     /* plan area, length unit squared */
  double pressure; /* pressure unit; negative for tension */
} veldor_contact_cell;

/** A step of loading or unloading in time (veldor_get_time_stages), in the time request's
 * unit. */
typedef struct veldor_time_stage {
  double start; /* when the loads begin to be applied or taken off */
  double end;   /* the end of their construction or removal */
  int32_t sign; /* +1 loading, -1 unloading */
} veldor_time_stage;

/** A settlement plate's estimate of the final settlement from its readings alone
 * (veldor_get_plate_estimates), in the readings' units: Asaoka's, S_k = b0 + b1 S_(k-1) at
 * equal intervals, final b0/(1 - b1); or the hyperbolic, (t - t0)/(S - S0) = a + b (t - t0),
 * final S0 + 1/b. An estimate the readings do not allow is not made, and `reason` says why. */
typedef struct veldor_plate_estimate {
  int32_t made; /* 1 when made */
  double start_time;
  double interval;         /* Asaoka's equal interval; 0 for the hyperbolic */
  double start_settlement; /* the hyperbolic's S0; 0 for Asaoka's */
  double intercept;        /* b0 or a */
  double slope;            /* b1 or b */
  double determination;    /* r squared of the straight line */
  double final_settlement;
  double cv_over_drainage_path_squared; /* Asaoka's -4 ln(b1)/(pi^2 dt); 0 for the hyperbolic */
  char reason[256];                     /* why it was not made, cut to fit; empty when made */
} veldor_plate_estimate;

/** A settlement plate's least-squares fit of one soil's values to its readings
 * (veldor_get_plate_estimates): made when the plate names a soil and the readings allow it. */
typedef struct veldor_plate_fit {
  int32_t made;
  int32_t curve; /* the soil fitted (1-based curve) */
  int32_t converged;
  int32_t iterations;
  int32_t value_count;           /* the values fitted (veldor_get_plate_fitted_values) */
  double root_mean_square_error; /* of the residuals, settlement unit */
  char reason[256];              /* why it was not made or did not converge, cut to fit */
} veldor_plate_fit;

/** One value a plate's fit found: a factor on the soil's rate of consolidation
 * ("rate_factor") or on its compressibility ("compressibility_factor"), and for the rate the
 * soil value it stands for ("consolidation_coefficient" or "permeability"). */
typedef struct veldor_fitted_value {
  char name[32];
  double initial;
  double fitted;
  double standard_error; /* not a number when the fit did not converge */
  char soil_value[32];   /* empty for the compressibility factor */
  double soil_initial;
  double soil_fitted;
} veldor_fitted_value;

/** A value the engine accepts but that probably gives a meaningless result: a layer that
 * yields no sublayer, a thickness factor not above 0, a curve that does not rise, an area of
 * no size, a load below the soil profile. The run goes on as the input says. */
typedef struct veldor_finding {
  char item[64];     /* the record, e.g. "layer 2", "curve 1 (number 3)", "area 1 (TK)" */
  char field[64];    /* its field, e.g. "THICKNESS FACTOR"; empty when no single field applies */
  char value[64];    /* the value found there, with its unit; empty when no field applies */
  char message[512]; /* what the value does to the results */
} veldor_finding;

typedef struct veldor_time {
  int32_t year;
  int32_t month; /* 1..12 */
  int32_t day;
  int32_t hour; /* 0..23 */
  int32_t minute;
  int32_t second;
} veldor_time;

/** What the report's heading shows; NULL options or NULL strings stand for blanks and the
 * local clock. The heading then matches IVELDOR's for a names.dat holding the same version
 * label (line 1), preparer (line 6) and file names (lines 7 to 9), echoed against the
 * current directory as IVELDOR echoes them. */
typedef struct veldor_report_options {
  const char* version_label; /* 12 characters are shown */
  const char* prepared_by;
  const char* input_file_name;
  const char* output_file_name;
  const char* plot_file_name;
  int32_t use_time; /* 0: the local clock when the report is written; 1: `time` */
  veldor_time time;
} veldor_report_options;

/* ---- Library ---- */

/** "MAJOR.MINOR.PATCH" of the library. */
VELDOR_API const char* veldor_version(void);
/** What a status means, in a few words; "unknown status" for any other value. */
VELDOR_API const char* veldor_status_text(int32_t status);

/* ---- Handles ---- */

/** A new, empty handle with zeroed problem data (3.2 MB, plus the lines of its outputs once
 * analysed); NULL when out of memory. */
VELDOR_API veldor_run* veldor_run_create(void);
/** Frees the handle and everything it holds; NULL is accepted. */
VELDOR_API void veldor_run_destroy(veldor_run* run);

/** Sets the trace receiver (NULL: the trace goes nowhere, the default). Returns 0 or 20. */
VELDOR_API int32_t veldor_set_trace(veldor_run* run, veldor_trace_fn trace, void* user);
/** Sets the progress receiver (NULL: none, the default). Returns 0 or 20. */
VELDOR_API int32_t veldor_set_progress(veldor_run* run, veldor_progress_fn progress, void* user);
/** Sets how many threads the handle's analyses share their points among (0: one per hardware
 * thread, the default; 1: the calling thread alone). Every count gives the same results.
 * Returns 0 or 20 (a negative count). */
VELDOR_API int32_t veldor_set_threads(veldor_run* run, int32_t threads);

/* ---- Reading and analysing ---- */

/** Reads an input data file into the handle, replacing any earlier problem and results, and
 * builds the soil profile. Returns 0, or the status of the stop: 11 (a curve with more than
 * 48 points), 12 (areas failing the shape or layer-boundary checks), 14 (unreadable value or
 * early end), 15 (out of range), 10 (the file cannot be opened: it does not exist, or is a
 * directory, a device, a pipe or a socket, which could feed the read without end; the error
 * says which, as IVELDOR's file checks do), 20 (NULL argument). */
VELDOR_API int32_t veldor_read_file(veldor_run* run, const char* path);
/** As veldor_read_file, from `length` bytes of text in memory. */
VELDOR_API int32_t veldor_read_text(veldor_run* run, const char* text, size_t length);

/** Analyses the problem read: the input tables, the stresses, the settlements. Returns 0,
 * 13 (a curve pressure of 0.0), 15 (an F-log P slope without a logarithm), 18 (cancelled),
 * 19 (no problem read, or already analysed). */
VELDOR_API int32_t veldor_analyse(veldor_run* run);

/** The status of the last stop (also the return value) and, when out is not NULL, where and
 * why it happened; status 0 and empty fields when nothing stopped. */
VELDOR_API int32_t veldor_error(const veldor_run* run, veldor_error_info* out);

/* ---- The problem as read, and the results ---- */

/** Fills *out; returns 0 or 20. */
VELDOR_API int32_t veldor_get_summary(const veldor_run* run, veldor_summary* out);
/** Fills *out; returns 0 or 20. */
VELDOR_API int32_t veldor_get_units(const veldor_run* run, veldor_units* out);

VELDOR_API int32_t veldor_get_layers(const veldor_run* run, veldor_layer* out, int32_t capacity);
VELDOR_API int32_t veldor_get_curves(const veldor_run* run, veldor_curve* out, int32_t capacity);
/** The pairs of tabulated curve `curve` (1-based); 0 for a slope curve. */
VELDOR_API int32_t veldor_get_curve_pairs(const veldor_run* run, int32_t curve, veldor_pair* out,
                                          int32_t capacity);
VELDOR_API int32_t veldor_get_areas(const veldor_run* run, veldor_load* out, int32_t capacity);
VELDOR_API int32_t veldor_get_piles(const veldor_run* run, veldor_load* out, int32_t capacity);
VELDOR_API int32_t veldor_get_points(const veldor_run* run, veldor_point* out, int32_t capacity);
VELDOR_API int32_t veldor_get_sublayers(const veldor_run* run, veldor_sublayer* out,
                                        int32_t capacity);
/** The depths at which stresses are computed: the top and centre of every sublayer, then
 * the bottom of the last. */
VELDOR_API int32_t veldor_get_depth_points(const veldor_run* run, float* out, int32_t capacity);
/** The stress increase beneath point `point` (1-based) at every depth point. */
VELDOR_API int32_t veldor_get_stress_increase(const veldor_run* run, int32_t point, float* out,
                                              int32_t capacity);
/** Every sublayer beneath point `point` (1-based): average stress increase and settlement. */
VELDOR_API int32_t veldor_get_point_profile(const veldor_run* run, int32_t point,
                                            veldor_point_sublayer* out, int32_t capacity);
/** Every sublayer beneath point `point` (1-based) from the point's first sublayer down:
 * record_size is sizeof(veldor_sublayer_state) as the host knows it, the stride of `out`; a
 * later library fills only what that size holds. Returns the number of sublayers, 0 before an
 * analysis completes. */
VELDOR_API int32_t veldor_get_sublayer_states(const veldor_run* run, int32_t point,
                                              veldor_sublayer_state* out, int32_t capacity,
                                              size_t record_size);
VELDOR_API int32_t veldor_get_warnings(const veldor_run* run, veldor_warning* out,
                                       int32_t capacity);
/** The rigid footings of the problem, in the order of their areas; 0 before an analysis
 * completes. */
VELDOR_API int32_t veldor_get_rigid_footings(const veldor_run* run, veldor_rigid_footing* out,
                                             int32_t capacity);
/** The contact cells of rigid footing `footing` (1-based among the rigid footings, not the
 * area's position), row by row; 0 before an analysis completes. */
VELDOR_API int32_t veldor_get_contact_cells(const veldor_run* run, int32_t footing,
                                            veldor_contact_cell* out, int32_t capacity);
/** The checks of the data: every finding of the problem read, in the order of the input
 * (points, layers, curves, areas, piles). Available once a read has taken in the whole
 * problem, also when its analysis stopped; 0 after a read that stopped. */
VELDOR_API int32_t veldor_get_findings(const veldor_run* run, veldor_finding* out,
                                       int32_t capacity);

/* ---- Settlement in time ----
 *
 * The answer of a problem that asks for time (VELDOR_TIME), once its analysis has completed;
 * every getter returns 0 before that, for a problem that asks for no time and for an index
 * that names nothing. Times are in the time request's unit, settlements in the settlement
 * unit, excess pore pressures in the pressure unit, degrees of consolidation fractions. The
 * same values are the "time" object of the results document (docs/results_format.md), where
 * a value that is not a number here is null. */

/** The times of the answer, ascending: those listed and the series merged. */
VELDOR_API int32_t veldor_get_times(const veldor_run* run, double* out, int32_t capacity);
/** The steps of loading and unloading in time order: the loads that share one timing make a
 * loading step from `applied` and, when they are taken off, an unloading step from
 * `removed`. */
VELDOR_API int32_t veldor_get_time_stages(const veldor_run* run, veldor_time_stage* out,
                                          int32_t capacity);
/** The final primary settlement of every point, once every load has consolidated. */
VELDOR_API int32_t veldor_get_final_primary(const veldor_run* run, double* out, int32_t capacity);
/** Beneath point `point` (1-based), at every time: the settlement (primary and secondary),
 * its secondary part, and the degree of consolidation (the primary settlement reached over the
 * final one; not a number when the point has none to reach). Any of the three arrays may be
 * NULL. Returns the number of times. */
VELDOR_API int32_t veldor_get_time_settlements(const veldor_run* run, int32_t point,
                                               double* settlement, double* secondary,
                                               double* degree, int32_t capacity);
/** Beneath point `point`, the degree of consolidation of layer `layer` (1-based) at every
 * time; 1 throughout for a layer with nothing to reach. */
VELDOR_API int32_t veldor_get_layer_degrees(const veldor_run* run, int32_t point, int32_t layer,
                                            double* out, int32_t capacity);
/** Beneath point `point`, the time at which it reaches each degree of consolidation asked
 * (VELDOR_TIME_DEGREES), in their order; +infinity for one never reached. */
VELDOR_API int32_t veldor_get_times_to_degree(const veldor_run* run, int32_t point, double* out,
                                              int32_t capacity);
/** Beneath point `point`, the excess pore pressure at isochrone time `isochrone` (1-based
 * among VELDOR_TIME_ISOCHRONE_TIMES) at every depth point (veldor_get_depth_points). */
VELDOR_API int32_t veldor_get_isochrone(const veldor_run* run, int32_t point, int32_t isochrone,
                                        double* out, int32_t capacity);

/* The answer for each settlement plate (VELDOR_PLATE, 1-based `plate`), in the units of its
 * readings: the same values as the "plates" of the results document's "time" object. */
/** Fills *asaoka, *hyperbolic and *fit (any may be NULL) for plate `plate`; returns 1, or 0
 * when there is no answer for it. */
VELDOR_API int32_t veldor_get_plate_estimates(const veldor_run* run, int32_t plate,
                                              veldor_plate_estimate* asaoka,
                                              veldor_plate_estimate* hyperbolic,
                                              veldor_plate_fit* fit);
/** The values plate `plate`'s fit found, in the order fitted (the rate first); 0 when no fit
 * was made. */
VELDOR_API int32_t veldor_get_plate_fitted_values(const veldor_run* run, int32_t plate,
                                                  veldor_fitted_value* out, int32_t capacity);
/** Series `series` of plate `plate`: VELDOR_PLATE_SERIES_MODEL and
 * VELDOR_PLATE_SERIES_RESIDUALS at each reading, VELDOR_PLATE_SERIES_FITTED at each time of the
 * answer (veldor_get_times); 0 for a fit not made. The codes are among the plate's fields
 * below. */
VELDOR_API int32_t veldor_get_plate_series(const veldor_run* run, int32_t plate, int32_t series,
                                           double* out, int32_t capacity);

/* ---- Maps ----
 *
 * The final settlements over the map of a problem that has one (a grid or a list of plan
 * points, set by veldor_set_map_grid or veldor_set_map_points or read from a problem
 * document), computed after the problem's own points, as those points would be in ordinary
 * runs of at most 250 points; nothing in time. Available once the analysis has completed. */

/** The map's nodes along the grid's x and y axes (a list: its count and 1) into *count_x and
 * *count_y; 0 and 0 when the run holds no map results. Returns 0, 19 or 20. */
VELDOR_API int32_t veldor_get_map_size(const veldor_run* run, int32_t* count_x, int32_t* count_y);
/** The map's points in row-major order (the grid's x index fastest): the plan position of
 * each (the float a settlement point holds, widened) and its final settlement in the
 * settlement unit. Any of the arrays may be NULL. Returns the number of points, 0 when the
 * run holds no map results. */
VELDOR_API int32_t veldor_get_map_values(const veldor_run* run, double* x, double* y,
                                         double* settlement, int32_t capacity);

/* The neighbouring pairs of a grid map judged against the problem's limit of angular
 * distortion (distortion.limits.angular_distortion; docs/maps.md), each array by direction:
 * 0 along the grid's x axis, 1 along its y axis, 2 on both diagonals, 3 all. */
typedef struct veldor_map_judgement {
  double limit;          /* a ratio */
  char criterion[64];    /* the published criterion's name; empty for a value set */
  int64_t pairs[4];      /* the pairs compared */
  int64_t over_limit[4]; /* of those, the pairs whose angular distortion is above the limit */
  double worst_ratio[4]; /* the largest angular distortion over the limit; 0 without pairs */
} veldor_map_judgement;

/** Fills *out (when not NULL) and returns 1 when the run holds a grid map's results and the
 * problem sets a limit of angular distortion; else returns 0, *out zeroed. */
VELDOR_API int32_t veldor_get_map_judgement(const veldor_run* run, veldor_map_judgement* out);

/* ---- Building and changing a problem ----
 *
 * A handle holds its problem as the engineer gives it: the records of the input (layers,
 * curves, points, areas, piles) with their values in the units of the problem's unit system
 * (lengths ft or m, pressures ksf or kPa, unit weights lb/ft3 or kN/m3, pile loads kip or
 * kN, strains in percent). A problem read from text or a JSON document can be changed in the
 * same way as one built from nothing. Every change discards the results; veldor_analyse then
 * analyses the problem as it stands, without any text. A change that leaves the loads, the
 * points' positions and the layers' depths as they were (a curve, a unit weight, a thickness
 * factor, a start layer, the unit system) keeps the stress increases already computed, so the
 * analysis that follows only recomputes the settlements; a problem with a rigid footing or an
 * excavation, whose pressures depend on the soil, keeps none.
 *
 * Records are addressed by kind (VELDOR_LAYER, ...) and 1-based index, values by kind and
 * field (VELDOR_LAYER_UNIT_WEIGHT, ...). Numbers cross as doubles; the values of the classic
 * input are held as the engine's 32-bit floats (rounded to nearest), those of the soil models
 * and groundwater as the doubles given; an integer field takes a whole number within 32 bits.
 * A problem built here has no capacity but memory: the classic text format's limits (30
 * layers, 50 curves of 48 pairs, 250 points, 250 loads, 775 sublayers) bind only the text.
 * The values are checked when the problem is analysed or validated, not when they are set, so
 * a problem can pass through states that would not analyse.
 *
 * The calls below return 0, 20 (a NULL handle or argument, a kind, index or field that names
 * nothing, a value of the wrong type, a whole number beyond 32 bits, a number that is not
 * finite or lies beyond the range of a float field) or 19 (a call from inside a callback).
 */

/* Unit systems (VELDOR_UNIT_SYSTEM, veldor_new_problem). */
#define VELDOR_UNITS_US 1 /* U.S. gravitational: ft, lb/ft3, ksf, kip, inches */
#define VELDOR_UNITS_SI 2 /* S.I. absolute: m, kN/m3, kPa, kN, millimetres */

/* Kinds of record. */
#define VELDOR_PROBLEM 0 /* the problem itself: index 0 */
#define VELDOR_LAYER 1
#define VELDOR_CURVE 2
#define VELDOR_POINT 3
#define VELDOR_AREA 4
#define VELDOR_PILE 5
#define VELDOR_LOAD 6 /* a drawn load: an outline with a pressure, a fill or an excavation */
#define VELDOR_DRAIN 7 /* vertical drains through some of the layers */
#define VELDOR_TIME 8 /* the times asked and the drainage of the profile: index 0 */
#define VELDOR_PLATE 9 /* a settlement plate's readings at a point */
#define VELDOR_MAP 10 /* the map of final settlements (issues only): index 0 */

/* Fields of the problem (VELDOR_PROBLEM, index 0). */
#define VELDOR_UNIT_SYSTEM 1          /* 1 U.S. gravitational, 2 S.I. absolute */
#define VELDOR_PILE_LOAD_DEPTH_MODE 2 /* 1, 2 or 3; checked only when there are piles */
#define VELDOR_TITLE_1 3              /* text, at most 68 characters */
#define VELDOR_TITLE_2 4              /* text, at most 68 characters */
#define VELDOR_GROUNDWATER 5          /* 0 none, 1 a water table; default 0 */
#define VELDOR_WATER_TABLE_DEPTH 6    /* below the ground surface, ft or m */
#define VELDOR_WATER_UNIT_WEIGHT 7    /* lb/ft3 or kN/m3; 0 takes 62.4 or 9.81 */
#define VELDOR_STRESS_METHOD 8        /* VELDOR_METHOD_...; default Boussinesq */
#define VELDOR_WESTERGAARD_POISSON_RATIO 9 /* from 0 to below 0.5; default 0 */

/* Stress methods (VELDOR_STRESS_METHOD): how the areas' and drawn loads' pressures spread
 * into the ground; the piles keep their own spread. */
#define VELDOR_METHOD_BOUSSINESQ 0  /* an elastic half-space */
#define VELDOR_METHOD_WESTERGAARD 1 /* held against lateral strain by thin rigid layers */
#define VELDOR_METHOD_TWO_TO_ONE 2  /* spread 2 vertical to 1 horizontal */

/* Fields of a layer. Defaults of a new layer: 0, except curve 1 and thickness factor 1. */
#define VELDOR_LAYER_NUMBER 1 /* echoed, otherwise unused */
#define VELDOR_LAYER_DEPTH_TO_BOTTOM 2
#define VELDOR_LAYER_UNIT_WEIGHT 3 /* lb/ft3 or kN/m3; moist, above the water table */
#define VELDOR_LAYER_CURVE 4       /* 1-based index of the layer's curve */
#define VELDOR_LAYER_THICKNESS_FACTOR 5
#define VELDOR_LAYER_SATURATED_UNIT_WEIGHT 6 /* below the water table; 0 takes the moist one */
#define VELDOR_LAYER_OWN_PIEZOMETRIC_LEVEL 7 /* 1: pore pressure from the layer's own level */
#define VELDOR_LAYER_PIEZOMETRIC_DEPTH 8     /* that level below the ground; negative above */

/* Fields of a curve. Its pairs are set and read with veldor_set_curve_pairs and
 * veldor_get_curve_pair_values: a curve of two pairs or more is tabulated, a curve without
 * pairs is its slope. */
#define VELDOR_CURVE_NUMBER 1
#define VELDOR_CURVE_TITLE 2         /* text, at most 60 characters */
#define VELDOR_CURVE_SLOPE_PERCENT 3 /* negative: F-P slope of its magnitude, else F-log P */
/* The soil model beside the curve; each model reads only its own values. Pressures and
 * moduli in ksf or kPa, mv per ksf or per kPa; indices, ratios, e0, a, m, Poisson's ratio
 * without unit. Defaults: 0, except model VELDOR_SOIL_CURVE, preconsolidation
 * VELDOR_NORMALLY_CONSOLIDATED and overconsolidation ratio 1. */
#define VELDOR_CURVE_MODEL 4                      /* VELDOR_SOIL_... */
#define VELDOR_CURVE_COMPRESSION_INDEX 5          /* Cc */
#define VELDOR_CURVE_RECOMPRESSION_INDEX 6        /* Cr, also for swelling on unloading */
#define VELDOR_CURVE_VOID_RATIO 7                 /* e0, in place */
#define VELDOR_CURVE_COMPRESSION_RATIO 8          /* CR = Cc/(1+e0) */
#define VELDOR_CURVE_RECOMPRESSION_RATIO 9        /* RR = Cr/(1+e0) */
#define VELDOR_CURVE_PRECONSOLIDATION 10          /* how s'p is given: VELDOR_NORMALLY_... */
#define VELDOR_CURVE_PRECONSOLIDATION_PRESSURE 11 /* s'p */
#define VELDOR_CURVE_OVERCONSOLIDATION_RATIO 12   /* OCR: s'p = OCR s'v0 */
#define VELDOR_CURVE_PREOVERBURDEN_PRESSURE 13    /* POP: s'p = s'v0 + POP */
#define VELDOR_CURVE_CONSTRAINED_MODULUS 14       /* M */
#define VELDOR_CURVE_VOLUME_COMPRESSIBILITY 15    /* mv = 1/M */
#define VELDOR_CURVE_MODULUS_NUMBER 16            /* m: M = m pr (s'/pr)^(1-a) */
#define VELDOR_CURVE_STRESS_EXPONENT 17           /* a, from 0 (clay-like) to 1 (constant M) */
#define VELDOR_CURVE_REFERENCE_PRESSURE 18        /* pr; 0 takes 2.0885 ksf or 100 kPa */
#define VELDOR_CURVE_ELASTIC_MODULUS 19           /* E */
#define VELDOR_CURVE_POISSON_RATIO 20             /* from 0 to below 0.5 */
/* Consolidation in time, with lengths in ft or m and times in the time request's unit
 * (VELDOR_TIME_UNIT). Defaults: 0, no secondary compression. */
#define VELDOR_CURVE_CONSOLIDATION_COEFFICIENT 21 /* c_v, length^2 per unit of time */
#define VELDOR_CURVE_PERMEABILITY 22  /* k_v, length per unit of time; used when c_v is 0 */
#define VELDOR_CURVE_FREE_DRAINING 23 /* 1: settles as loaded and drains its neighbours */
#define VELDOR_CURVE_HORIZONTAL_COEFFICIENT 24 /* c_h toward drains; 0 takes c_v */
#define VELDOR_CURVE_SECONDARY_COMPRESSION 25  /* VELDOR_SECONDARY_... */
#define VELDOR_CURVE_SECONDARY_INDEX 26        /* C_alpha or C_alpha_eps, per tenfold time */
/* A column of veldor_analyse_rows only: a factor on every strain of the curve (or on its
 * slope) as the curve stands when the call begins. */
#define VELDOR_CURVE_STRAIN_FACTOR 100

/* Forms of the secondary compression index (VELDOR_CURVE_SECONDARY_COMPRESSION). */
#define VELDOR_SECONDARY_NONE 0
#define VELDOR_SECONDARY_VOID_RATIO 1 /* C_alpha = de / dlog10 t, with the void ratio e0 */
#define VELDOR_SECONDARY_STRAIN 2     /* C_alpha_eps = dstrain / dlog10 t */

/* Soil models (VELDOR_CURVE_MODEL). */
#define VELDOR_SOIL_CURVE 0                  /* the curve's pairs or slope */
#define VELDOR_SOIL_COMPRESSION_INDICES 1    /* Cc, Cr and e0 */
#define VELDOR_SOIL_COMPRESSION_RATIOS 2     /* CR and RR */
#define VELDOR_SOIL_CONSTRAINED_MODULUS 3    /* M */
#define VELDOR_SOIL_VOLUME_COMPRESSIBILITY 4 /* mv */
#define VELDOR_SOIL_MODULUS_NUMBER 5         /* m, a and pr */
#define VELDOR_SOIL_ELASTIC_MODULUS 6        /* E and Poisson's ratio */

/* Forms of the preconsolidation pressure of an index or ratio model
 * (VELDOR_CURVE_PRECONSOLIDATION). */
#define VELDOR_NORMALLY_CONSOLIDATED 0     /* s'p = s'v0 */
#define VELDOR_PRECONSOLIDATION_PRESSURE 1 /* s'p given */
#define VELDOR_OVERCONSOLIDATION_RATIO 2   /* from the OCR */
#define VELDOR_PREOVERBURDEN_PRESSURE 3    /* from the POP */

/* Fields of a settlement point. Default start layer: 1. */
#define VELDOR_POINT_NUMBER 1
#define VELDOR_POINT_X 2
#define VELDOR_POINT_Y 3
#define VELDOR_POINT_START_LAYER 4

/* Fields of a loaded area. Defaults: shape rectangle, flexible. */
#define VELDOR_AREA_ID 1    /* text, at most 4 characters */
#define VELDOR_AREA_SHAPE 2 /* VELDOR_SHAPE_RECTANGLE or VELDOR_SHAPE_CIRCLE */
#define VELDOR_AREA_X 3     /* centre */
#define VELDOR_AREA_Y 4
#define VELDOR_AREA_X_LENGTH 5 /* a circle's diameter */
#define VELDOR_AREA_Y_LENGTH 6
#define VELDOR_AREA_SLOPE 7     /* tangent of a rectangle's angle to the X axis */
#define VELDOR_AREA_LOADING 8   /* pressure */
#define VELDOR_AREA_ELEVATION 9 /* 0 or the depth to the bottom of a layer */
#define VELDOR_AREA_RIGID 10    /* 1: a rigid footing, settling as a plane; 0: flexible */
/* When the load acts, in the time request's unit: applied at APPLIED, rising linearly to
 * full over CONSTRUCTION_PERIOD; taken off from REMOVED (0: never) over REMOVAL_PERIOD.
 * Defaults: 0. */
#define VELDOR_AREA_APPLIED 11
#define VELDOR_AREA_CONSTRUCTION_PERIOD 12
#define VELDOR_AREA_REMOVED 13
#define VELDOR_AREA_REMOVAL_PERIOD 14

/* Fields of a pile. */
#define VELDOR_PILE_NUMBER 1 /* unused */
#define VELDOR_PILE_X 2
#define VELDOR_PILE_Y 3
#define VELDOR_PILE_X_LENGTH 4
#define VELDOR_PILE_Y_LENGTH 5
#define VELDOR_PILE_ELEVATION 6
#define VELDOR_PILE_TOP_DEPTH 7
#define VELDOR_PILE_TIP_DEPTH 8
#define VELDOR_PILE_LOAD 9 /* force */
/* When the pile's load acts, in the time request's unit: applied at APPLIED, rising linearly to
 * full over CONSTRUCTION_PERIOD; taken off from REMOVED (0: never) over REMOVAL_PERIOD.
 * Defaults: 0. */
#define VELDOR_PILE_APPLIED 10
#define VELDOR_PILE_CONSTRUCTION_PERIOD 11
#define VELDOR_PILE_REMOVED 12
#define VELDOR_PILE_REMOVAL_PERIOD 13

/* Fields of a drawn load, computed in double precision. Its vertices are set and read with
 * veldor_set_load_vertices and veldor_get_load_vertices: for a polygon, fill or excavation
 * its outline, a simple polygon (convex or concave, either winding) of three vertices or
 * more, not closed by a repeated first vertex; for a strip or an embankment two points on its
 * centreline. Each kind reads only its own values. Defaults: kind VELDOR_LOAD_POLYGON, 0
 * otherwise. */
#define VELDOR_LOAD_ID 1          /* text, at most 16 characters */
#define VELDOR_LOAD_KIND 2        /* VELDOR_LOAD_POLYGON, ... */
#define VELDOR_LOAD_PRESSURE 3    /* a polygon's pressure, a strip's on its left edge, ksf or kPa */
#define VELDOR_LOAD_UNIT_WEIGHT 4 /* a fill's or embankment's unit weight, lb/ft3 or kN/m3 */
#define VELDOR_LOAD_HEIGHT 5      /* a fill's or embankment's height, ft or m */
#define VELDOR_LOAD_DEPTH 6       /* the load's plane below the ground; an excavation's depth */
#define VELDOR_LOAD_WIDTH 7       /* a strip's width, an embankment's crest width, ft or m */
#define VELDOR_LOAD_PRESSURE_RISE 8 /* a strip's rise in pressure from its left edge to its right */
#define VELDOR_LOAD_SIDE_SLOPE 9    /* an embankment's side slopes, horizontal per vertical */
#define VELDOR_LOAD_FORCE 10        /* a point's force (kip or kN), a line's per ft or m */
#define VELDOR_LOAD_FINITE 11       /* 1: an embankment of finite length, sloped at its ends */
/* When the load acts, in the time request's unit: applied at APPLIED, rising linearly to
 * full over CONSTRUCTION_PERIOD; taken off from REMOVED (0: never) over REMOVAL_PERIOD.
 * Defaults: 0. */
#define VELDOR_LOAD_APPLIED 12
#define VELDOR_LOAD_CONSTRUCTION_PERIOD 13
#define VELDOR_LOAD_REMOVED 14
#define VELDOR_LOAD_REMOVAL_PERIOD 15

/* Kinds of drawn load (VELDOR_LOAD_KIND). */
#define VELDOR_LOAD_POLYGON 1    /* a uniform pressure over the outline */
#define VELDOR_LOAD_FILL 2       /* unit weight x height over the outline */
#define VELDOR_LOAD_EXCAVATION 3 /* the soil above its depth removed over the outline */
#define VELDOR_LOAD_STRIP 4      /* plane strain: vertices 1 and 2 on its centreline */
#define VELDOR_LOAD_EMBANKMENT 5 /* plane strain: vertices 1 and 2 on its crest's centreline */
#define VELDOR_LOAD_POINT 6      /* a force at vertex 1 */
#define VELDOR_LOAD_LINE 7       /* a force per length along the segment of vertices 1 and 2 */

/* Fields of a drain pattern: vertical drains through layers FIRST_LAYER to LAST_LAYER
 * (1-based, inclusive) beneath every point. Defaults: square pattern, smear and permeability
 * ratios 1, layers 1 to 1, 0 otherwise. */
#define VELDOR_DRAIN_ID 1                 /* text, at most 16 characters */
#define VELDOR_DRAIN_PATTERN 2            /* VELDOR_PATTERN_SQUARE or VELDOR_PATTERN_TRIANGULAR */
#define VELDOR_DRAIN_SPACING 3            /* between neighbouring drains, ft or m */
#define VELDOR_DRAIN_DIAMETER 4           /* the drain's equivalent diameter, ft or m */
#define VELDOR_DRAIN_SMEAR_RATIO 5        /* smeared zone's diameter over the drain's */
#define VELDOR_DRAIN_PERMEABILITY_RATIO 6 /* soil's horizontal permeability over the smeared's */
#define VELDOR_DRAIN_DISCHARGE_CAPACITY 7 /* q_w, length^3 per unit of time; 0: no resistance */
#define VELDOR_DRAIN_FIRST_LAYER 8
#define VELDOR_DRAIN_LAST_LAYER 9

/* Drain patterns (VELDOR_DRAIN_PATTERN). */
#define VELDOR_PATTERN_SQUARE 1
#define VELDOR_PATTERN_TRIANGULAR 2

/* Fields of the time request (VELDOR_TIME, index 0). A problem asks for settlements in time
 * when it lists times, degrees or isochrone times or asks for a series (TIME_COUNT above 0):
 * the listed times and TIME_COUNT more spaced evenly in log time from FIRST_TIME to LAST_TIME
 * (one at FIRST_TIME when the count is 1). Defaults: days, an open top, a closed base, 0 times,
 * secondary compression from 95 % of primary consolidation. */
#define VELDOR_TIME_UNIT 1          /* VELDOR_TIME_DAYS or VELDOR_TIME_YEARS */
#define VELDOR_TIME_TOP_DRAINAGE 2  /* the ground surface: VELDOR_FACE_OPEN or ..._CLOSED */
#define VELDOR_TIME_BASE_DRAINAGE 3 /* the bottom of the deepest layer */
#define VELDOR_TIME_FIRST_TIME 4
#define VELDOR_TIME_LAST_TIME 5
#define VELDOR_TIME_TIME_COUNT 6
#define VELDOR_TIME_END_OF_PRIMARY_DEGREE 7 /* where secondary compression starts, 0 to 1 */
/* The lists of the time request, set and read with veldor_set_time_list and
 * veldor_get_time_list. */
#define VELDOR_TIME_TIMES 8            /* times asked beside the series */
#define VELDOR_TIME_DEGREES 9          /* degrees of consolidation, 0 to 1, to find the time of */
#define VELDOR_TIME_ISOCHRONE_TIMES 10 /* times of the excess pore pressure against depth */

/* Fields of a settlement plate (VELDOR_PLATE): readings of the settlement at a point against
 * time, in the time request's unit of time and in inches or millimetres, counted from the
 * loads' origin of time. Its readings are set and read with veldor_set_plate_readings and
 * veldor_get_plate_readings. Asaoka's and the hyperbolic methods take the readings from their
 * start times (0: from the first reading), Asaoka's at its interval (0: the readings' mean
 * spacing). FIT_CURVE names a soil (0: none) whose rate of consolidation (c_v, c_h and
 * permeability together, FIT_RATE 1) and compressibility (its strains, FIT_COMPRESSIBILITY 1)
 * are fitted to the readings by least squares as factors on the values given. */
#define VELDOR_PLATE_ID 1 /* text, at most 16 characters */
#define VELDOR_PLATE_POINT 2
#define VELDOR_PLATE_ASAOKA_START_TIME 3
#define VELDOR_PLATE_ASAOKA_INTERVAL 4
#define VELDOR_PLATE_HYPERBOLIC_START_TIME 5
#define VELDOR_PLATE_FIT_CURVE 6
#define VELDOR_PLATE_FIT_RATE 7
#define VELDOR_PLATE_FIT_COMPRESSIBILITY 8
/* The series of a plate's answer (veldor_get_plate_series). */
#define VELDOR_PLATE_SERIES_MODEL 1     /* at each reading: the model with the values given */
#define VELDOR_PLATE_SERIES_RESIDUALS 2 /* at each reading: the reading less the fitted model */
#define VELDOR_PLATE_SERIES_FITTED 3    /* at each time of the answer: the fitted model */

/* Units of time (VELDOR_TIME_UNIT) and drainage of a face (VELDOR_TIME_TOP_DRAINAGE, ...). */
#define VELDOR_TIME_DAYS 0
#define VELDOR_TIME_YEARS 1
#define VELDOR_FACE_OPEN 1
#define VELDOR_FACE_CLOSED 2

/** A value that stops an analysis (status not 0) or that the checks of the data find
 * doubtful (status 0), as veldor_validate lists them. The host sets `size` to
 * sizeof(veldor_issue) before the call; a later library fills only what that size holds. */
typedef struct veldor_issue {
  uint32_t size;
  int32_t status; /* the status the analysis stops with; 0 for a finding */
  int32_t kind;   /* VELDOR_LAYER, ...; VELDOR_PROBLEM for the problem or a finding */
  int32_t index;  /* 1-based; 0 for the problem or a finding */
  char item[64];  /* "layer 2", "curve 1", "problem" */
  char field[64]; /* the value's key as the JSON problem names it, e.g. "curve" or
                     "pairs/3/pressure"; for a finding its field name */
  char value[64]; /* the value found */
  char message[512];
} veldor_issue;

/** Replaces the handle's problem with an empty one in unit system 1 or 2 (blank titles, no
 * records, pile load-depth mode 1, a time request that asks for no time). */
VELDOR_API int32_t veldor_new_problem(veldor_run* run, int32_t unit_system);

/** The number of records of a kind in the problem as given; 0 for another kind and for the
 * single records (VELDOR_PROBLEM, VELDOR_TIME). For VELDOR_MAP, the number of points the map
 * asks for (0 without a map or for counts below 1). */
VELDOR_API int32_t veldor_count(const veldor_run* run, int32_t kind);
/** Appends a record with default values; *index (when not NULL) receives its index. */
VELDOR_API int32_t veldor_add(veldor_run* run, int32_t kind, int32_t* index);
/** Removes a record; the later records of its kind move up by one. Indices that name other
 * records (a layer's curve, a point's start layer) are left as they are. */
VELDOR_API int32_t veldor_remove(veldor_run* run, int32_t kind, int32_t index);

VELDOR_API int32_t veldor_set_value(veldor_run* run, int32_t kind, int32_t index, int32_t field,
                                    double value);
VELDOR_API int32_t veldor_get_value(const veldor_run* run, int32_t kind, int32_t index,
                                    int32_t field, double* value);
/** Analyses `rows` variants of the problem one after another, as a study's samples: row r
 * sets field fields[c] of record (kinds[c], indices[c]) to values[r * columns + c] for each
 * of the `columns` columns (as veldor_set_value; VELDOR_CURVE_STRAIN_FACTOR scales a
 * curve's strains, a factor whose strains a float cannot hold stopping the row with 20), analyses (as veldor_analyse) and puts every
 * point's total settlement into totals[r * points + p] (points: veldor_count(run,
 * VELDOR_POINT)) and the row's status into statuses[r]: 0, or the status of the setting or
 * the analysis that stopped it, its totals then NaN. A row whose values leave the loads,
 * positions and depths as they were keeps the stress increases (see above), so a study of
 * soil values costs the settlements alone. The handle holds the last row's problem
 * afterwards. The calls of a row take the handle in turn, as a host's own calls would.
 * Returns 0, or 20 for no columns, a negative row count or a NULL handle or array. */
VELDOR_API int32_t veldor_analyse_rows(veldor_run* run, int32_t rows, int32_t columns,
                                       const int32_t* kinds, const int32_t* indices,
                                       const int32_t* fields, const double* values,
                                       double* totals, int32_t* statuses);
/** Texts: the titles, a curve's title, an area's, a drawn load's and a drain's identifier. */
VELDOR_API int32_t veldor_set_text(veldor_run* run, int32_t kind, int32_t index, int32_t field,
                                   const char* text);
/** See the text-getter convention; 0 for a field that names no text. */
VELDOR_API size_t veldor_get_text(const veldor_run* run, int32_t kind, int32_t index, int32_t field,
                                  char* buffer, size_t capacity);

/** Replaces the pairs of curve `curve`: `count` strains (percent) and pressures; count 0
 * makes the curve its slope. */
VELDOR_API int32_t veldor_set_curve_pairs(veldor_run* run, int32_t curve,
                                          const double* strain_percent, const double* pressure,
                                          int32_t count);
/** Copies at most `capacity` pairs of curve `curve` as given (strains in percent) and returns
 * the number it has; 0 for a curve that names nothing. */
VELDOR_API int32_t veldor_get_curve_pair_values(const veldor_run* run, int32_t curve,
                                                double* strain_percent, double* pressure,
                                                int32_t capacity);

/** Replaces the outline of drawn load `load`: `count` vertices (x[k], y[k]) in plan. */
VELDOR_API int32_t veldor_set_load_vertices(veldor_run* run, int32_t load, const double* x,
                                            const double* y, int32_t count);
/** Copies at most `capacity` vertices of drawn load `load` and returns the number it has; 0
 * for a load that names nothing. */
VELDOR_API int32_t veldor_get_load_vertices(const veldor_run* run, int32_t load, double* x,
                                            double* y, int32_t capacity);

/** Replaces list `list` of the time request (VELDOR_TIME_TIMES, VELDOR_TIME_DEGREES or
 * VELDOR_TIME_ISOCHRONE_TIMES) with `count` finite values; count 0 empties it. */
VELDOR_API int32_t veldor_set_time_list(veldor_run* run, int32_t list, const double* values,
                                        int32_t count);
/** Copies at most `capacity` values of list `list` of the time request and returns the number
 * it has; 0 for a list that names nothing. */
VELDOR_API int32_t veldor_get_time_list(const veldor_run* run, int32_t list, double* out,
                                        int32_t capacity);

/** Replaces the readings of settlement plate `plate`: `count` finite times and settlements
 * (in the order given); count 0 empties them. */
VELDOR_API int32_t veldor_set_plate_readings(veldor_run* run, int32_t plate, const double* times,
                                             const double* settlements, int32_t count);
/** Copies at most `capacity` readings of plate `plate` and returns the number it has; 0 for a
 * plate that names nothing. Either array may be NULL. */
VELDOR_API int32_t veldor_get_plate_readings(const veldor_run* run, int32_t plate, double* times,
                                             double* settlements, int32_t capacity);

/** Gives the problem a map: a grid of count_x by count_y nodes from the origin, spacing_x and
 * spacing_y apart along the grid's axes, its x axis turned `rotation` degrees counter-clockwise
 * from the plan's X axis, every node starting at layer start_layer. Replaces any map, keeping
 * its sections; the values are checked when the problem is analysed or validated (issues of
 * VELDOR_MAP). Returns 0, 19 or 20. */
VELDOR_API int32_t veldor_set_map_grid(veldor_run* run, double origin_x, double origin_y,
                                       double spacing_x, double spacing_y, int32_t count_x,
                                       int32_t count_y, double rotation, int32_t start_layer);
/** Gives the problem a map of `count` plan points (x[k], y[k]), as veldor_set_map_grid. */
VELDOR_API int32_t veldor_set_map_points(veldor_run* run, const double* x, const double* y,
                                         int32_t count, int32_t start_layer);
/** Takes the problem's map away. Returns 0, 19 or 20. */
VELDOR_API int32_t veldor_clear_map(veldor_run* run);
/** Replaces the problem's map with the one of `length` bytes of UTF-8 text holding a "map"
 * object of the problem document (docs/maps.md); "{}" or "null" takes the map away. Returns 0,
 * or the status of the first fault the problem document's reader finds in it (14 or 15),
 * leaving the map as it was; 20 for a NULL text. The values are checked when the problem is
 * validated or analysed (issues of VELDOR_MAP). */
VELDOR_API int32_t veldor_set_map_json(veldor_run* run, const char* text, size_t length);
/** The problem's map as the problem document writes its "map" object, "{}" without a map;
 * the text-getter convention. */
VELDOR_API size_t veldor_map_json_text(const veldor_run* run, char* buffer, size_t capacity);
/** The plan positions of map points first+1 to first+count (0-based `first`) as the map's
 * analysis takes them (row-major, the grid's x index fastest; each the float a settlement
 * point holds, widened), available before any analysis; veldor_count(run, VELDOR_MAP) gives
 * their number. Either array may be NULL. Returns the number of positions copied: fewer than
 * `count` past the map's last point, 0 without a map or for a negative `first`. */
VELDOR_API int32_t veldor_get_map_positions(const veldor_run* run, int32_t first, int32_t count,
                                            double* x, double* y);
/** The results document's "map" object (docs/results_format.md) for `count` settlements of the
 * problem's map computed elsewhere (the map's points split into tasks, each task's points
 * analysed as a list map, gathered in the map's order): the smallest and largest, a grid's
 * neighbour distortion judged against the problem's limit, as a local analysis gives them,
 * without the settlements and positions the caller holds. The text-getter convention; "" without a map, for a NULL array, a count other than the
 * map's points or a value that is not finite. */
VELDOR_API size_t veldor_map_results_json_text(const veldor_run* run, const double* settlement,
                                               int64_t count, char* buffer, size_t capacity);

/** Checks the problem as it stands without analysing it: every value that would stop the
 * analysis, in the order of the input, and, when none would, every finding of the checks of
 * the data. Returns the number of issues (0: the problem analyses without a doubt), or -20
 * for a NULL handle and -19 for a call from inside a callback. */
VELDOR_API int32_t veldor_validate(veldor_run* run);
/** Issue `index` (1-based) of the last veldor_validate into *out (its size set). Returns 0
 * or 20. */
VELDOR_API int32_t veldor_get_issue(const veldor_run* run, int32_t index, veldor_issue* out);

/* ---- Problem documents ----
 *
 * A handle's problem as a whole: read from a JSON problem document (docs/problem_format.md)
 * or written as one, and written as the classic input data text (docs/input_format.md). The
 * document keeps every number as the shortest text that reads back to the same 32-bit float,
 * so a problem goes from text to document and back without changing a bit.
 *
 * A read replaces the handle's problem and results, as veldor_read_file does; its values are
 * checked when the problem is analysed or validated, as for a problem built with the calls
 * above. A read returns 0, 14 (the text is no JSON, a value has the wrong type, a required
 * key is missing or a key is unknown), 15 (a value out of range: an integer beyond 32 bits, a
 * number beyond the range of a float, a text longer than its record, an unknown shape or unit
 * system, units that do not agree with the unit system), 10 (the file cannot be opened, as
 * for veldor_read_file) or 20. veldor_error then tells where: `field_name` holds the JSON
 * pointer of the value (e.g. "/layers/1/unit_weight", cut to fit; "" for the document as a
 * whole), `line` its line in the document, `record_name` and `record_number` the record
 * ("LAYER 2", 2) when the value lies in one, `found` the value and `message` the whole
 * error with the line, column and pointer.
 *
 * The writers need a whole problem: one read without a stop (also when its analysis
 * stopped) or built. They replace their file as the other writers do and return 0, 10, 16,
 * 19 (no whole problem) or 20, or 15 when the format cannot hold the problem: nothing is
 * written then, and veldor_write_error names the value in its message. The JSON document
 * holds any number of records but only unit systems 1 and 2, shapes 1 and 2, finite numbers
 * and UTF-8 texts. The input data text holds at most 30 layers, 50 curves of 48 pairs, 250
 * points and 250 areas and piles together, no text with a line break or a NUL character and
 * no value on which its reader stops before the problem's end (a curve naming no curve, a
 * text longer than its record, ...). The text getters return 0 for a problem they refuse,
 * with the same reason in veldor_write_error.
 */

/** Reads a JSON problem document from a file into the handle. */
VELDOR_API int32_t veldor_read_problem_json_file(veldor_run* run, const char* path);
/** As veldor_read_problem_json_file, from `length` bytes of text in memory. */
VELDOR_API int32_t veldor_read_problem_json_text(veldor_run* run, const char* text,
                                                 size_t length);

/** Writes the handle's problem as a JSON problem document. */
VELDOR_API int32_t veldor_write_problem_json(const veldor_run* run, const char* path);
VELDOR_API size_t veldor_problem_json_text(const veldor_run* run, char* buffer, size_t capacity);

/** Writes the handle's problem as an input data file. */
VELDOR_API int32_t veldor_write_problem_text(const veldor_run* run, const char* path);
VELDOR_API size_t veldor_problem_text(const veldor_run* run, char* buffer, size_t capacity);

/** The JSON pointer of issue `index` (1-based) of the last veldor_validate in the problem's
 * JSON document, e.g. "/layers/1/curve" or "/curves/0/pairs/2/pressure"; see the text-getter
 * convention; "" for a finding or an index that names no issue. */
VELDOR_API size_t veldor_issue_pointer(const veldor_run* run, int32_t index, char* buffer,
                                       size_t capacity);

/* ---- Writing ---- */

/* The classic files: byte for byte what IVELDOR writes for the same problem (the report's
 * heading from `options`). Allowed after any read, also one that stopped.
 *
 * Every writer replaces its file whole or not at all: the text is written beside the final
 * name and renamed into place. A name must be a regular file or a new name in an existing
 * directory; a symbolic link to a regular file stands for that file, which is replaced while
 * the link is kept (as IVELDOR writes through a link). A directory, a device, a pipe, a
 * socket, a link to nothing, a file the user may not write, and the input data file the
 * handle read (or, for the report, the input named in `options`) are refused with 10 and left
 * untouched. Return 0, 10 (the name cannot be written; see veldor_write_error), 16 (the file
 * could not be written completely; the earlier file is kept), 19 (nothing read yet) or 20. */
VELDOR_API int32_t veldor_write_report(const veldor_run* run, const char* path,
                                       const veldor_report_options* options);
VELDOR_API int32_t veldor_write_plot(const veldor_run* run, const char* path);
VELDOR_API int32_t veldor_write_messages(const veldor_run* run, const char* path);

/** The results document (docs/results_format.md). Returns 0, 10, 16, 19 or 20. */
VELDOR_API int32_t veldor_write_json(const veldor_run* run, const char* path);
/** points.csv, profiles.csv, sublayers.csv, contact_pressures.csv and time_settlements.csv,
 * and map.csv for a problem with a map, in an existing directory, all or none. Returns 0, 10,
 * 16, 19 or 20. */
VELDOR_API int32_t veldor_write_csv(const veldor_run* run, const char* directory);

/** The status of the last write on the handle (0 when it succeeded or none was made) and,
 * when out is not NULL, why it failed: `record_name` holds the file's role ("REPORT FILE",
 * "PLOT FILE", "MESSAGE FILE", "JSON FILE", "CSV FILE"), `found` the name as given, and
 * `message` the line IVELDOR's file checks write, e.g. "FILE ERROR: THE JSON FILE /dev/full
 * CANNOT BE OPENED: IT IS A DEVICE, NOT A REGULAR FILE". */
VELDOR_API int32_t veldor_write_error(const veldor_run* run, veldor_error_info* out);

/* The same texts in memory, lines ended by '\n'; see the text-getter convention above. */
VELDOR_API size_t veldor_report_text(const veldor_run* run, const veldor_report_options* options,
                                     char* buffer, size_t capacity);
VELDOR_API size_t veldor_plot_text(const veldor_run* run, char* buffer, size_t capacity);
VELDOR_API size_t veldor_messages_text(const veldor_run* run, char* buffer, size_t capacity);
VELDOR_API size_t veldor_json_text(const veldor_run* run, char* buffer, size_t capacity);
/** `table` is VELDOR_CSV_POINTS, VELDOR_CSV_PROFILES, VELDOR_CSV_SUBLAYERS,
 * VELDOR_CSV_CONTACT_PRESSURES, VELDOR_CSV_TIME_SETTLEMENTS or VELDOR_CSV_MAP; 0 for any other
 * value. VELDOR_CSV_MAP gives a row per map point, "point,x_ft,y_ft,settlement_in" and for a
 * grid ",i,j" (1-based column and row), the values those of veldor_get_map_values in their
 * shortest round-trip text; only the header without map results (docs/maps.md). */
VELDOR_API size_t veldor_csv_text(const veldor_run* run, int32_t table, char* buffer,
                                  size_t capacity);

/* Distortion checks (docs/distortion.md, "Checks in a problem"): pairs, lines and footprints
 * of settlement points, named by their 1-based positions, with limits. A problem's checks are
 * set and read as the "distortion" object of the JSON problem document
 * (docs/problem_format.md); the outcome of an analysis is read with the getters below, the
 * same values as the "distortion" object of the results document's "results". */

/** Replaces the problem's distortion checks with those of `length` bytes of UTF-8 text
 * holding a "distortion" object ("{}" for none). Returns 0, or the status of the first fault
 * the problem document's reader finds in it (14 or 15), leaving the checks as they were; 20
 * for a NULL text. The values are checked when the problem is validated or analysed. */
VELDOR_API int32_t veldor_set_distortion_json(veldor_run* run, const char* text, size_t length);
/** The problem's distortion checks as the problem document writes its "distortion" object,
 * "{}" when there are none; the text-getter convention. */
VELDOR_API size_t veldor_distortion_json_text(const veldor_run* run, char* buffer, size_t capacity);

#define VELDOR_DISTORTION_PAIR 1
#define VELDOR_DISTORTION_LINE 2
#define VELDOR_DISTORTION_FOOTPRINT 3

#define VELDOR_DISTORTION_ANGULAR 1 /* angular distortion */
#define VELDOR_DISTORTION_SAGGING 2 /* a line's relative deflection below its chord */
#define VELDOR_DISTORTION_HOGGING 3 /* a line's relative deflection above its chord */

/** A value of a check against its limit: the check's own, else the problem's. */
typedef struct veldor_judged {
  double value;
  double limit;       /* not a number when there is none */
  double ratio;       /* value / limit; not a number without a limit */
  int32_t exceeds;    /* 1 when the value is above the limit */
  char criterion[64]; /* the published criterion's name; empty for a value set or none */
} veldor_judged;

/** The outcome of one check. Differentials, displacements and residuals are in the
 * settlement unit (in or mm), distances and lengths in the unit of length (ft or m). */
typedef struct veldor_distortion_check {
  int32_t kind; /* VELDOR_DISTORTION_PAIR, _LINE or _FOOTPRINT */
  char id[32];
  int32_t point_count; /* its points: veldor_get_distortion_points */
  int32_t worst;       /* the worst span of a line, side of a footprint, 1-based; 0 for a pair */
  double differential; /* the pair's, or the worst span's or side's (a side's less the tilt) */
  double distance;     /* between the same two points */
  veldor_judged angular_distortion; /* of the pair, the worst span, the worst side */
  char tilt_of[32];                 /* a pair's footprint whose tilt is removed; empty for none */
  /* A line's: its length along it, and the point (1-based position; 0 for none) and
   * displacement Delta of its largest sagging and hogging, judged as Delta / length. */
  double length;
  int32_t sagging_point;
  double sagging_displacement;
  veldor_judged sagging;
  int32_t hogging_point;
  double hogging_displacement;
  veldor_judged hogging;
  /* A footprint's plane: its slopes along X and Y, their magnitude and the unit vector of
   * steepest settlement, and the point and value of the largest residual. */
  double tilt_x;
  double tilt_y;
  double tilt;
  double steepest_x;
  double steepest_y;
  int32_t largest_residual_point;
  double largest_residual;
} veldor_distortion_check;

/** A value above its limit: the check (its kind and 1-based index among its kind), the
 * measure, and the points where it lies: a pair's or a span's or side's two, the point of a
 * line's deflection (second_point 0). */
typedef struct veldor_distortion_exceedance {
  int32_t kind;
  int32_t check;
  int32_t measure; /* VELDOR_DISTORTION_ANGULAR, _SAGGING or _HOGGING */
  int32_t first_point;
  int32_t second_point;
  double value;
  double limit;
  double ratio;
} veldor_distortion_exceedance;

/** The outcome of each check of a kind, in the problem's order; 0 without a completed
 * analysis, for a problem without checks, or when the checks could not be worked (the results
 * document's "distortion" then holds the error). */
VELDOR_API int32_t veldor_get_distortion_checks(const veldor_run* run, int32_t kind,
                                                veldor_distortion_check* out, int32_t capacity);
/** Every value above its limit, the largest ratio first (equal ratios in the checks' order). */
VELDOR_API int32_t veldor_get_distortion_worst(const veldor_run* run,
                                               veldor_distortion_exceedance* out, int32_t capacity);
/** The points of check `check` (1-based) of a kind, as the problem names them; 0 for none. */
VELDOR_API int32_t veldor_get_distortion_points(const veldor_run* run, int32_t kind, int32_t check,
                                                int32_t* out, int32_t capacity);

/* The HTML report page (docs/html_report.md): one self-contained UTF-8 document of the plan
 * with settlement contours, the points, the warnings and checks of the data, the layers, the
 * loads and a profile beneath every point. It needs a completed analysis. The page names the
 * input by the file name part of options->input_file_name, else of the file read (NULL
 * options: that file's name, none for text); the other options are not used. Its contours
 * come from the same problem analysed again at the nodes of a grid, from the text read or the
 * file read again (a file that can no longer be read leaves the page without contours). The
 * writer refuses the input data file and the input named in options as veldor_write_report
 * does, its role in veldor_write_error is "HTML FILE"; lines end in '\n'. veldor_write_html
 * returns 0, 10, 16, 17 (out of memory; the earlier file is kept), 19 (no completed analysis)
 * or 20; veldor_html_text follows the text-getter convention and gives 0 without a completed
 * analysis or when out of memory; each call makes the page anew, so a buffer large enough for
 * the first call (a page is at most a few MB) spares the second. */
VELDOR_API int32_t veldor_write_html(const veldor_run* run, const char* path,
                                     const veldor_report_options* options);
VELDOR_API size_t veldor_html_text(const veldor_run* run, const veldor_report_options* options,
                                   char* buffer, size_t capacity);

/* The filled settlement bands of the map as GeoJSON (RFC 7946, docs/maps.md): a
 * FeatureCollection, one Feature per band with its "lower" and "upper" settlement and "unit",
 * in the problem's local plan coordinates (not longitude and latitude). An empty
 * FeatureCollection for a problem without a map. Follows the text-getter convention and gives
 * 0 without a completed analysis or when out of memory. */
VELDOR_API size_t veldor_map_geojson_text(const veldor_run* run, char* buffer, size_t capacity);

#ifdef __cplusplus
}
#endif

#endif /* VELDOR_VELDOR_API_H */
