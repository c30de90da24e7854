#include "api/time_results_json.h"

namespace veldor::api {

using nlohmann::json;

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
          {"points", points}};
}

}  // namespace veldor::api
