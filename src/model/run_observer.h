#pragma once

#include <cstdint>

namespace veldor {

// What a warning of the settlement computation is about (the library's VELDOR_WARNING_...).
enum class WarningKind : std::int32_t {
  kBelowRange = 1,                   // the final pressure lies below the curve's first pressure
  kAboveRange,                       // the final pressure lies above the curve's last pressure
  kPreconsolidationBelowOverburden,  // a given s'p below s'v0: taken as normally consolidated
  kNoEffectiveStress,                // s'v0 not above 0 under a model that still has a value
};

// A value of the settlement computation that the run accepts but that the engineer should see.
struct RunWarning {
  std::int32_t point;     // beneath the point at this position in the input
  std::int32_t sublayer;  // in this sublayer
  std::int32_t curveIndex;
  WarningKind kind;
  // The range kinds: the final pressure and the curve's first or last pressure. The soil
  // kinds: the effective stress at the sublayer's centre (s'v0) and the given s'p, or 0.0.
  float finalPressure;
  float limit;
};

// Hears the events of a run as they happen: the outputs show them as lines, hosts keep them
// as data. Each call is made on the thread of the run, in the order of the run.
class RunObserver {
 public:
  virtual ~RunObserver() = default;
  // A value of the settlement computation to warn about.
  virtual void warning(const RunWarning& warning) = 0;
  // The stress computation finished `done` of its `total` load-and-point pairs. Returning
  // false stops the run there.
  virtual bool stressProgress(std::int32_t done, std::int32_t total) = 0;
};

}  // namespace veldor
