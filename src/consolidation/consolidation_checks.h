#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "consolidation/initial_excess.h"
#include "model/issue.h"

// The scalar arguments of the consolidation numerics, checked where a face takes them: the
// numerics themselves answer NaN outside these ranges. Each fault is an issue of layer
// `layer` (status 15) naming `field` and the value found.
namespace veldor::consolidation {

// A time factor (Tv or a construction time Tc): 0 or more, +infinity allowed.
std::optional<Issue> checkTimeFactor(std::int32_t layer, std::string field, double value);
// A degree of consolidation to be reached: in [0, 1).
std::optional<Issue> checkDegree(std::int32_t layer, std::string field, double value);
// A depth at which to read the pore pressure: within the layer of `excess`.
std::optional<Issue> checkDepth(std::int32_t layer, std::string field, double value,
                                const InitialExcess& excess);

}  // namespace veldor::consolidation
