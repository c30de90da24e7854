#include "time_settlement/settlement_in_time.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <thread>
#include <variant>

#include "consolidation/monotone_inverse.h"
#include "consolidation/secondary_compression.h"
#include "model/unit_system.h"
#include "model/value_text.h"
#include "parallel/index_workers.h"
#include "time_settlement/drain_rates.h"
#include "time_settlement/drainage_stacks.h"
#include "time_settlement/layer_properties.h"
#include "time_settlement/point_consolidation.h"
#include "time_settlement/step_settlements.h"
#include "time_settlement/time_points.h"
#include "veldor/veldor.h"

namespace veldor::consolidation {

namespace {

constexpr double kNoTime = std::numeric_limits<double>::infinity();

// The shortest time after a step's start that the modes must answer for: the earliest time
// asked, and a thousandth of a construction or removal period, since while a load rises the
// modes left out are damped only as 1/(lambda t) and their sum as the cube of the last mode's
// number (1e-3 of the period keeps it below about 1e-6 of the step).
double shortestElapsed(const std::vector<double>& times, const std::vector<LoadStep>& steps) {
  double shortest = kNoTime;
  for (const LoadStep& step : steps) {
    if (step.period > 0.0) shortest = std::min(shortest, 1e-3 * step.period);
    for (const double time : times)
      if (time > step.start) shortest = std::min(shortest, time - step.start);
  }
  return shortest == kNoTime ? 1.0 : shortest;
}

// Everything the answer of one point needs beyond the point's own model.
struct Profile {
  const ProblemData& data;
  const ProfileDrainage& drainage;
  const std::vector<LoadStage>& stages;
  const std::vector<LoadStep>& steps;
  const std::vector<DrainLayout>& drains;
  std::vector<double> times;  // of the answer
  double shortestTime;        // that the modes answer for
  StackCache& cache;
};

// The least time from the first step's start at which the point's degree reaches `degree`.
double timeToDegree(const Profile& profile, const PointConsolidation& model, double finalPrimary,
                    double degree) {
  if (finalPrimary == 0.0) return std::numeric_limits<double>::quiet_NaN();
  const double origin = profile.steps.front().start;
  const auto reachedDegree = [&](double elapsed) {
    return model.reachedAt(origin + elapsed).total / finalPrimary;
  };
  return origin + leastTimeFactorReaching(reachedDegree, degree);
}

// The secondary compression of each layer whose soil has it and that settles: from the end of
// its primary consolidation, the time its degree reaches the end-of-primary degree after the
// first step's start, which is also the origin of its logarithm of time. Its thickness and
// primary strain are those of its sublayers beneath the point.
std::variant<std::vector<SecondaryCompression>, Issue> secondaryOf(
    const Profile& profile, const PointConsolidation& model, const PointSteps& shares,
    std::int32_t point, const std::vector<double>& finalLayers) {
  const ProblemData& data = profile.data;
  const Problem& soil = *data.describedSoil;
  std::vector<SecondaryCompression> layers;
  if (profile.steps.empty()) return layers;
  const std::int32_t first = firstSublayerOf(data, point);
  const double origin = profile.steps.front().start;
  for (std::int32_t j = 1; j <= data.layerCount; ++j) {
    const CurveInput& curve = soil.curves[static_cast<std::size_t>(
        soil.layers[static_cast<std::size_t>(j - 1)].curveIndex - 1)];
    const double final = finalLayers[static_cast<std::size_t>(j - 1)];
    if (curve.secondaryForm == kNoSecondary || !(final > 0.0)) continue;
    double thickness = 0.0;
    double strained = 0.0;
    for (std::int32_t s = first; s <= data.sublayerCount; ++s) {
      if (data.sublayers[s].layer != j) continue;
      const double h = static_cast<double>(data.sublayers[s].thickness) *
                       static_cast<double>(data.sublayers[s].thicknessFactor);
      thickness += h;
      strained += shares.finalStrain[static_cast<std::size_t>(s)] * h;
    }
    const auto degree = [&](double elapsed) {
      return model.reachedAt(origin + elapsed).layers[static_cast<std::size_t>(j - 1)] / final;
    };
    const double end = endOfPrimaryTime(degree, soil.time.endOfPrimaryDegree);
    if (!(end > 0.0) || end == kNoTime) continue;
    auto made = SecondaryCompression::make(
        j, {curve.secondaryForm == kVoidRatioSecondary ? SecondaryIndex::kVoidRatio
                                                       : SecondaryIndex::kStrain,
            curve.secondaryIndex, curve.voidRatio, strained / thickness, thickness, end});
    if (auto* issue = std::get_if<Issue>(&made)) return std::move(*issue);
    layers.push_back(std::get<SecondaryCompression>(made));
  }
  return layers;
}

// Multiplies the strains of the sublayers of one soil, and with them their m_v.
void scaleStrains(const ProblemData& data, const StrainScaling& scaling, PointSteps& shares) {
  if (scaling.curve == 0) return;
  const Problem& soil = *data.describedSoil;
  for (std::int32_t s = 1; s <= data.sublayerCount; ++s) {
    const LayerInput& layer = soil.layers[static_cast<std::size_t>(data.sublayers[s].layer - 1)];
    if (layer.curveIndex != scaling.curve) continue;
    const auto at = static_cast<std::size_t>(s);
    for (std::vector<double>& step : shares.settlement) step[at] *= scaling.factor;
    shares.finalStrain[at] *= scaling.factor;
    shares.compressibility[at] *= scaling.factor;
  }
}

// The settlement at the profile's times only, when `full` is false; with the degrees, the
// times to degrees and the isochrones when it is true.
RunStop settlePoint(const Profile& profile, std::int32_t point, const PointSteps& shares,
                    const PointConsolidation& model, PointInTime& answer, bool full = true) {
  const ProblemData& data = profile.data;
  const TimeRequest& request = data.describedSoil->time;
  const auto layers = static_cast<std::size_t>(data.layerCount);
  std::vector<double> finalLayers(layers, 0.0);
  for (const std::vector<double>& step : shares.settlement)
    for (std::int32_t s = 1; s <= data.sublayerCount; ++s) {
      answer.finalPrimary += step[static_cast<std::size_t>(s)];
      finalLayers[static_cast<std::size_t>(data.sublayers[s].layer - 1)] +=
          step[static_cast<std::size_t>(s)];
    }
  auto secondary = secondaryOf(profile, model, shares, point, finalLayers);
  if (const auto* issue = std::get_if<Issue>(&secondary)) return stopOf(*issue);
  const double units = static_cast<double>(settlementUnitFactorFor(data.describedSoil->unitSystem));
  const double origin = profile.steps.empty() ? 0.0 : profile.steps.front().start;
  const std::size_t count = profile.times.size();
  answer.settlement.assign(count, 0.0);
  answer.secondary.assign(count, 0.0);
  answer.degree.assign(count, 1.0);
  answer.layerDegree.assign(layers, std::vector<double>(count, 1.0));
  for (std::size_t t = 0; t < count; ++t) {
    const Reached reached = model.reachedAtAnswer(t);
    for (const SecondaryCompression& layer : std::get<0>(secondary))
      answer.secondary[t] += layer.settlementAt(profile.times[t] - origin) * units;
    answer.settlement[t] = reached.total + answer.secondary[t];
    if (!full) continue;
    if (answer.finalPrimary != 0.0) answer.degree[t] = reached.total / answer.finalPrimary;
    for (std::size_t j = 0; j < layers; ++j)
      if (finalLayers[j] != 0.0) answer.layerDegree[j][t] = reached.layers[j] / finalLayers[j];
  }
  if (!full) return {};
  for (const double degree : request.degrees)
    answer.timeToDegree.push_back(timeToDegree(profile, model, answer.finalPrimary, degree));
  for (const double time : request.isochroneTimes) {
    std::vector<double>& pressures = answer.isochrones.emplace_back();
    for (std::int32_t k = 1; k <= data.depthPointCount; ++k)
      pressures.push_back(model.excessPressure(k, time));
  }
  return {};
}

// Points consolidated together: the stack's projection is read once for all of them.
constexpr std::int32_t kPointsTogether = 8;

// Settles points first to last into answers[point - 1], or their stops into stops[point - 1].
void settlePoints(const Profile& profile, std::int32_t first, std::int32_t last,
                  std::vector<PointInTime>& answers, std::vector<RunStop>& stops) {
  const ProblemData& data = profile.data;
  std::vector<PointSteps> shares(static_cast<std::size_t>(last - first + 1));
  std::vector<ConsolidatingPoint> points;
  for (std::int32_t p = first; p <= last; ++p) {
    PointSteps& point = shares[static_cast<std::size_t>(p - first)];
    stops[static_cast<std::size_t>(p - 1)] =
        pointSteps(data, profile.stages, profile.steps, p, point);
    if (!stops[static_cast<std::size_t>(p - 1)])
      points.push_back(
          {p, &point, radialRates(data, profile.drains, layerProperties(data, point))});
  }
  auto made = PointConsolidation::make(data, profile.drainage, profile.stages, profile.steps,
                                       points, profile.shortestTime, profile.times, profile.cache);
  for (std::size_t i = 0; i < points.size(); ++i) {
    const auto at = static_cast<std::size_t>(points[i].point - 1);
    if (const auto* issue = std::get_if<Issue>(&made[i]))
      stops[at] = stopOf(*issue);
    else
      stops[at] = settlePoint(profile, points[i].point, *points[i].shares,
                              std::get<PointConsolidation>(made[i]), answers[at]);
  }
}

// The answer holds, per point, a settlement, secondary part and degree per time, a degree per
// layer and time, and a pressure per depth point and isochrone time: more than kMostValues in
// all stops the run (status 15) before anything is computed.
constexpr double kMostValues = 64.0 * 1024.0 * 1024.0;

RunStop resultSizeStop(const ProblemData& data, std::size_t times) {
  const TimeRequest& request = data.describedSoil->time;
  const double values = static_cast<double>(std::max(data.pointCount, 0)) *
                        (static_cast<double>(times) * (3.0 + data.layerCount) +
                         static_cast<double>(request.isochroneTimes.size()) * data.depthPointCount +
                         static_cast<double>(request.degrees.size()));
  if (values <= kMostValues) return {};
  return stopOf({VELDOR_STATUS_INPUT_OUT_OF_RANGE, ItemKind::kTime, 0, "times",
                 valueText(static_cast<std::int32_t>(times)) + " times",
                 "with the isochrones asked would make an answer of " + valueText(values) +
                     " values, more than the " + valueText(kMostValues) +
                     " the engine keeps: ask for fewer times, isochrones or points"});
}

std::int32_t threadsFor(std::int32_t threads, std::int32_t points) {
  const std::int32_t available =
      threads > 0 ? threads : static_cast<std::int32_t>(std::thread::hardware_concurrency());
  return std::clamp(available, 1, std::max(points, 1));
}

}  // namespace

RunStop settleInTime(ProblemData& data, const std::vector<LoadStage>& stages,
                     std::int32_t threads) {
  const TimeRequest& request = data.describedSoil->time;
  auto found = profileDrainage(data);
  if (const auto* issue = std::get_if<Issue>(&found)) return stopOf(*issue);
  const ProfileDrainage& drainage = std::get<ProfileDrainage>(found);
  auto laid = drainLayouts(data);
  if (const auto* issue = std::get_if<Issue>(&laid)) return stopOf(*issue);
  const std::vector<LoadStep> steps = loadSteps(stages);
  const std::vector<double> times = requestedTimes(request);
  if (RunStop stop = resultSizeStop(data, times.size())) return stop;
  std::vector<double> allTimes = times;
  allTimes.insert(allTimes.end(), request.isochroneTimes.begin(), request.isochroneTimes.end());
  // A stack is prepared on every thread however few the points.
  StackCache cache(threadsFor(threads, std::numeric_limits<std::int32_t>::max()));
  const Profile profile{
      data, drainage, stages, steps, std::get<0>(laid), times, shortestElapsed(allTimes, steps),
      cache};

  TimeResults results;
  results.times = profile.times;
  for (const LoadStep& step : steps) {
    results.stageStarts.push_back(step.start);
    results.stageEnds.push_back(step.start + step.period);
    results.stageSigns.push_back(step.sign > 0.0 ? 1 : -1);
  }
  results.stageCount = static_cast<std::int32_t>(steps.size());
  results.points.resize(static_cast<std::size_t>(std::max(data.pointCount, 0)));
  std::vector<RunStop> stops(results.points.size());
  const std::int32_t blocks = (data.pointCount + kPointsTogether - 1) / kPointsTogether;
  forEachIndex(0, blocks - 1, threadsFor(threads, blocks), [&](std::int32_t block) {
    settlePoints(profile, block * kPointsTogether + 1,
                 std::min(data.pointCount, (block + 1) * kPointsTogether), results.points, stops);
  });
  for (const RunStop& stop : stops)
    if (stop) return stop;
  data.timeResults = std::move(results);
  return {};
}

std::variant<std::vector<double>, RunStop> pointSettlementAt(const ProblemData& data,
                                                             const std::vector<LoadStage>& stages,
                                                             std::int32_t point,
                                                             const std::vector<double>& times,
                                                             const StrainScaling& scaling) {
  auto found = profileDrainage(data);
  if (const auto* issue = std::get_if<Issue>(&found)) return stopOf(*issue);
  auto laid = drainLayouts(data);
  if (const auto* issue = std::get_if<Issue>(&laid)) return stopOf(*issue);
  const std::vector<LoadStep> steps = loadSteps(stages);
  StackCache cache(1);
  const Profile profile{data,  std::get<ProfileDrainage>(found), stages, steps, std::get<0>(laid),
                        times, shortestElapsed(times, steps),    cache};
  PointSteps shares;
  if (RunStop stop = pointSteps(data, stages, steps, point, shares)) return stop;
  scaleStrains(data, scaling, shares);
  const std::vector<ConsolidatingPoint> points{
      {point, &shares, radialRates(data, profile.drains, layerProperties(data, shares))}};
  auto made = PointConsolidation::make(data, profile.drainage, stages, steps, points,
                                       profile.shortestTime, times, cache);
  if (const auto* issue = std::get_if<Issue>(&made.front())) return stopOf(*issue);
  PointInTime answer;
  if (RunStop stop = settlePoint(profile, point, shares, std::get<PointConsolidation>(made.front()),
                                 answer, false))
    return stop;
  return std::move(answer.settlement);
}

}  // namespace veldor::consolidation
