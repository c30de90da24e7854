#pragma once

#include <optional>
#include <span>

#include "consolidation/layered_consolidation.h"
#include "model/issue.h"

// The data of a layered consolidation, checked before the modes are sought: the first fault
// as an issue (status 15) naming where it lies.
namespace veldor::consolidation {

// At least one layer; each thickness, c_v and m_v finite and above 0 (an issue of layer i,
// 1-based, naming the field); at least one face open; a finite shortest time above 0.
std::optional<Issue> checkStack(std::span<const ConsolidatingLayer> layers, bool topOpen,
                                bool baseOpen, double shortestTime);

// At least two depth points, as many values; finite numbers; depths increasing within
// [0, thickness]. An issue of the problem naming "depths/k"
// or "values/k" (1-based).
std::optional<Issue> checkExcessProfile(std::span<const double> depths,
                                        std::span<const double> values, double thickness);

}  // namespace veldor::consolidation
