#pragma once

#include <cstddef>
#include <span>
#include <utility>
#include <variant>
#include <vector>

#include "consolidation/layered_modes.h"
#include "model/issue.h"

// Consolidation of a stack of layers in contact, each with its own c_v and m_v, between a top
// and a base face each open (u = 0) or closed (no flow): m_v du/dt = d/dz(k/gamma_w du/dz) in
// each layer, u and the flow continuous at each interface. Exact in time: the excess pore
// pressure is the sum over the stack's modes (layered_modes.h) of c_j phi_j(z) exp(-lambda_j t),
// the modes orthogonal with weight m_v. Depths are measured from the stack's top; times and
// rates in the units of c_v (length^2/time); m_v in any consistent unit.
namespace veldor::consolidation {

struct ConsolidatingLayer {
  double thickness;
  double coefficient;  // c_v, length^2/time
  double storage;      // m_v
};

// The modes' share of an initial excess pore pressure.
struct ModalExcess {
  std::vector<double> coefficients;  // c_j, one per mode
  double storedExcess;               // the integral of m_v u0 over the stack, never 0
};

// At most this many modes are kept, whatever the shortest time asked.
inline constexpr std::size_t kMostStackModes = 4000;

class LayeredConsolidation {
 public:
  // Layers top to bottom (at least one; thickness, c_v and m_v finite and above 0), at least
  // one face open, and the earliest time that will be asked (finite, above 0): the modes with
  // lambda * shortestTime <= 41.5 are kept (exp(-41.5) < 1e-18), at most kMostStackModes.
  // Otherwise the first fault as an issue (status 15): of layer i (1-based) naming "thickness",
  // "coefficient" or "storage"; of the problem naming "layers", "drainage" or "shortestTime".
  static std::variant<LayeredConsolidation, Issue> make(std::span<const ConsolidatingLayer> layers,
                                                        bool topOpen, bool baseOpen,
                                                        double shortestTime);

  std::size_t modeCount() const { return modes_.size(); }
  double rate(std::size_t mode) const { return modes_[mode].rate; }
  double thickness() const;
  // The earliest time the kept modes answer for: shortestTime, or later when the cap on the
  // modes was reached (41.5 over the last mode's rate). Earlier times give NaN.
  double earliestTime() const { return earliestTime_; }

  // The modes' coefficients c_j = integral(m_v u0 phi_j) of an initial excess linear between
  // values at depth points (at least two, increasing, within the stack; 0 outside them; of
  // either sign or both, a load step that loads here and unloads there), each linear piece
  // integrated exactly. Otherwise the first fault as an issue of the problem (status 15) naming
  // "depths/k" or "values/k" (1-based).
  std::variant<ModalExcess, Issue> project(std::span<const double> depths,
                                           std::span<const double> values) const;

  // The integral of each mode's phi over [top, bottom] (depths within the stack, top <= bottom;
  // NaN entries otherwise): the mean excess over a sublayer at time t is the sum of
  // c_j exp(-lambda_j t) times these over (bottom - top).
  std::vector<double> modeIntegrals(double top, double bottom) const;

  // The excess pore pressure at a depth within the stack at a time from earliestTime on (NaN
  // otherwise), the modes with lambda t <= 41.5 summed.
  double porePressure(std::span<const double> coefficients, double depth, double time) const;

  // Each mode's phi at a depth within the stack.
  std::vector<double> modeValues(double depth) const;

  // For depth points within the stack (increasing; each piece between neighbours within one
  // layer), each mode's phi at every point and, over every piece, the integrals of phi and
  // of phi times the rise (s/L) from the piece's start, and the piece's layer's m_v. The
  // trigonometry of a piece is shared by the following pieces of the same length in its
  // layer, whose states are carried across it: faster than the calls above, the same to the
  // rounding of a few rotations.
  struct Pieces {
    std::vector<double> values;   // [point][mode]
    std::vector<double> whole;    // [piece][mode]
    std::vector<double> rising;   // [piece][mode]
    std::vector<double> storage;  // [piece]
  };
  Pieces pieces(std::span<const double> depths) const;

  // The settlement-weighted average degree of the whole stack,
  // 1 - integral(m_v u)/integral(m_v u0): 0 at time 0, NaN between 0 and earliestTime and for
  // a negative or NaN time, and for an initial excess whose integral is 0. It rises with time
  // when the initial excess has one sign.
  double averageDegree(const ModalExcess& excess, double time) const;

  // The least time at which the degree reaches `degree` in [0, 1) (bisection of the bit
  // patterns, monotone_inverse.h): 0 for 0, +infinity from 1; NaN below 0 or NaN, and NaN when
  // the degree is reached before earliestTime (make the solver with a shorter time).
  double timeForDegree(const ModalExcess& excess, double degree) const;

 private:
  LayeredConsolidation(Stack stack, std::vector<StackMode> modes, double earliestTime)
      : stack_(std::move(stack)), modes_(std::move(modes)), earliestTime_(earliestTime) {}
  // The layer holding a depth within the stack (the one below at an interface).
  std::size_t layerAt(double depth) const;

  Stack stack_;
  std::vector<StackMode> modes_;
  double earliestTime_;
};

}  // namespace veldor::consolidation
