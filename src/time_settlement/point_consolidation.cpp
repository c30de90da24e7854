#include "time_settlement/point_consolidation.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "consolidation/layer_modes.h"
#include "consolidation/ramp_decay.h"

namespace veldor::consolidation {

namespace {

// Each layer of a stack as the layered solver takes it.
std::vector<ConsolidatingLayer> layersOf(const DrainageStack& stack,
                                         const std::vector<LayerProperties>& properties) {
  std::vector<ConsolidatingLayer> layers;
  for (const LayerInStack& layer : stack.layers) {
    const LayerProperties& soil = properties[static_cast<std::size_t>(layer.layer - 1)];
    layers.push_back({layer.bottom - layer.top, soil.coefficient, soil.storage});
  }
  return layers;
}

// A step's initial excess over a stack: its stress increase at the depth points from the
// stack's top to its bottom, 0 above the point's first sublayer.
struct StackExcess {
  std::vector<double> depths;
  std::vector<double> values;
  bool any = false;
};

StackExcess excessOf(const ProblemData& data, const DrainageStack& stack, const LoadStage& stage,
                     double sign, std::int32_t point) {
  StackExcess excess;
  const std::int32_t first = firstSublayerOf(data, point);
  for (std::int32_t k = 2 * stack.firstSublayer - 1; k <= 2 * stack.lastSublayer + 1; ++k) {
    const double value = k >= 2 * first - 1 ? sign * stage.depthStress[point][k] : 0.0;
    excess.depths.push_back(static_cast<double>(data.depthPoints[k]) - stack.topDepth);
    excess.values.push_back(value);
    excess.any = excess.any || value != 0.0;
  }
  return excess;
}

}  // namespace

std::variant<PointConsolidation, Issue> PointConsolidation::make(
    const ProblemData& data, const ProfileDrainage& drainage, const std::vector<LoadStage>& stages,
    const std::vector<LoadStep>& steps, std::int32_t point,
    const std::vector<LayerProperties>& properties, const std::vector<double>& radialRates,
    double shortestTime) {
  PointConsolidation model;
  model.data_ = &data;
  model.drainage_ = &drainage;
  model.steps_ = steps;
  model.radialRates_ = radialRates;
  const auto sublayers = static_cast<std::size_t>(data.sublayerCount) + 1;
  model.shares_.assign(steps.size(), {std::vector<std::vector<double>>(sublayers),
                                      std::vector<std::vector<double>>(drainage.stacks.size())});
  for (std::size_t k = 0; k < drainage.stacks.size(); ++k) {
    const DrainageStack& stack = drainage.stacks[k];
    const std::vector<ConsolidatingLayer> layers = layersOf(stack, properties);
    auto made = LayeredConsolidation::make(layers, stack.topOpen, stack.baseOpen, shortestTime);
    if (auto* issue = std::get_if<Issue>(&made)) return std::move(*issue);
    const LayeredConsolidation& solver =
        model.solvers_.emplace_back(std::move(std::get<LayeredConsolidation>(made))).value();
    for (std::size_t e = 0; e < steps.size(); ++e) {
      const StackExcess excess =
          excessOf(data, stack, stages[steps[e].stage], steps[e].sign, point);
      if (!excess.any) continue;
      auto projected = solver.project(excess.depths, excess.values);
      if (auto* issue = std::get_if<Issue>(&projected)) return std::move(*issue);
      std::vector<double>& coefficients = model.shares_[e].coefficients[k];
      coefficients = std::get<ModalExcess>(projected).coefficients;
      for (std::int32_t s = stack.firstSublayer; s <= stack.lastSublayer; ++s) {
        const std::size_t at = static_cast<std::size_t>(2 * (s - stack.firstSublayer));
        const double top = excess.depths[at];
        const double bottom = excess.depths[at + 2];
        const double initial =
            (excess.values[at] + 2.0 * excess.values[at + 1] + excess.values[at + 2]) *
            (bottom - top) / 4.0;
        const double largest =
            std::max({std::fabs(excess.values[at]), std::fabs(excess.values[at + 1]),
                      std::fabs(excess.values[at + 2])});
        if (!(std::fabs(initial) > 1e-12 * largest * (bottom - top))) continue;
        std::vector<double> weights = solver.modeIntegrals(top, bottom);
        for (std::size_t j = 0; j < weights.size(); ++j) weights[j] *= coefficients[j] / initial;
        model.shares_[e].weights[static_cast<std::size_t>(s)] = std::move(weights);
      }
    }
  }
  return model;
}

double PointConsolidation::consolidated(std::size_t step, std::int32_t sublayer,
                                        double time) const {
  const LoadStep& at = steps_[step];
  const double elapsed = time - at.start;
  if (!(elapsed > 0.0)) return 0.0;
  const double applied = at.period > 0.0 ? std::min(elapsed, at.period) / at.period : 1.0;
  const std::vector<double>& weights = shares_[step].weights[static_cast<std::size_t>(sublayer)];
  if (weights.empty()) return applied;
  const LayeredConsolidation& solver =
      *solvers_[static_cast<std::size_t>(drainage_->stackOf[sublayer] - 1)];
  const double radial = radialRates_[static_cast<std::size_t>(sublayer)];
  const double held = std::max(elapsed - at.period, 0.0);
  double remaining = 0.0;
  for (std::size_t j = 0; j < weights.size(); ++j) {
    const double rate = solver.rate(j) + radial;
    if (j > 0 && rate * held > kLastDecay) break;
    remaining += weights[j] * rampMeanDecay(rate, elapsed, at.period);
  }
  return applied - remaining;
}

double PointConsolidation::excessPressure(double depth, double time) const {
  const ProblemData& data = *data_;
  std::int32_t sublayer = 1;
  while (sublayer < data.sublayerCount &&
         depth > static_cast<double>(data.sublayers[sublayer].depthToBottom))
    ++sublayer;
  const std::int32_t stack = drainage_->stackOf[sublayer];
  if (stack == 0) return 0.0;
  const auto k = static_cast<std::size_t>(stack - 1);
  const LayeredConsolidation& solver = *solvers_[k];
  const double within = std::clamp(depth - drainage_->stacks[k].topDepth, 0.0, solver.thickness());
  const std::vector<double> values = solver.modeValues(within);
  const double radial = radialRates_[static_cast<std::size_t>(sublayer)];
  double pressure = 0.0;
  for (std::size_t e = 0; e < steps_.size(); ++e) {
    const std::vector<double>& coefficients = shares_[e].coefficients[k];
    const double elapsed = time - steps_[e].start;
    if (coefficients.empty() || !(elapsed > 0.0)) continue;
    const double held = std::max(elapsed - steps_[e].period, 0.0);
    for (std::size_t j = 0; j < coefficients.size(); ++j) {
      const double rate = solver.rate(j) + radial;
      if (j > 0 && rate * held > kLastDecay) break;
      pressure += coefficients[j] * values[j] * rampMeanDecay(rate, elapsed, steps_[e].period);
    }
  }
  return pressure;
}

}  // namespace veldor::consolidation
