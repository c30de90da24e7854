#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "model/distortion_request.h"

// Published criteria for judging a settlement map, each under a name that stays the same from
// release to release, so that a problem may pick one as a limit ("bjerrum_1963_cracking").
//
// The criteria are empirical: drawn from observed buildings and, for the relative deflection,
// from a deep beam's onset of cracking. Each is a guide for ordinary structures, not a
// guarantee; docs/distortion.md gives each one's source.
namespace veldor {

enum class CriterionMeasure {
  kAngularDistortion,  // beta, relative rotation: differential settlement over distance
  kSaggingDeflection,  // Delta/L of a sagging profile
  kTotalSettlement,    // in millimetres
};

struct PublishedCriterion {
  std::string_view name;  // lower case, words joined by "_"
  std::string_view source;
  std::string_view condition;  // the structure and the damage or state the value marks
  CriterionMeasure measure;
  double limit;
};

// The table: Skempton and MacDonald (1956), Bjerrum (1963), Burland and Wroth (1974) and
// Eurocode 7 (EN 1997-1:2004, Annex H), in that order.
std::span<const PublishedCriterion> publishedCriteria();

// The criterion of that name; none for a name the table does not hold.
std::optional<PublishedCriterion> criterionNamed(std::string_view name);

// The ratio a limit sets: its value, else the limit of the criterion it names; none when it
// sets neither or names no criterion of the table.
std::optional<double> limitRatio(const DistortionLimit& limit);

}  // namespace veldor
