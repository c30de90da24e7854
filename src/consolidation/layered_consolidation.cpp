#include "consolidation/layered_consolidation.h"

#include <algorithm>
#include <limits>

#include "consolidation/layer_modes.h"
#include "consolidation/layered_checks.h"
#include "consolidation/monotone_inverse.h"
#include "elementary/double_functions.h"

namespace veldor::consolidation {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

Stack stackOf(std::span<const ConsolidatingLayer> layers, bool topOpen, bool baseOpen) {
  Stack stack{{}, topOpen, baseOpen};
  double top = 0.0;
  for (const ConsolidatingLayer& layer : layers) {
    stack.layers.push_back({top, layer.thickness, layer.coefficient, layer.storage});
    top += layer.thickness;
  }
  return stack;
}

double bottomOf(const Stack& stack, std::size_t layer) {
  const auto& layers = stack.layers;
  return layer + 1 < layers.size() ? layers[layer + 1].top
                                   : layers[layer].top + layers[layer].thickness;
}

// phi and phi'/beta of a mode at `offset` below the top of `layer`.
WaveState stateAt(const Stack& stack, const StackMode& mode, std::size_t layer, double offset) {
  return advance(mode.starts[layer], waveNumber(stack.layers[layer], mode.rate) * offset);
}

}  // namespace

std::variant<LayeredConsolidation, Issue> LayeredConsolidation::make(
    std::span<const ConsolidatingLayer> layers, bool topOpen, bool baseOpen, double shortestTime) {
  if (auto issue = checkStack(layers, topOpen, baseOpen, shortestTime)) return *std::move(issue);
  Stack stack = stackOf(layers, topOpen, baseOpen);
  std::vector<StackMode> modes;
  double earliest = shortestTime;
  double previous = 0.0;
  for (std::size_t index = 0;; ++index) {
    if (index == kMostStackModes) {
      earliest = std::max(shortestTime, kLastDecay / previous);
      break;
    }
    const double rate = modeRate(stack, index, previous);
    if (index > 0 && rate * shortestTime > kLastDecay) break;
    modes.push_back(modeOf(stack, rate));
    previous = rate;
  }
  return LayeredConsolidation(std::move(stack), std::move(modes), earliest);
}

double LayeredConsolidation::thickness() const {
  return bottomOf(stack_, stack_.layers.size() - 1);
}

std::size_t LayeredConsolidation::layerAt(double depth) const {
  const auto& layers = stack_.layers;
  const auto after =
      std::upper_bound(layers.begin() + 1, layers.end(), depth,
                       [](double d, const StackLayer& layer) { return d < layer.top; });
  return static_cast<std::size_t>(after - layers.begin()) - 1;
}

std::variant<ModalExcess, Issue> LayeredConsolidation::project(
    std::span<const double> depths, std::span<const double> values) const {
  if (auto issue = checkExcessProfile(depths, values, thickness())) return *std::move(issue);
  ModalExcess excess{std::vector<double>(modes_.size(), 0.0), 0.0};
  for (std::size_t k = 1; k < depths.size(); ++k) {
    const double slope = (values[k] - values[k - 1]) / (depths[k] - depths[k - 1]);
    for (std::size_t i = layerAt(depths[k - 1]); i < stack_.layers.size(); ++i) {
      const StackLayer& layer = stack_.layers[i];
      const double from = std::max(depths[k - 1], layer.top);
      const double to = std::min(depths[k], bottomOf(stack_, i));
      if (from >= depths[k]) break;
      if (!(to > from)) continue;
      const double start = values[k - 1] + slope * (from - depths[k - 1]);
      const double length = to - from;
      excess.storedExcess += layer.storage * (start + slope * length / 2.0) * length;
      for (std::size_t j = 0; j < modes_.size(); ++j) {
        const WaveState state = stateAt(stack_, modes_[j], i, from - layer.top);
        excess.coefficients[j] +=
            layer.storage *
            linearWaveIntegral(state, waveNumber(layer, modes_[j].rate), length, start, slope);
      }
    }
  }
  return excess;
}

std::vector<double> LayeredConsolidation::modeIntegrals(double top, double bottom) const {
  std::vector<double> integrals(modes_.size(), 0.0);
  if (!(top >= 0.0 && top <= bottom && bottom <= thickness())) {
    std::fill(integrals.begin(), integrals.end(), kNaN);
    return integrals;
  }
  for (std::size_t i = layerAt(top); i < stack_.layers.size(); ++i) {
    const StackLayer& layer = stack_.layers[i];
    const double from = std::max(top, layer.top);
    const double to = std::min(bottom, bottomOf(stack_, i));
    if (!(to > from)) break;
    for (std::size_t j = 0; j < modes_.size(); ++j) {
      const WaveState state = stateAt(stack_, modes_[j], i, from - layer.top);
      integrals[j] += waveIntegral(state, waveNumber(layer, modes_[j].rate), to - from);
    }
  }
  return integrals;
}

double LayeredConsolidation::porePressure(std::span<const double> coefficients, double depth,
                                          double time) const {
  if (coefficients.size() != modes_.size() || !(depth >= 0.0 && depth <= thickness()) ||
      !(time >= earliestTime_)) {
    return kNaN;
  }
  const std::size_t layer = layerAt(depth);
  const double offset = depth - stack_.layers[layer].top;
  double sum = 0.0;
  for (std::size_t j = 0; j < modes_.size(); ++j) {
    const double exponent = modes_[j].rate * time;
    if (j > 0 && exponent > kLastDecay) break;
    sum += coefficients[j] * stateAt(stack_, modes_[j], layer, offset).value *
           elementary::exponential(-exponent);
  }
  return sum;
}

std::vector<double> LayeredConsolidation::modeValues(double depth) const {
  const std::size_t layer = layerAt(depth);
  const double offset = depth - stack_.layers[layer].top;
  std::vector<double> values;
  values.reserve(modes_.size());
  for (const StackMode& mode : modes_) values.push_back(stateAt(stack_, mode, layer, offset).value);
  return values;
}

LayeredConsolidation::Pieces LayeredConsolidation::pieces(std::span<const double> depths) const {
  const std::size_t count = modes_.size();
  const std::size_t pieceCount = depths.empty() ? 0 : depths.size() - 1;
  Pieces result{std::vector<double>(depths.size() * count), std::vector<double>(pieceCount * count),
                std::vector<double>(pieceCount * count), std::vector<double>(pieceCount)};
  std::vector<std::size_t> layers(pieceCount);
  for (std::size_t k = 0; k < pieceCount; ++k) {
    layers[k] = layerAt(depths[k]);
    result.storage[k] = stack_.layers[layers[k]].storage;
  }
  for (std::size_t j = 0; j < count; ++j) {
    const StackMode& mode = modes_[j];
    WaveState state{};
    WavePiece piece{};
    for (std::size_t k = 0; k < pieceCount; ++k) {
      const std::size_t layer = layers[k];
      const StackLayer& soil = stack_.layers[layer];
      const double length = depths[k + 1] - depths[k];
      const bool carried = k > 0 && layers[k - 1] == layer;
      state = carried ? advance(state, piece) : stateAt(stack_, mode, layer, depths[k] - soil.top);
      if (!carried || piece.length != length)
        piece = wavePiece(waveNumber(soil, mode.rate), length);
      result.values[k * count + j] = state.value;
      result.whole[k * count + j] = waveIntegral(state, piece);
      result.rising[k * count + j] = risingWaveIntegral(state, piece);
    }
    if (pieceCount > 0) result.values[pieceCount * count + j] = advance(state, piece).value;
  }
  return result;
}

double LayeredConsolidation::averageDegree(const ModalExcess& excess, double time) const {
  if (excess.coefficients.size() != modes_.size()) return kNaN;
  if (time == 0.0) return 0.0;
  if (!(time >= earliestTime_)) return kNaN;
  double remaining = 0.0;
  for (std::size_t j = 0; j < modes_.size(); ++j) {
    const double exponent = modes_[j].rate * time;
    if (j > 0 && exponent > kLastDecay) break;
    remaining +=
        excess.coefficients[j] * modes_[j].storedIntegral * elementary::exponential(-exponent);
  }
  if (excess.storedExcess == 0.0) return kNaN;
  return 1.0 - remaining / excess.storedExcess;
}

double LayeredConsolidation::timeForDegree(const ModalExcess& excess, double degree) const {
  if (excess.coefficients.size() != modes_.size()) return kNaN;
  if (degree > 0.0 && degree < 1.0 && averageDegree(excess, earliestTime_) >= degree) return kNaN;
  const auto reached = [&](double time) {
    return time < earliestTime_ ? 0.0 : averageDegree(excess, time);
  };
  return timeFactorReaching(reached, degree);
}

}  // namespace veldor::consolidation
