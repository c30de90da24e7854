#pragma once

#include <cstdint>

#include "model/problem_data.h"
#include "model/run_stop.h"
#include "report/stop_message.h"
#include "support/string_output.h"

namespace veldor::testing {

// Shows a stop in the captured outputs as a run does, and gives its status (0 for none).
inline std::int32_t shownStatus(const RunStop& stop, const ProblemData& data, CapturedRun& run) {
  writeStop(stop, data, run.outputs);
  return stop.status;
}

}  // namespace veldor::testing
