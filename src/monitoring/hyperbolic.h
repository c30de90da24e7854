#pragma once

#include <optional>
#include <span>
#include <variant>

#include "model/issue.h"
#include "monitoring/readings.h"

// The hyperbolic method (Tan 1971; Sridharan and co-workers): from a start (t0, S0) the
// settlement is taken to follow S = S0 + (t - t0)/(a + b (t - t0)), so that
// (t - t0)/(S - S0) = a + b (t - t0) is a straight line, fitted by ordinary least squares over
// the readings after t0. Its asymptote S0 + 1/b is the final settlement, 1/a the initial rate.
//
// The hyperbola tends to over-predict the final settlement of primary consolidation (it keeps
// a tail that Terzaghi's curve does not have, and any creep lifts it further), so practice often
// scales the estimate down by an empirical factor. No such factor is applied here.
namespace veldor::monitoring {

struct HyperbolicOptions {
  // t0, from which the hyperbola runs; S0 is the settlement there, interpolated linearly
  // between readings. By default the first reading's time.
  std::optional<double> startTime;
};

struct HyperbolicEstimate {
  double startTime;        // t0
  double startSettlement;  // S0
  double intercept;        // a, in time per length
  double slope;            // b, per length
  double determination;    // of the straight line through (t - t0, (t - t0)/(S - S0))
  double finalSettlement;  // S0 + 1/b

  // The fitted curve S0 + (t - t0)/(a + b (t - t0)) at a time from t0 on.
  double settlementAt(double time) const;
};

// Errors: the readings' faults, a start time outside the readings, fewer than 3 readings after
// it, a reading after it whose settlement does not exceed S0, and a fitted line with a slope or
// an intercept not above 0 (no approach to a final settlement, or a curve that leaves the
// readings' side of the asymptote).
std::variant<HyperbolicEstimate, Issue> estimateByHyperbola(std::span<const Reading> readings,
                                                            const HyperbolicOptions& options = {});

}  // namespace veldor::monitoring
