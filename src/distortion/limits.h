#pragma once

#include <cstddef>
#include <span>
#include <string_view>
#include <variant>
#include <vector>

#include "model/issue.h"

// Published criteria for judging a settlement map, and the check of values against a limit.
//
// The criteria are empirical: drawn from observed buildings and, for the relative deflection,
// from a deep beam's onset of cracking. Each is a guide for ordinary structures, not a
// guarantee; docs/distortion.md gives each one's source.
namespace veldor::distortion {

enum class Measure {
  kAngularDistortion,  // beta, relative rotation: differential settlement over distance
  kSaggingDeflection,  // Delta/L of a sagging profile
  kTotalSettlement,    // in millimetres
};

struct Criterion {
  std::string_view source;
  std::string_view condition;  // the structure and the damage or state the value marks
  Measure measure;
  double limit;
};

// The table: Skempton and MacDonald (1956), Bjerrum (1963), Burland and Wroth (1974) and
// Eurocode 7 (EN 1997-1:2004, Annex H), in that order.
std::span<const Criterion> publishedCriteria();

struct Exceedance {
  std::size_t place;  // the value's position in what was checked
  double value;
};

// The values above the limit, worst first (the larger value, then the smaller place); NaN
// values (no value there) are passed over. Errors: a limit that is not a finite number above 0
// ("limit").
std::variant<std::vector<Exceedance>, Issue> placesOver(std::span<const double> values,
                                                        double limit);

}  // namespace veldor::distortion
