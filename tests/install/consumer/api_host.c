/* Reads and analyses a problem given in memory through the library interface. */
#include <stdio.h>
#include <string.h>

#include "veldor/veldor_api.h"

static const char problem[] =
    "ONE LAYER, NO LOAD\n"
    "\n"
    "1\n"
    "1 1 1 0\n"
    "1 2.0 120.0 1 1.0\n"
    "1 0\n"
    "A SLOPE\n"
    "1.0\n"
    "1 0.0 0.0 1\n"
    "0\n"
    "1\n";

int main(void) {
  veldor_run* run = veldor_run_create();
  int32_t status = veldor_read_text(run, problem, strlen(problem));
  if (status == VELDOR_STATUS_COMPLETED) status = veldor_analyse(run);
  veldor_point point;
  const int32_t points = veldor_get_points(run, &point, 1);
  printf("veldor %s: status %d, %d point(s)\n", veldor_version(), (int)status, (int)points);
  veldor_run_destroy(run);
  return status == VELDOR_STATUS_COMPLETED && points == 1 ? 0 : 1;
}
