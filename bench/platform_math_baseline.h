#pragma once

#include "model/problem_data.h"
#include "report/format/text_output.h"

namespace veldor::bench {

// The stress step as a straightforward scalar loop with the platform's math library: the
// same arithmetic as computeStressIncreaseStraightforward, but the arctangent of the corner
// values, and the sines and two-argument arctangent of the circle's quadratures, come from
// the C library (std::atan, std::sin, std::atan2) instead of the engine's correctly rounded
// functions. Its results may differ in the last bits; it exists only as the speed baseline.
void computeStressIncreaseWithPlatformMath(ProblemData& data, TextOutput& messageFile);

}  // namespace veldor::bench
