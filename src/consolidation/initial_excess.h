#pragma once

#include <cstdint>
#include <span>
#include <variant>
#include <vector>

#include "model/issue.h"

namespace veldor::consolidation {

// Which faces of a layer drain.
enum class Drainage : std::int32_t { kTop = 1, kBase = 2, kTopAndBase = 3 };

// A layer's initial excess pore pressure, linear between values given at depth points (the
// stress increase beneath a point, as the settlement step has it), and its drainage. Held in
// the layer's own coordinate zeta = (depth from the drained face)/thickness for one drained
// face, (depth from the top)/thickness for two, over [0, 1].
class InitialExcess {
 public:
  // At least two points; finite depths and values; depths increasing, each piece at least
  // 1/10000 of the layer's thickness (which bounds the modes a short piece at a drained face
  // calls for); values of one sign, not all 0. Otherwise the first fault as an issue of layer
  // `layer` (status 15), naming the field, e.g. "depths/3".
  static std::variant<InitialExcess, Issue> make(std::int32_t layer, std::span<const double> depths,
                                                 std::span<const double> values, Drainage drainage);

  Drainage drainage() const { return drainage_; }
  bool bothFacesDrain() const { return drainage_ == Drainage::kTopAndBase; }
  double thickness() const { return thickness_; }
  // H_dr: the thickness, or half of it when both faces drain.
  double drainagePath() const { return bothFacesDrain() ? thickness_ / 2.0 : thickness_; }
  // Tv per unit of zeta's time c_v t / thickness^2: 1, or 4 when both faces drain.
  double timeFactorScale() const { return bothFacesDrain() ? 4.0 : 1.0; }
  // zeta of a depth given as the depth points were; NaN outside the layer.
  double positionOf(double depth) const;

  const std::vector<double>& positions() const { return positions_; }
  const std::vector<double>& values() const { return values_; }
  // The integral of the initial excess over zeta, never 0.
  double integral() const { return integral_; }
  // The initial excess at zeta in [0, 1], linear between the points.
  double valueAt(double position) const;

 private:
  InitialExcess() = default;
  std::vector<double> positions_;
  std::vector<double> values_;
  double top_ = 0.0;
  double thickness_ = 0.0;
  double integral_ = 0.0;
  Drainage drainage_ = Drainage::kTop;
};

}  // namespace veldor::consolidation
