/* The library interface's header must compile as C: hosts written in C include it. */
#include "veldor/veldor_api.h"

int32_t totalFromC(const char* path, float* total) {
  veldor_run* run = veldor_run_create();
  veldor_point point;
  int32_t status = veldor_read_file(run, path);
  if (status == VELDOR_STATUS_COMPLETED) status = veldor_analyse(run);
  if (status == VELDOR_STATUS_COMPLETED && veldor_get_points(run, &point, 1) > 0)
    *total = point.total_settlement;
  veldor_run_destroy(run);
  return status;
}
