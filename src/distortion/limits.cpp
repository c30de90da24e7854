#include "distortion/limits.h"

#include <algorithm>
#include <cmath>

#include "distortion/settled_point.h"
#include "model/value_text.h"

namespace veldor::distortion {

std::variant<std::vector<PlaceOverLimit>, Issue> placesOver(std::span<const double> values,
                                                            double limit) {
  if (!(std::isfinite(limit) && limit > 0.0)) {
    return distortionIssue("limit", valueText(limit), "a limit is a finite number above 0");
  }
  std::vector<PlaceOverLimit> over;
  for (std::size_t i = 0; i < values.size(); ++i) {
    if (values[i] > limit) over.push_back(PlaceOverLimit{i, values[i]});
  }
  std::stable_sort(over.begin(), over.end(), [](const PlaceOverLimit& a, const PlaceOverLimit& b) {
    return a.value > b.value;
  });
  return over;
}

}  // namespace veldor::distortion
