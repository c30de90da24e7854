#pragma once

#include <cstddef>
#include <vector>

#include "consolidation/wave_integrals.h"

// The modes of a stack of consolidating layers in contact: phi with c_v phi'' = -lambda phi in
// each layer, phi and the flow k phi' continuous at each interface (k = c_v m_v up to the unit
// weight of water), phi = 0 at an open face and phi' = 0 at a closed one. In layer i,
// phi = A cos(beta_i z') + B sin(beta_i z'), beta_i = sqrt(lambda/c_v,i), z' from its top.
//
// The rates are found from the scaled Pruefer angle theta, phi = R sin(theta) and
// k phi'/(k_i beta_i) = R cos(theta): it starts at 0 (open top) or pi/2 (closed top), grows
// by exactly beta_i h_i across layer i, and at an interface keeps its quarter-turn while
// tan(theta) is multiplied by w_{i+1}/w_i, w = k beta = sqrt(lambda) m_v sqrt(c_v) (so the
// ratio does not depend on lambda). The angle at the base rises strictly with lambda, and
// mode j (from 0) is where it reaches j pi + pi (open base) or j pi + pi/2 (closed base), so
// no mode can be missed.
namespace veldor::consolidation {

struct StackLayer {
  double top;  // depth of its top face
  double thickness;
  double coefficient;  // c_v
  double storage;      // m_v
};

struct Stack {
  std::vector<StackLayer> layers;
  bool topOpen;
  bool baseOpen;
};

// A mode: its rate lambda and, per layer, (phi, phi'/beta) at the layer's top, scaled so that
// the sum over layers of m_v times the integral of phi^2 is 1.
struct StackMode {
  double rate;
  std::vector<WaveState> starts;
  double storedIntegral;  // the integral of m_v phi over the stack
};

// beta = sqrt(lambda/c_v) of a layer.
double waveNumber(const StackLayer& layer, double rate);

// The Pruefer angle at the base for a rate.
double baseAngle(const Stack& stack, double rate);

// The rate of mode `index`, above `lowerBound` (the rate of the mode before, or 0): the least
// double at which the base angle reaches the mode's target, by bisecting the bit patterns of
// the doubles in a bracket (full precision, no tolerance).
double modeRate(const Stack& stack, std::size_t index, double lowerBound);

// The mode of a rate found by modeRate.
StackMode modeOf(const Stack& stack, double rate);

}  // namespace veldor::consolidation
