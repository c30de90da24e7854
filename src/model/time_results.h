#pragma once

#include <cstdint>
#include <vector>

// The answer of a problem that asks for time (model/time_data.h). Settlements in inches or
// millimetres as the other results, times in the problem's unit of time, pore pressures in
// ksf or kPa.
namespace veldor {

struct PointInTime {
  std::vector<double> settlement;  // [time]: primary and secondary together
  std::vector<double> secondary;   // [time]: the secondary compression within it
  // [time]: the point's primary settlement reached over its final primary settlement.
  std::vector<double> degree;
  // [layer - 1][time]: each layer's primary settlement reached over its final one; 1 for a
  // layer that has none to reach.
  std::vector<std::vector<double>> layerDegree;
  std::vector<double> timeToDegree;  // [degree asked]: +infinity when never reached
  // [isochrone time][depth point - 1]: the excess pore pressure.
  std::vector<std::vector<double>> isochrones;
  double finalPrimary = 0.0;  // the primary settlement once every load has consolidated
};

struct TimeResults {
  std::vector<double> times;             // ascending, the listed and the series merged
  std::vector<PointInTime> points;       // [point - 1]
  std::int32_t stageCount = 0;           // the loading and unloading steps, in time order
  std::vector<double> stageStarts;       // [stage]
  std::vector<double> stageEnds;         // [stage]: the end of its construction or removal
  std::vector<std::int32_t> stageSigns;  // [stage]: +1 loading, -1 unloading
};

}  // namespace veldor
