/* Calls the classic routine with a request it refuses: the library loads and answers. */
#include <stdio.h>

#include "veldor/veldor.h"

int main(void) {
  const int32_t status = IVELDOR(0, 0);
  printf("IVELDOR(0, 0) = %d\n", (int)status);
  return status == VELDOR_STATUS_REQUEST_REFUSED ? 0 : 1;
}
