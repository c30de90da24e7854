#pragma once

#include <cstdint>
#include <variant>

#include "consolidation/monotone_inverse.h"
#include "model/issue.h"

// Secondary compression (creep) of a layer once its primary consolidation has ended at t_p:
// S_s = C_alpha_eps H log10(t/t_p), 0 up to t_p. The index is given as a strain per log cycle
// C_alpha_eps, or as a void ratio change per log cycle C_alpha, which turns into the strain
// index with the void ratio at the end of primary consolidation: C_alpha_eps = C_alpha/(1 +
// e_p), e_p = e0 - (1 + e0) * (the primary strain). Double precision from IEEE operations and
// the engine's elementary functions.
namespace veldor::consolidation {

enum class SecondaryIndex : std::int32_t { kStrain = 1, kVoidRatio = 2 };

// A layer's secondary compression, as given.
struct SecondaryCompressionInput {
  SecondaryIndex form = SecondaryIndex::kStrain;
  double index = 0.0;  // C_alpha_eps (kStrain) or C_alpha (kVoidRatio), per log10 cycle of time
  // The void-ratio form's e0 and the layer's strain at the end of primary consolidation (its
  // primary settlement over its thickness); unused with the strain form.
  double initialVoidRatio = 0.0;
  double primaryStrain = 0.0;
  double thickness = 0.0;     // H
  double endOfPrimary = 0.0;  // t_p, e.g. from endOfPrimaryTime
};

// A checked secondary compression.
class SecondaryCompression {
 public:
  // Finite values; an index 0 or more; a thickness and t_p above 0; with the void-ratio form
  // e0 above 0 and a primary strain 0 or more that leaves e_p above 0. Otherwise the first
  // fault as an issue of layer `layer` (status 15) naming the field, e.g. "end_of_primary".
  static std::variant<SecondaryCompression, Issue> make(std::int32_t layer,
                                                        const SecondaryCompressionInput& input);

  // C_alpha_eps: the index as given, or C_alpha/(1 + e_p).
  double strainIndex() const { return strainIndex_; }
  double endOfPrimary() const { return endOfPrimary_; }
  // S_s at time t (in t_p's units): 0 up to t_p, C_alpha_eps H log10(t/t_p) after; NaN for a
  // negative or NaN time.
  double settlementAt(double time) const;

 private:
  SecondaryCompression() = default;
  double strainIndex_ = 0.0;
  double thickness_ = 0.0;
  double endOfPrimary_ = 0.0;
};

// e_p = e0 - (1 + e0) * primary strain: the void ratio once the primary strain has taken
// place.
double voidRatioAfterPrimary(double initialVoidRatio, double primaryStrain);

// t_p: the least time at which the primary consolidation `degreeAtTime(t)` (non-decreasing,
// in the time units wanted) reaches `degree`, e.g. 0.9 or 0.95; full precision by bisection.
// NaN for a degree below 0 or NaN, +infinity from 1 (checkDegree names both as errors).
template <typename DegreeAtTime>
double endOfPrimaryTime(const DegreeAtTime& degreeAtTime, double degree) {
  return timeFactorReaching(degreeAtTime, degree);
}

}  // namespace veldor::consolidation
