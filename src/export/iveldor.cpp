#include "engine/run_analysis.h"
#include "parallel/exception_state.h"
#include "veldor/veldor.h"

// The library's only entry point. runRequest catches every failure of a run; the guard here
// keeps any exception from reaching the host even so.
extern "C" VELDOR_EXPORT int32_t VELDOR_CALL IVELDOR(int32_t requestCode, int32_t /*unused*/) {
  veldor::prepareExceptionState();
  try {
    return veldor::runRequest(requestCode);
  } catch (...) {
    return VELDOR_STATUS_INTERNAL_FAILURE;
  }
}
