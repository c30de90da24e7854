/* Builds the square-footing example through the library interface alone (no file is read or
 * written), analyses it, reads the settlement under the footing's centre, then raises the
 * footing's pressure and analyses again.
 *
 *   c_building [PRESSURE_KSF]      (default 3.0)
 */
#include <stdio.h>
#include <stdlib.h>
#include <veldor/veldor_api.h>

/* Stops the example with the handle's error when a call does not return 0. */
static void check(veldor_run* run, int32_t status, const char* what) {
  veldor_error_info error;
  /* Any status other than 0 prints the status, its text and the handle's error message, then ends
     the process with exit status 1 without destroying the handle. */
  if (status == VELDOR_STATUS_COMPLETED) return;
  veldor_error(run, &error);
  fprintf(stderr, "%s: status %d (%s)\n%s\n", what, status, veldor_status_text(status),
          error.message);
  exit(1);
}

/* fields and values are parallel arrays of count entries, set in order; the first one the handle
   refuses ends the program through check. */
static void setValues(veldor_run* run, int32_t kind, int32_t index, const int32_t* fields,
                      const double* values, int count) {
  int i;
  for (i = 0; i < count; ++i)
    check(run, veldor_set_value(run, kind, index, fields[i], values[i]), "set a value");
}

static void buildSquareFooting(veldor_run* run) {
  static const int32_t layerFields[] = {VELDOR_LAYER_NUMBER, VELDOR_LAYER_DEPTH_TO_BOTTOM,
                                        VELDOR_LAYER_UNIT_WEIGHT, VELDOR_LAYER_CURVE,
                                        VELDOR_LAYER_THICKNESS_FACTOR};
  /* These line up with layerFields: layer 1, bottom at 10 ft, 120 lb/ft3, curve 1 and thickness
     factor 1. */
  static const double layer[] = {1, 10.0, 120.0, 1, 1.0};
  /* Strains are in percent, as veldor_set_curve_pairs takes them; five pairs make the curve
     tabulated. */
  static const double strain[] = {0.0, 0.8, 3.0, 6.5, 9.0}; /* percent */
  static const double pressure[] = {0.05, 0.5, 2.0, 8.0, 20.0}; /* ksf */
  static const int32_t pointFields[] = {VELDOR_POINT_NUMBER, VELDOR_POINT_X, VELDOR_POINT_Y,
                                        VELDOR_POINT_START_LAYER};
  static const double point[] = {1, 0.0, 0.0, 1};
  static const int32_t areaFields[] = {VELDOR_AREA_SHAPE,    VELDOR_AREA_X,        VELDOR_AREA_Y,
                                       VELDOR_AREA_X_LENGTH, VELDOR_AREA_Y_LENGTH, VELDOR_AREA_SLOPE,
                                       VELDOR_AREA_LOADING,  VELDOR_AREA_ELEVATION};
  /* In areaFields order: a 10 ft by 10 ft rectangle centred on the origin, not turned, loaded with
     2.0 ksf at elevation 0. */
  static const double area[] = {VELDOR_SHAPE_RECTANGLE, 0.0, 0.0, 10.0, 10.0, 0.0, 2.0, 0.0};
  int32_t index;

  /* This comes first because it replaces any problem with an empty one in U.S. units, which sets
     the units of every value below. */
  check(run, veldor_new_problem(run, VELDOR_UNITS_US), "new problem");
  check(run,
        veldor_set_text(run, VELDOR_PROBLEM, 0, VELDOR_TITLE_1,
                        "EXAMPLE 1 - SQUARE FOOTING ON A 10 FT LAYER OF SOFT CLAY"),
        "title");
  /* index receives the new record's 1-based index and is reused for each record added after it. */
  check(run, veldor_add(run, VELDOR_LAYER, &index), "add a layer");
  setValues(run, VELDOR_LAYER, index, layerFields, layer, 5);
  check(run, veldor_add(run, VELDOR_CURVE, &index), "add a curve");
  check(run, veldor_set_value(run, VELDOR_CURVE, index, VELDOR_CURVE_NUMBER, 1), "curve number");
  check(run, veldor_set_text(run, VELDOR_CURVE, index, VELDOR_CURVE_TITLE, "SOFT CLAY"), "title");
  check(run, veldor_set_curve_pairs(run, index, strain, pressure, 5), "curve pairs");
  check(run, veldor_add(run, VELDOR_POINT, &index), "add a point");
  setValues(run, VELDOR_POINT, index, pointFields, point, 4);
  check(run, veldor_add(run, VELDOR_AREA, &index), "add an area");
  check(run, veldor_set_text(run, VELDOR_AREA, index, VELDOR_AREA_ID, "F1"), "area id");
  setValues(run, VELDOR_AREA, index, areaFields, area, 8);
}

/* Analyses the problem as it stands and returns the settlement of its first point. */
static float analyse(veldor_run* run) {
  veldor_point point;
  check(run, veldor_analyse(run), "analyse");
  /* Capacity 1 copies only the first point; the returned count is not used. */
  veldor_get_points(run, &point, 1);
  return point.total_settlement;
}

int main(int argc, char** argv) {
  /* atof gives 0 for text that is not a number, so such an argument is analysed as 0 ksf. */
  const double raised = argc > 1 ? atof(argv[1]) : 3.0;
  veldor_run* run = veldor_run_create();
  if (run == NULL) return 1;
  buildSquareFooting(run);
  /* The issue count is printed but does not stop the run. */
  printf("validation issues: %d\n", veldor_validate(run));
  printf("2.0 ksf: settles %.3f in\n", analyse(run));
  /* Area 1 is the only area; changing its load discards the results, so the next analysis computes
     the stresses again. */
  check(run, veldor_set_value(run, VELDOR_AREA, 1, VELDOR_AREA_LOADING, raised), "pressure");
  printf("%.1f ksf: settles %.3f in\n", raised, analyse(run));
  veldor_run_destroy(run);
  return 0;
}
