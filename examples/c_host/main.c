/* A small host of the veldor library: reads a problem, analyses it, prints the total
 * settlement of every point and any warning or error, and writes the classic report and
 * the results document beside the problem.
 *
 *   c_host PROBLEM.dat [RESULTS.json]
 */
#include <stdio.h>
#include <stdlib.h>
#include <veldor/veldor_api.h>

static void printTrace(void* user, const char* line) {
  (void)user;
  (void)line; /* a host that wants the reader's echo prints it here */
}

static int printResults(const veldor_run* run) {
  veldor_units units;
  veldor_point* points;
  int32_t count;
  int32_t i;
  veldor_get_units(run, &units);
  count = veldor_get_points(run, NULL, 0);
  points = malloc(sizeof *points * (size_t)(count > 0 ? count : 1));
  if (points == NULL) return 1;
  veldor_get_points(run, points, count);
  for (i = 0; i < count; ++i)
    printf("point %d at (%g, %g) %s: settles %.3f %s\n", points[i].number, points[i].x, points[i].y,
           units.length, points[i].total_settlement, units.settlement);
  free(points);
  printf("%d curve-range warnings\n", veldor_get_warnings(run, NULL, 0));
  return 0;
}

int main(int argc, char** argv) {
  veldor_run* run;
  int32_t status;
  veldor_error_info error;
  if (argc < 2) {
    fprintf(stderr, "usage: c_host PROBLEM.dat [RESULTS.json]\n");
    return 2;
  }
  printf("veldor %s\n", veldor_version());
  run = veldor_run_create();
  if (run == NULL) return 1;
  veldor_set_trace(run, printTrace, NULL);

  status = veldor_read_file(run, argv[1]);
  if (status == VELDOR_STATUS_COMPLETED) status = veldor_analyse(run);
  if (status == VELDOR_STATUS_COMPLETED) {
    printResults(run);
  } else {
    veldor_error(run, &error);
    fprintf(stderr, "status %d: %s\n", status, veldor_status_text(status));
    if (error.line > 0)
      fprintf(stderr, "line %d, %s %d, field %d (%s): found \"%s\"\n", error.line,
              error.record_name, error.record_number, error.field_number, error.field_name,
              error.found);
    fprintf(stderr, "%s\n", error.message);
  }
  if (argc > 2 && veldor_write_json(run, argv[2]) != VELDOR_STATUS_COMPLETED)
    fprintf(stderr, "%s was not written\n", argv[2]);
  veldor_run_destroy(run);
  return status == VELDOR_STATUS_COMPLETED ? 0 : 1;
}
