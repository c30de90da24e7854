#pragma once

#include <cstdint>
#include <string>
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

// What a plate's readings give, in the units of the readings. An estimate or fit that the
// readings do not allow is not made, and `reason` says why.
struct AsaokaResult {
  bool made = false;
  std::string reason;
  double startTime = 0.0;
  double interval = 0.0;
  double intercept = 0.0;  // b0
  double slope = 0.0;      // b1
  double determination = 0.0;
  double finalSettlement = 0.0;
  // -4 ln(b1)/(pi^2 dt): c_v/H_dr^2 of a single layer's first mode.
  double cvOverDrainagePathSquared = 0.0;
};

struct HyperbolicResult {
  bool made = false;
  std::string reason;
  double startTime = 0.0;
  double startSettlement = 0.0;
  double intercept = 0.0;  // a
  double slope = 0.0;      // b
  double determination = 0.0;
  double finalSettlement = 0.0;  // S0 + 1/b
};

// One value fitted: "rate_factor" or "compressibility_factor", and the soil value it stands
// for ("consolidation_coefficient" or "permeability" for the rate, the c_v or k fitted).
struct FittedValue {
  std::string name;
  double initial = 1.0;
  double fitted = 1.0;
  double standardError = 0.0;  // NaN when the fit did not converge
  std::string soilValue;       // empty for the compressibility factor
  double soilInitial = 0.0;
  double soilFitted = 0.0;
};

struct PlateFit {
  bool made = false;
  std::string reason;
  std::int32_t curve = 0;
  std::vector<FittedValue> values;
  bool converged = false;
  std::int32_t iterations = 0;
  std::vector<double> residuals;  // [reading]: reading - fitted model
  double rootMeanSquareError = 0.0;
  std::vector<double> settlement;  // [time of the answer]: with the fitted values
};

struct PlateResult {
  std::int32_t point = 0;
  // [reading]: the model's settlement at the readings' times with the values given.
  std::vector<double> modelSettlement;
  AsaokaResult asaoka;
  HyperbolicResult hyperbolic;
  PlateFit fit;
};

struct TimeResults {
  std::vector<double> times;             // ascending, the listed and the series merged
  std::vector<PointInTime> points;       // [point - 1]
  std::int32_t stageCount = 0;           // the loading and unloading steps, in time order
  std::vector<double> stageStarts;       // [stage]
  std::vector<double> stageEnds;         // [stage]: the end of its construction or removal
  std::vector<std::int32_t> stageSigns;  // [stage]: +1 loading, -1 unloading
  std::vector<PlateResult> plates;       // [plate - 1]
};

}  // namespace veldor
