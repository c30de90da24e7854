#include "time_settlement/drainage_stacks.h"

#include "input/time_checks.h"

namespace veldor::consolidation {

bool drainsFreely(const ProblemData& data, std::int32_t sublayer) {
  const Problem& soil = *data.describedSoil;
  const std::int32_t curve = data.sublayers[sublayer].curveIndex;
  return soil.curves[static_cast<std::size_t>(curve - 1)].freeDraining == 1;
}

namespace {

double topOf(const ProblemData& data, std::int32_t sublayer) {
  return static_cast<double>(data.sublayers[sublayer - 1].depthToBottom);
}

DrainageStack stackOf(const ProblemData& data, std::int32_t first, std::int32_t last) {
  const TimeRequest& time = data.describedSoil->time;
  DrainageStack stack{first,
                      last,
                      topOf(data, first),
                      first > 1 || time.topDrainage == kOpenFace,
                      last < data.sublayerCount || time.baseDrainage == kOpenFace,
                      {}};
  for (std::int32_t s = first; s <= last; ++s) {
    const double top = topOf(data, s) - stack.topDepth;
    const double bottom = static_cast<double>(data.sublayers[s].depthToBottom) - stack.topDepth;
    const std::int32_t curve = data.sublayers[s].curveIndex;
    if (stack.layers.empty() || stack.layers.back().curve != curve) {
      stack.layers.push_back({curve, s, s, top, bottom});
    } else {
      stack.layers.back().lastSublayer = s;
      stack.layers.back().bottom = bottom;
    }
  }
  return stack;
}

}  // namespace

std::variant<ProfileDrainage, Issue> profileDrainage(const ProblemData& data) {
  ProfileDrainage drainage;
  drainage.stackOf.reserveThrough(data.sublayerCount);
  for (std::int32_t s = 1; s <= data.sublayerCount;) {
    if (drainsFreely(data, s)) {
      ++s;
      continue;
    }
    std::int32_t last = s;
    while (last < data.sublayerCount && !drainsFreely(data, last + 1)) ++last;
    DrainageStack stack = stackOf(data, s, last);
    // The checks of the problem find this first (input/time_checks.h); kept as a guard.
    if (!stack.topOpen && !stack.baseOpen)
      return undrainedLayersIssue(data.sublayers[s].layer, data.sublayers[last].layer);
    drainage.stacks.push_back(std::move(stack));
    for (std::int32_t k = s; k <= last; ++k)
      drainage.stackOf[k] = static_cast<std::int32_t>(drainage.stacks.size());
    s = last + 1;
  }
  return drainage;
}

}  // namespace veldor::consolidation
