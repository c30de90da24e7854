#pragma once

#include "model/problem_data.h"
#include "report/format/text_output.h"
#include "report/stress_step_lines.h"
#include "stress/stress_loads.h"

namespace veldor::testing {

// The stress step's lines to messages, written while the helpers work as a run writes them.
inline WhileHelpersWork stepLinesTo(const ProblemData& data, TextOutput& messages) {
  return
      [&data, &messages](const StressLoads& loads) { writeStressStepLines(data, loads, messages); };
}

}  // namespace veldor::testing
