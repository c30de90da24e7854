#include "api/time_results_json.h"

namespace veldor::api {

using nlohmann::json;

namespace {

json asaokaJson(const AsaokaResult& asaoka) {
  if (!asaoka.made)
    return {{"made", false}, {"start_time", asaoka.startTime}, {"reason", asaoka.reason}};
  return {{"made", true},
          {"start_time", asaoka.startTime},
          {"interval", asaoka.interval},
          {"intercept", asaoka.intercept},
          {"slope", asaoka.slope},
          {"determination", asaoka.determination},
          {"final_settlement", asaoka.finalSettlement},
          {"cv_over_drainage_path_squared", asaoka.cvOverDrainagePathSquared}};
}

json hyperbolicJson(const HyperbolicResult& hyperbolic) {
  if (!hyperbolic.made)
    return {{"made", false}, {"start_time", hyperbolic.startTime}, {"reason", hyperbolic.reason}};
  return {{"made", true},
          {"start_time", hyperbolic.startTime},
          {"start_settlement", hyperbolic.startSettlement},
          {"intercept", hyperbolic.intercept},
          {"slope", hyperbolic.slope},
          {"determination", hyperbolic.determination},
          {"final_settlement", hyperbolic.finalSettlement}};
}

json fitJson(const PlateFit& fit) {
  if (!fit.made) return {{"made", false}, {"curve", fit.curve}, {"reason", fit.reason}};
  json values = json::array();
  for (const FittedValue& value : fit.values) {
    json entry = {{"name", value.name},
                  {"initial", value.initial},
                  {"fitted", value.fitted},
                  {"standard_error", value.standardError}};
    if (!value.soilValue.empty()) {
      entry["soil_value"] = value.soilValue;
      entry["soil_initial"] = value.soilInitial;
      entry["soil_fitted"] = value.soilFitted;
    }
    values.push_back(entry);
  }
  return {{"made", true},
          {"curve", fit.curve},
          {"converged", fit.converged},
          {"reason", fit.reason},
          {"iterations", fit.iterations},
          {"values", values},
          {"residuals", fit.residuals},
          {"root_mean_square_error", fit.rootMeanSquareError},
          {"settlement", fit.settlement}};
}

json platesJson(const ProblemData& data) {
  json plates = json::array();
  const std::vector<PlateResult>& results = data.timeResults->plates;
  for (std::size_t i = 0; i < results.size(); ++i) {
    const PlateInput& input = data.describedSoil->plates[i];
    const PlateResult& plate = results[i];
    json readings = json::array();
    for (const PlateReading& reading : input.readings)
      readings.push_back({reading.time, reading.settlement});
    json entry = {{"position", i + 1},
                  {"id", input.id},
                  {"point", plate.point},
                  {"readings", readings},
                  {"model_settlement", plate.modelSettlement},
                  {"asaoka", asaokaJson(plate.asaoka)},
                  {"hyperbolic", hyperbolicJson(plate.hyperbolic)}};
    if (input.fitCurve != 0) entry["fit"] = fitJson(plate.fit);
    plates.push_back(entry);
  }
  return plates;
}

}  // namespace

json timeResultsJson(const ProblemData& data) {
  const TimeResults& results = *data.timeResults;
  const TimeRequest& request = data.describedSoil->time;
  json stages = json::array();
  for (std::int32_t e = 0; e < results.stageCount; ++e) {
    const auto at = static_cast<std::size_t>(e);
    stages.push_back({{"start", results.stageStarts[at]},
                      {"end", results.stageEnds[at]},
                      {"kind", results.stageSigns[at] > 0 ? "loading" : "unloading"}});
  }
  json depths = json::array();
  for (std::int32_t k = 1; k <= data.depthPointCount; ++k)
    depths.push_back(static_cast<double>(data.depthPoints[k]));
  json points = json::array();
  for (std::size_t p = 0; p < results.points.size(); ++p) {
    const PointInTime& point = results.points[p];
    points.push_back({{"position", p + 1},
                      {"final_primary", point.finalPrimary},
                      {"settlement", point.settlement},
                      {"secondary", point.secondary},
                      {"degree", point.degree},
                      {"layer_degree", point.layerDegree},
                      {"time_to_degree", point.timeToDegree},
                      {"isochrones", point.isochrones}});
  }
  return {{"unit", request.unit == kYears ? "year" : "day"},
          {"times", results.times},
          {"stages", stages},
          {"degrees", request.degrees},
          {"isochrone_times", request.isochroneTimes},
          {"depths", depths},
          {"points", points},
          {"plates", platesJson(data)}};
}

}  // namespace veldor::api
