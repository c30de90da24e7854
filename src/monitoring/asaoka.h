#pragma once

#include <optional>
#include <span>
#include <variant>
#include <vector>

#include "model/issue.h"
#include "monitoring/readings.h"

// Asaoka's (1978) observational method. The readings, resampled at a constant interval dt,
// follow S_i = b0 + b1 S_(i-1) once a single mode of consolidation remains: the final
// settlement is the fixed point b0/(1 - b1), and b1 = exp(-(pi^2/4) c_v dt/H_dr^2) for the
// first mode of one layer (Terzaghi), so that c_v/H_dr^2 = -4 ln(b1)/(pi^2 dt), H_dr the
// drainage path (the thickness when one face drains, half of it when both do).
namespace veldor::monitoring {

struct AsaokaOptions {
  // The resampling interval dt; by default the readings' mean spacing from the start time on,
  // (last time - start time)/(the number of readings after the start time).
  std::optional<double> interval;
  // The first time of the resampled series, to leave out construction and the early readings
  // that more than one mode governs; by default the first reading's time.
  std::optional<double> startTime;
};

struct AsaokaEstimate {
  double interval;
  // The resampled series: times start + k dt while they lie within the readings (a last point
  // within 1e-9 dt past the last reading is taken at it), settlements interpolated linearly.
  std::vector<Reading> resampled;
  double intercept;      // b0
  double slope;          // b1, in (0, 1)
  double determination;  // of the regression of S_i on S_(i-1)
  double finalSettlement;
  // -4 ln(b1)/(pi^2 dt), which is c_v/H_dr^2 for a single layer's first mode; multiplied by
  // H_dr^2 it gives c_v in the units of length^2 per unit of time.
  double cvOverDrainagePathSquared;
};

// Errors: the readings' faults (at least two readings), a start time outside the readings, a
// non-finite or non-positive interval, fewer than 3 resampled points or more than 100000,
// settlements that do not change, and a slope b1 outside (0, 1): no convergence to a final
// settlement.
std::variant<AsaokaEstimate, Issue> estimateByAsaoka(std::span<const Reading> readings,
                                                     const AsaokaOptions& options = {});

}  // namespace veldor::monitoring
