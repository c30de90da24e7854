#include "time_settlement/plate_estimates.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <variant>

#include "monitoring/asaoka.h"
#include "monitoring/hyperbolic.h"
#include "monitoring/least_squares_fit.h"
#include "time_settlement/settlement_in_time.h"

namespace veldor::consolidation {

namespace {

constexpr double kNotANumber = std::numeric_limits<double>::quiet_NaN();

std::vector<monitoring::Reading> readingsOf(const PlateInput& plate) {
  std::vector<monitoring::Reading> readings;
  for (const PlateReading& reading : plate.readings)
    readings.push_back({reading.time, reading.settlement});
  return readings;
}

// Why an estimate or fit was not made: the value it names and what is wrong with it.
std::string reasonOf(const Issue& issue) {
  return issue.field + " " + issue.value + " " + issue.message;
}

// A method's start time: the plate's, or the first reading's when that is later.
double startOf(double start, const std::vector<monitoring::Reading>& readings) {
  return std::max(start, readings.front().time);
}

AsaokaResult asaokaOf(const PlateInput& plate, const std::vector<monitoring::Reading>& readings) {
  AsaokaResult result;
  monitoring::AsaokaOptions options;
  options.startTime = startOf(plate.asaokaStartTime, readings);
  if (plate.asaokaInterval > 0.0) options.interval = plate.asaokaInterval;
  auto made = monitoring::estimateByAsaoka(readings, options);
  result.startTime = *options.startTime;
  if (const auto* issue = std::get_if<Issue>(&made)) {
    result.reason = reasonOf(*issue);
    return result;
  }
  const auto& estimate = std::get<monitoring::AsaokaEstimate>(made);
  result.made = true;
  result.interval = estimate.interval;
  result.intercept = estimate.intercept;
  result.slope = estimate.slope;
  result.determination = estimate.determination;
  result.finalSettlement = estimate.finalSettlement;
  result.cvOverDrainagePathSquared = estimate.cvOverDrainagePathSquared;
  return result;
}

HyperbolicResult hyperbolicOf(const PlateInput& plate,
                              const std::vector<monitoring::Reading>& readings) {
  HyperbolicResult result;
  monitoring::HyperbolicOptions options;
  options.startTime = startOf(plate.hyperbolicStartTime, readings);
  auto made = monitoring::estimateByHyperbola(readings, options);
  result.startTime = *options.startTime;
  if (const auto* issue = std::get_if<Issue>(&made)) {
    result.reason = reasonOf(*issue);
    return result;
  }
  const auto& estimate = std::get<monitoring::HyperbolicEstimate>(made);
  result.made = true;
  result.startSettlement = estimate.startSettlement;
  result.intercept = estimate.intercept;
  result.slope = estimate.slope;
  result.determination = estimate.determination;
  result.finalSettlement = estimate.finalSettlement;
  return result;
}

// The soil values whose rate the fit tries, restored when the fit is done.
class RateTrial {
 public:
  RateTrial(Problem& soil, std::int32_t curve)
      : curve_(soil.curves[static_cast<std::size_t>(curve - 1)]), given_(curve_) {}
  ~RateTrial() { set(1.0); }
  RateTrial(const RateTrial&) = delete;
  RateTrial& operator=(const RateTrial&) = delete;

  void set(double factor) {
    curve_.consolidationCoefficient = given_.consolidationCoefficient * factor;
    curve_.permeability = given_.permeability * factor;
    curve_.horizontalCoefficient = given_.horizontalCoefficient * factor;
  }

 private:
  CurveInput& curve_;
  const CurveInput given_;
};

// The trials of one fit: the point's settlement at the readings' times for each set of
// factors, the last set kept, since the fit asks for the readings one by one.
class FitTrials {
 public:
  FitTrials(ProblemData& data, const std::vector<LoadStage>& stages, const PlateInput& plate,
            std::vector<double> times)
      : data_(data),
        stages_(stages),
        plate_(plate),
        times_(std::move(times)),
        rate_(*data.describedSoil, plate.fitCurve) {}

  // The settlement at `times` for the factors in the order rate, compressibility (those
  // fitted); empty where the model has no answer.
  std::vector<double> settlementAt(std::span<const double> factors,
                                   const std::vector<double>& times) {
    std::size_t next = 0;
    rate_.set(plate_.fitRate == 1 ? factors[next++] : 1.0);
    const StrainScaling scaling{plate_.fitCurve,
                                plate_.fitCompressibility == 1 ? factors[next] : 1.0};
    auto found = pointSettlementAt(data_, stages_, plate_.point, times, scaling);
    if (auto* settlement = std::get_if<std::vector<double>>(&found)) return std::move(*settlement);
    return {};
  }

  double atReading(std::span<const double> factors, double time) {
    if (!std::ranges::equal(factors, tried_)) {
      tried_.assign(factors.begin(), factors.end());
      values_ = settlementAt(factors, times_);
    }
    const auto at = std::ranges::lower_bound(times_, time);
    if (values_.empty() || at == times_.end() || *at != time) return kNotANumber;
    return values_[static_cast<std::size_t>(at - times_.begin())];
  }

 private:
  ProblemData& data_;
  const std::vector<LoadStage>& stages_;
  const PlateInput& plate_;
  std::vector<double> times_;
  RateTrial rate_;
  std::vector<double> tried_;
  std::vector<double> values_;
};

// The soil value that the rate factor multiplies: the c_v given, else the permeability.
void nameRate(const CurveInput& soil, FittedValue& value) {
  value.name = "rate_factor";
  const bool given = soil.consolidationCoefficient > 0.0;
  value.soilValue = given ? "consolidation_coefficient" : "permeability";
  value.soilInitial = given ? soil.consolidationCoefficient : soil.permeability;
  value.soilFitted = value.soilInitial * value.fitted;
}

PlateFit fitOf(ProblemData& data, const std::vector<LoadStage>& stages, const PlateInput& plate,
               const std::vector<monitoring::Reading>& readings) {
  PlateFit fit;
  fit.curve = plate.fitCurve;
  const CurveInput given = data.describedSoil->curves[static_cast<std::size_t>(plate.fitCurve - 1)];
  std::vector<double> times;
  for (const monitoring::Reading& reading : readings) times.push_back(reading.time);
  FitTrials trials(data, stages, plate, times);
  const std::size_t count = static_cast<std::size_t>(plate.fitRate + plate.fitCompressibility);
  const std::vector<double> initial(count, 1.0);
  monitoring::FitOptions options;
  options.positive.assign(count, true);
  auto made = monitoring::fitLeastSquares(
      [&](std::span<const double> factors, double time) { return trials.atReading(factors, time); },
      readings, initial, options);
  if (const auto* issue = std::get_if<Issue>(&made)) {
    fit.reason = reasonOf(*issue);
    return fit;
  }
  const auto& found = std::get<monitoring::LeastSquaresFit>(made);
  fit.made = true;
  fit.converged = found.converged();
  if (found.nonConvergence) fit.reason = found.nonConvergence->message;
  fit.iterations = found.iterations;
  fit.residuals = found.residuals;
  fit.rootMeanSquareError = found.rootMeanSquareError;
  for (std::size_t k = 0; k < count; ++k) {
    FittedValue& value = fit.values.emplace_back();
    value.fitted = found.parameters[k];
    value.standardError = found.standardErrors[k];
    if (k == 0 && plate.fitRate == 1)
      nameRate(given, value);
    else
      value.name = "compressibility_factor";
  }
  fit.settlement = trials.settlementAt(found.parameters, data.timeResults->times);
  return fit;
}

}  // namespace

RunStop estimatePlates(ProblemData& data, const std::vector<LoadStage>& stages) {
  const std::vector<PlateInput>& plates = data.describedSoil->plates;
  for (const PlateInput& plate : plates) {
    PlateResult& result = data.timeResults->plates.emplace_back();
    result.point = plate.point;
    const std::vector<monitoring::Reading> readings = readingsOf(plate);
    std::vector<double> times;
    for (const monitoring::Reading& reading : readings) times.push_back(reading.time);
    auto model = pointSettlementAt(data, stages, plate.point, times, {});
    if (RunStop* stop = std::get_if<RunStop>(&model)) return std::move(*stop);
    result.modelSettlement = std::get<std::vector<double>>(std::move(model));
    result.asaoka = asaokaOf(plate, readings);
    result.hyperbolic = hyperbolicOf(plate, readings);
    if (plate.fitCurve != 0) result.fit = fitOf(data, stages, plate, readings);
  }
  return {};
}

}  // namespace veldor::consolidation
