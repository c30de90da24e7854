#pragma once

#include <cstdint>

namespace veldor {

// A curve lookup of the settlement computation that fell outside its curve.
struct RangeWarning {
  std::int32_t point;     // beneath the point at this position in the input
  std::int32_t sublayer;  // in this sublayer
  std::int32_t curveIndex;
  bool above;  // above the curve's last pressure, else below its first
  float finalPressure;
  float limit;  // the curve's first or last pressure
};

// Hears the events of a run as they happen: the outputs show them as lines, hosts keep them
// as data. Each call is made on the thread of the run, in the order of the run.
class RunObserver {
 public:
  virtual ~RunObserver() = default;
  // A curve lookup of the settlement computation outside its curve.
  virtual void rangeWarning(const RangeWarning& warning) = 0;
  // The stress computation finished `done` of its `total` load-and-point pairs. Returning
  // false stops the run there.
  virtual bool stressProgress(std::int32_t done, std::int32_t total) = 0;
};

}  // namespace veldor
