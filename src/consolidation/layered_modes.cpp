#include "consolidation/layered_modes.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

#include "consolidation/error_function.h"
#include "elementary/elementary.h"

namespace veldor::consolidation {
namespace {

constexpr double kHalfPi = kPi / 2.0;

double startAngle(const Stack& stack) { return stack.topOpen ? 0.0 : kHalfPi; }

double targetAngle(const Stack& stack, std::size_t index) {
  return static_cast<double>(index) * kPi + (stack.baseOpen ? kPi : kHalfPi);
}

// m_v sqrt(c_v): the flow's weight w = k beta over sqrt(lambda).
double impedance(const StackLayer& layer) { return layer.storage * std::sqrt(layer.coefficient); }

// Across an interface: tan(theta) times `ratio`, in the same quarter-turn.
double remapped(double angle, double ratio) {
  const double halfTurns = std::floor(angle / kPi);
  const double rest = std::clamp(angle - halfTurns * kPi, 0.0, kPi);
  const double turned =
      elementary::atan2(ratio * elementary::sin(rest), elementary::sin(kHalfPi - rest));
  return halfTurns * kPi + turned;
}

// sum of h_i / sqrt(c_v,i): the base angle is sqrt(lambda) times this, give or take less
// than pi/2 per interface.
double travelTime(const Stack& stack) {
  double sum = 0.0;
  for (const StackLayer& layer : stack.layers)
    sum += layer.thickness / std::sqrt(layer.coefficient);
  return sum;
}

}  // namespace

double waveNumber(const StackLayer& layer, double rate) {
  return std::sqrt(rate / layer.coefficient);
}

double baseAngle(const Stack& stack, double rate) {
  const auto& layers = stack.layers;
  double angle = startAngle(stack);
  for (std::size_t i = 0; i < layers.size(); ++i) {
    angle += waveNumber(layers[i], rate) * layers[i].thickness;
    if (i + 1 < layers.size())
      angle = remapped(angle, impedance(layers[i + 1]) / impedance(layers[i]));
  }
  return angle;
}

double modeRate(const Stack& stack, std::size_t index, double lowerBound) {
  const double target = targetAngle(stack, index);
  const double slack = static_cast<double>(stack.layers.size()) * kHalfPi;
  const double travel = travelTime(stack);
  const double lowRoot = std::max(0.0, (target - startAngle(stack) - slack) / travel);
  const double highRoot = (target - startAngle(stack) + slack) / travel;
  double low = std::max(lowerBound, lowRoot * lowRoot);
  double high = std::max(low, highRoot * highRoot);
  while (baseAngle(stack, high) < target) high += high;
  if (baseAngle(stack, low) >= target) low = lowerBound;
  auto lowBits = std::bit_cast<std::uint64_t>(low);
  auto highBits = std::bit_cast<std::uint64_t>(high);
  while (highBits - lowBits > 1) {
    const std::uint64_t middle = lowBits + (highBits - lowBits) / 2;
    if (baseAngle(stack, std::bit_cast<double>(middle)) < target) {
      lowBits = middle;
    } else {
      highBits = middle;
    }
  }
  return std::bit_cast<double>(highBits);
}

StackMode modeOf(const Stack& stack, double rate) {
  const auto& layers = stack.layers;
  StackMode mode{rate, {}, 0.0};
  WaveState state = stack.topOpen ? WaveState{0.0, 1.0} : WaveState{1.0, 0.0};
  double norm = 0.0;
  for (std::size_t i = 0; i < layers.size(); ++i) {
    const double beta = waveNumber(layers[i], rate);
    mode.starts.push_back(state);
    norm += layers[i].storage * squaredWaveIntegral(state, beta, layers[i].thickness);
    state = advance(state, beta * layers[i].thickness);
    if (i + 1 < layers.size()) state.slope *= impedance(layers[i]) / impedance(layers[i + 1]);
  }
  const double scale = 1.0 / std::sqrt(norm);
  for (std::size_t i = 0; i < layers.size(); ++i) {
    WaveState& start = mode.starts[i];
    start.value *= scale;
    start.slope *= scale;
    mode.storedIntegral +=
        layers[i].storage * waveIntegral(start, waveNumber(layers[i], rate), layers[i].thickness);
  }
  return mode;
}

}  // namespace veldor::consolidation
