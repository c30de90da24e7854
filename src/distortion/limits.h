#pragma once

#include <cstddef>
#include <span>
#include <string_view>
#include <variant>
#include <vector>

#include "model/distortion_criteria.h"
#include "model/issue.h"

// The check of values against a limit, and the published criteria a limit may come from.
namespace veldor::distortion {

// The published criteria live with the problem, which names them (model/distortion_criteria.h).
using Measure = CriterionMeasure;
using Criterion = PublishedCriterion;
using veldor::publishedCriteria;

struct PlaceOverLimit {
  std::size_t place;  // the value's position in what was checked
  double value;
};

// The values above the limit, worst first (the larger value, then the smaller place); NaN
// values (no value there) are passed over. Errors: a limit that is not a finite number above 0
// ("limit").
std::variant<std::vector<PlaceOverLimit>, Issue> placesOver(std::span<const double> values,
                                                            double limit);

}  // namespace veldor::distortion
