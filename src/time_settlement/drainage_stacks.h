#pragma once

#include <cstdint>
#include <variant>
#include <vector>

#include "model/issue.h"
#include "model/problem_data.h"

// The soil profile as consolidation sees it: runs of consolidating layers between faces that
// drain (the ground surface or the base when open, a free-draining layer) or do not.
namespace veldor::consolidation {

// Consecutive sublayers of one soil within a stack: the profile's layers of one soil in
// contact consolidate as one layer.
struct LayerInStack {
  std::int32_t curve;          // the soil's curve index
  std::int32_t firstSublayer;  // inclusive
  std::int32_t lastSublayer;
  double top;     // depth of its top below the stack's top
  double bottom;  // and of its bottom
};

// A run of consecutive consolidating sublayers, the faces beyond it free-draining soil or the
// profile's own faces.
struct DrainageStack {
  std::int32_t firstSublayer;
  std::int32_t lastSublayer;
  double topDepth;  // below the ground surface
  bool topOpen;
  bool baseOpen;
  std::vector<LayerInStack> layers;
};

struct ProfileDrainage {
  std::vector<DrainageStack> stacks;
  Numbered<std::int32_t> stackOf;  // [sublayer]: 1-based stack, 0 for a free-draining sublayer
};

// A stack with neither face open is an issue of the time request (undrainedLayersIssue,
// status 15).
std::variant<ProfileDrainage, Issue> profileDrainage(const ProblemData& data);

// Whether the soil of a sublayer drains freely.
bool drainsFreely(const ProblemData& data, std::int32_t sublayer);

}  // namespace veldor::consolidation
