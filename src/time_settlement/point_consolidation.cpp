#include "time_settlement/point_consolidation.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "settlement/in_situ_stress.h"
#include "time_settlement/modal_sums.h"

namespace veldor::consolidation {

namespace {

constexpr double kMostDecays = 16.0 * 1024.0 * 1024.0;

// Each soil of a stack as the layered solver takes it: its thickness, its c_v (given, or from
// its permeability and m_v) and its m_v, the thickness-weighted mean of its sublayers'. A
// stack of one soil with c_v given takes m_v as 1: it scales out of the answer, and the
// stack's modes then serve every point.
std::vector<ConsolidatingLayer> layersOf(const ProblemData& data, const DrainageStack& stack,
                                         const PointSteps& shares) {
  const Problem& soil = *data.describedSoil;
  std::vector<ConsolidatingLayer> layers;
  for (const LayerInStack& layer : stack.layers) {
    double weighted = 0.0;
    for (std::int32_t s = layer.firstSublayer; s <= layer.lastSublayer; ++s)
      weighted += shares.compressibility[static_cast<std::size_t>(s)] *
                  static_cast<double>(data.sublayers[s].thickness);
    const double thickness = layer.bottom - layer.top;
    const CurveInput& curve = soil.curves[static_cast<std::size_t>(layer.curve - 1)];
    const bool given = curve.consolidationCoefficient > 0.0;
    const double storage = given && stack.layers.size() == 1 ? 1.0 : weighted / thickness;
    const double coefficient =
        given ? curve.consolidationCoefficient
              : curve.permeability / (weighted / thickness * waterGradientOf(soil));
    layers.push_back({thickness, coefficient, storage});
  }
  return layers;
}

// The sum of weights_j times the modes' mean decays (as many as matter).
double heldShare(const std::vector<double>& weights, const std::vector<double>& decays) {
  double sum = 0.0;
  for (std::size_t j = 0; j < decays.size(); ++j) sum += weights[j] * decays[j];
  return sum;
}

}  // namespace

std::vector<std::variant<PointConsolidation, Issue>> PointConsolidation::make(
    const ProblemData& data, const ProfileDrainage& drainage, const std::vector<LoadStage>& stages,
    const std::vector<LoadStep>& steps, const std::vector<ConsolidatingPoint>& points,
    double shortestTime, const std::vector<double>& times, StackCache& cache) {
  std::vector<std::variant<PointConsolidation, Issue>> made;
  for (const ConsolidatingPoint& point : points)
    made.push_back(withStacks(data, drainage, steps, point, shortestTime, times, cache));
  std::vector<PointConsolidation*> models;
  std::vector<const ConsolidatingPoint*> modelPoints;
  for (std::size_t p = 0; p < made.size(); ++p)
    if (auto* model = std::get_if<PointConsolidation>(&made[p])) {
      models.push_back(model);
      modelPoints.push_back(&points[p]);
    }
  for (std::size_t k = 0; k < drainage.stacks.size(); ++k)
    for (std::size_t e = 0; e < steps.size(); ++e) {
      // The points whose stack k has the same modes, in their order.
      std::vector<bool> done(models.size(), false);
      for (std::size_t p = 0; p < models.size(); ++p) {
        if (done[p]) continue;
        std::vector<PointConsolidation*> together;
        std::vector<const ConsolidatingPoint*> togetherPoints;
        for (std::size_t q = p; q < models.size(); ++q)
          if (!done[q] && models[q]->stacks_[k] == models[p]->stacks_[k]) {
            done[q] = true;
            together.push_back(models[q]);
            togetherPoints.push_back(modelPoints[q]);
          }
        project(data, stages, e, k, together, togetherPoints);
      }
    }
  return made;
}

std::variant<PointConsolidation, Issue> PointConsolidation::withStacks(
    const ProblemData& data, const ProfileDrainage& drainage, const std::vector<LoadStep>& steps,
    const ConsolidatingPoint& point, double shortestTime, const std::vector<double>& times,
    StackCache& cache) {
  const PointSteps& shares = *point.shares;
  PointConsolidation model;
  model.data_ = &data;
  model.drainage_ = &drainage;
  model.steps_ = steps;
  model.times_ = times;
  model.radialRates_ = point.radialRates;
  model.layers_.assign(static_cast<std::size_t>(data.layerCount), {});
  for (LayerShare& layer : model.layers_) {
    layer.applied.assign(steps.size(), 0.0);
    layer.weights.assign(steps.size(), {});
  }
  for (std::int32_t s = 1; s <= data.sublayerCount; ++s) {
    LayerShare& layer = model.layers_[static_cast<std::size_t>(data.sublayers[s].layer - 1)];
    layer.stack = drainage.stackOf[s];
    layer.radialRate = point.radialRates[static_cast<std::size_t>(s)];
    for (std::size_t e = 0; e < steps.size(); ++e)
      layer.applied[e] += shares.settlement[e][static_cast<std::size_t>(s)];
  }
  model.coefficients_.assign(steps.size(),
                             std::vector<std::vector<double>>(drainage.stacks.size()));
  for (const DrainageStack& stack : drainage.stacks) {
    auto found = cache.prepared(data, stack, layersOf(data, stack, shares), shortestTime);
    if (auto* issue = std::get_if<Issue>(&found)) return std::move(*issue);
    model.stacks_.push_back(std::get<std::shared_ptr<const PreparedStack>>(found));
  }
  std::vector<std::pair<double, double>> timing;
  for (const LoadStep& step : steps) timing.emplace_back(step.start, step.period);
  for (LayerShare& layer : model.layers_) {
    if (layer.stack == 0) continue;
    const auto& stack = model.stacks_[static_cast<std::size_t>(layer.stack - 1)];
    // A table of more than kMostDecays factors is not kept: its layer's decays are computed
    // at each time as they are asked, by the same operations.
    if (static_cast<double>(steps.size()) * static_cast<double>(times.size()) *
            static_cast<double>(stack->modes) <=
        kMostDecays)
      layer.decays = cache.decays(stack, layer.radialRate, timing, times);
  }
  return model;
}

void PointConsolidation::project(const ProblemData& data, const std::vector<LoadStage>& stages,
                                 std::size_t e, std::size_t k,
                                 const std::vector<PointConsolidation*>& models,
                                 const std::vector<const ConsolidatingPoint*>& points) {
  const DrainageStack& stack = models.front()->drainage_->stacks[k];
  const PreparedStack& prepared = *models.front()->stacks_[k];
  const LoadStep& step = models.front()->steps_[e];
  const auto depthPoints = static_cast<std::size_t>(prepared.depthPoints);
  std::vector<std::vector<double>> excess;
  std::vector<const double*> projected;
  std::vector<double*> coefficients;
  std::vector<std::size_t> projectedPoints;
  for (std::size_t p = 0; p < models.size(); ++p) {
    const std::int32_t point = points[p]->point;
    const std::int32_t first = firstSublayerOf(data, point);
    std::vector<double> u(depthPoints, 0.0);
    bool any = false;
    for (std::size_t i = 0; i < depthPoints; ++i) {
      const std::int32_t depthPoint = prepared.firstDepthPoint + static_cast<std::int32_t>(i);
      if (depthPoint < 2 * first - 1) continue;
      u[i] = step.sign * stages[step.stage].depthStress[point][depthPoint];
      any = any || u[i] != 0.0;
    }
    if (!any) continue;
    std::vector<double>& sums = models[p]->coefficients_[e][k];
    sums.assign(prepared.modes, 0.0);
    coefficients.push_back(sums.data());
    projected.push_back(excess.emplace_back(std::move(u)).data());
    projectedPoints.push_back(p);
  }
  if (projectedPoints.empty()) return;
  addProjections(prepared, projected, coefficients);
  std::vector<SublayerTerms> terms;
  // The sublayers by runs of up to four in one layer, each point's terms of a run together.
  for (std::int32_t from = stack.firstSublayer; from <= stack.lastSublayer;) {
    const std::int32_t layer = data.sublayers[from].layer;
    std::int32_t to = from;
    while (to < stack.lastSublayer &&
           to - from + 1 < static_cast<std::int32_t>(SublayerTerms::kMost) &&
           data.sublayers[to + 1].layer == layer)
      ++to;
    for (std::size_t n = 0; n < projectedPoints.size(); ++n) {
      const std::size_t p = projectedPoints[n];
      SublayerTerms run{coefficients[n], nullptr};
      for (std::int32_t s = from; s <= to; ++s) {
        const double share = points[p]->shares->settlement[e][static_cast<std::size_t>(s)];
        if (share == 0.0) continue;
        const auto at = static_cast<std::size_t>(2 * (s - stack.firstSublayer));
        const double top = projected[n][at];
        const double centre = projected[n][at + 1];
        const double bottom = projected[n][at + 2];
        const double thickness = static_cast<double>(data.sublayers[s].thickness);
        const double initial = (top + 2.0 * centre + bottom) * thickness / 4.0;
        const double largest = std::max({std::fabs(top), std::fabs(centre), std::fabs(bottom)});
        // A sublayer with hardly any excess of its own follows the load.
        if (!(std::fabs(initial) > 1e-12 * largest * thickness)) continue;
        run.sublayers[run.count] = s;
        run.scales[run.count] = share / initial;
        ++run.count;
      }
      if (run.count == 0) continue;
      std::vector<double>& weights =
          models[p]->layers_[static_cast<std::size_t>(layer - 1)].weights[e];
      if (weights.empty()) weights.assign(prepared.modes, 0.0);
      run.weights = weights.data();
      terms.push_back(run);
    }
    from = to + 1;
  }
  addSublayerTerms(prepared, stack.firstSublayer, terms);
}

double PointConsolidation::appliedFraction(std::size_t e, double time) const {
  const LoadStep& step = steps_[e];
  const double elapsed = time - step.start;
  if (!(elapsed > 0.0)) return 0.0;
  return step.period > 0.0 ? std::min(elapsed, step.period) / step.period : 1.0;
}

template <typename Decays>
Reached PointConsolidation::reached(double time, const Decays& decays) const {
  Reached reached;
  reached.layers.assign(layers_.size(), 0.0);
  for (std::size_t j = 0; j < layers_.size(); ++j) {
    const LayerShare& layer = layers_[j];
    double sum = 0.0;
    for (std::size_t e = 0; e < steps_.size(); ++e) {
      if (layer.applied[e] == 0.0) continue;
      sum += layer.applied[e] * appliedFraction(e, time);
      if (!layer.weights[e].empty()) sum -= heldShare(layer.weights[e], decays(layer, e));
    }
    reached.layers[j] = sum;
    reached.total += sum;
  }
  return reached;
}

Reached PointConsolidation::reachedAtAnswer(std::size_t index) const {
  if (std::any_of(layers_.begin(), layers_.end(),
                  [](const LayerShare& layer) { return layer.stack != 0 && !layer.decays; }))
    return reachedAt(times_[index]);
  return reached(
      times_[index], [&](const LayerShare& layer, std::size_t e) -> const auto& {
        return layer.decays->factors[e][index];
      });
}

Reached PointConsolidation::reachedAt(double time) const {
  return reached(time, [&](const LayerShare& layer, std::size_t e) {
    const LayeredConsolidation& solver = stacks_[static_cast<std::size_t>(layer.stack - 1)]->solver;
    return meanDecays(solver, layer.radialRate, time - steps_[e].start, steps_[e].period);
  });
}

double PointConsolidation::excessPressure(std::int32_t depthPoint, double time) const {
  const ProblemData& data = *data_;
  const std::int32_t sublayer = std::clamp((depthPoint + 1) / 2, 1, data.sublayerCount);
  const std::int32_t stack = drainage_->stackOf[sublayer];
  if (stack == 0) return 0.0;
  const auto k = static_cast<std::size_t>(stack - 1);
  const PreparedStack& prepared = *stacks_[k];
  const double* values = prepared.valuesAt(depthPoint);
  const double radial = radialRates_[static_cast<std::size_t>(sublayer)];
  double pressure = 0.0;
  for (std::size_t e = 0; e < steps_.size(); ++e) {
    const std::vector<double>& coefficients = coefficients_[e][k];
    if (coefficients.empty()) continue;
    const std::vector<double> decays =
        meanDecays(prepared.solver, radial, time - steps_[e].start, steps_[e].period);
    for (std::size_t j = 0; j < decays.size(); ++j)
      pressure += coefficients[j] * values[j] * decays[j];
  }
  return pressure;
}

}  // namespace veldor::consolidation
