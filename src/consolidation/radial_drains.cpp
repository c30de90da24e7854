#include "consolidation/radial_drains.h"

#include <limits>
#include <optional>
#include <string>
#include <utility>

#include "consolidation/error_function.h"
#include "elementary/double_functions.h"
#include "model/value_text.h"

namespace veldor::consolidation {
namespace {

using elementary::exponential;
using elementary::naturalLog;

constexpr std::int32_t kOutOfRange = 15;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInfinity = std::numeric_limits<double>::infinity();
// d_e/s: the diameter of the circle of area s^2, and of (sqrt 3/2) s^2.
constexpr double kSquareInfluence = 1.12837916709551257390;      // sqrt(4/pi)
constexpr double kTriangularInfluence = 1.05007513580866397878;  // sqrt(2 sqrt(3)/pi)

Issue issueOf(std::int32_t layer, std::string field, double value, std::string message) {
  return Issue{kOutOfRange,      ItemKind::kLayer, layer,
               std::move(field), valueText(value), std::move(message)};
}

bool isFinite(double value) { return value > -kInfinity && value < kInfinity; }

// (2/3) pi l^2 k_h/q_w: Hansbo's pi z (2l - z) k_h/q_w averaged over 0 <= z <= l.
double wellResistance(const DrainInstallation& drains) {
  if (drains.dischargeCapacity == 0.0) return 0.0;
  return 2.0 * kPi * drains.drainLength * drains.drainLength * drains.horizontalPermeability /
         (3.0 * drains.dischargeCapacity);
}

// 1 - e^(-x) for x >= 0: below 1/2 its alternating series x - x^2/2 + x^3/6 - ..., which keeps
// the digits that 1 - exponential(-x) would lose to cancellation, summed until a term no
// longer changes the sum.
double oneMinusDecay(double x) {
  if (x >= 0.5) return 1.0 - exponential(-x);
  double sum = 0.0;
  double term = x;
  for (int k = 2; sum + term != sum; ++k) {
    sum += term;
    term = -term * x / k;
  }
  return sum;
}

std::optional<Issue> checkInstallation(std::int32_t layer, const DrainInstallation& drains) {
  if (drains.pattern != DrainPattern::kSquare && drains.pattern != DrainPattern::kTriangular) {
    return Issue{kOutOfRange,
                 ItemKind::kLayer,
                 layer,
                 "pattern",
                 std::to_string(static_cast<std::int32_t>(drains.pattern)),
                 "the drain pattern is 1 (square) or 2 (triangular)"};
  }
  if (!(drains.drainDiameter > 0.0 && isFinite(drains.drainDiameter))) {
    return issueOf(layer, "diameter", drains.drainDiameter,
                   "a drain's diameter is a finite number above 0");
  }
  if (!(drains.spacing > drains.drainDiameter && isFinite(drains.spacing))) {
    return issueOf(layer, "spacing", drains.spacing,
                   std::string("the drain spacing is a finite number above the drain's "
                               "diameter ")
                       .append(valueText(drains.drainDiameter)));
  }
  if (!(drains.smearRatio >= 1.0 && isFinite(drains.smearRatio))) {
    return issueOf(layer, "smear_ratio", drains.smearRatio,
                   "the smear ratio r_s/r_w is a finite number, 1 or more (1 for no smear)");
  }
  const double smearDiameter = drains.smearRatio * drains.drainDiameter;
  const double cellDiameter = influenceDiameter(drains.pattern, drains.spacing);
  if (!(smearDiameter < cellDiameter)) {
    return issueOf(layer, "smear_ratio", drains.smearRatio,
                   std::string("the smear zone fills the drain's cell: its diameter ")
                       .append(valueText(smearDiameter))
                       .append(" is not below the influence diameter ")
                       .append(valueText(cellDiameter)));
  }
  if (!(drains.permeabilityRatio >= 1.0 && isFinite(drains.permeabilityRatio))) {
    return issueOf(layer, "permeability_ratio", drains.permeabilityRatio,
                   "the permeability ratio k_h/k_s is a finite number, 1 or more: the smear "
                   "zone is no more permeable than the undisturbed soil");
  }
  if (!(drains.dischargeCapacity >= 0.0 && isFinite(drains.dischargeCapacity))) {
    return issueOf(layer, "discharge_capacity", drains.dischargeCapacity,
                   "the drain's discharge capacity is a finite number, 0 or more (0 for no "
                   "well resistance)");
  }
  if (drains.dischargeCapacity == 0.0) return std::nullopt;
  if (!(drains.horizontalPermeability > 0.0 && isFinite(drains.horizontalPermeability))) {
    return issueOf(layer, "horizontal_permeability", drains.horizontalPermeability,
                   "with a discharge capacity, the soil's horizontal permeability is a finite "
                   "number above 0");
  }
  if (!(drains.drainLength > 0.0 && isFinite(drains.drainLength))) {
    return issueOf(layer, "drain_length", drains.drainLength,
                   "with a discharge capacity, the drain's length to its outlet is a finite "
                   "number above 0");
  }
  return std::nullopt;
}

}  // namespace

double bandDrainDiameter(double width, double thickness) { return 2.0 * (width + thickness) / kPi; }

double influenceDiameter(DrainPattern pattern, double spacing) {
  switch (pattern) {
    case DrainPattern::kSquare:
      return kSquareInfluence * spacing;
    case DrainPattern::kTriangular:
      return kTriangularInfluence * spacing;
  }
  return kNaN;
}

double barronFactor(double n) {
  const double nn = n * n;
  return nn / (nn - 1.0) * naturalLog(n) - (3.0 * nn - 1.0) / (4.0 * nn);
}

double smearFactor(double n, double smearRatio, double permeabilityRatio) {
  const double nn = n * n;
  const double ss = smearRatio * smearRatio;
  const double kappa = permeabilityRatio;
  const double logs =
      nn / (nn - 1.0) * (naturalLog(n / smearRatio) + kappa * naturalLog(smearRatio) - 0.75);
  const double undisturbed = ss / (nn - 1.0) * (1.0 - ss / (4.0 * nn));
  const double smeared = kappa / (nn - 1.0) * ((ss * ss - 1.0) / (4.0 * nn) - ss + 1.0);
  return logs + undisturbed + smeared;
}

std::variant<RadialDrainage, Issue> RadialDrainage::make(std::int32_t layer,
                                                         const DrainInstallation& drains) {
  if (auto issue = checkInstallation(layer, drains)) return *std::move(issue);
  RadialDrainage cell;
  cell.influenceDiameter_ = consolidation::influenceDiameter(drains.pattern, drains.spacing);
  cell.diameterRatio_ = cell.influenceDiameter_ / drains.drainDiameter;
  const double cellFactor =
      drains.smearRatio == 1.0
          ? barronFactor(cell.diameterRatio_)
          : smearFactor(cell.diameterRatio_, drains.smearRatio, drains.permeabilityRatio);
  cell.resistance_ = cellFactor + wellResistance(drains);
  return cell;
}

double RadialDrainage::timeFactor(double horizontalCoefficient, double time) const {
  if (!(horizontalCoefficient >= 0.0 && time >= 0.0)) return kNaN;
  return horizontalCoefficient * time / (influenceDiameter_ * influenceDiameter_);
}

double RadialDrainage::degree(double timeFactor) const {
  if (!(timeFactor >= 0.0)) return kNaN;
  return oneMinusDecay(8.0 * timeFactor / resistance_);
}

double RadialDrainage::rate(double horizontalCoefficient) const {
  if (!(horizontalCoefficient >= 0.0)) return kNaN;
  return 8.0 * horizontalCoefficient / (resistance_ * influenceDiameter_ * influenceDiameter_);
}

double combinedDegree(double uVertical, double uRadial) {
  if (!(uVertical >= 0.0 && uVertical <= 1.0 && uRadial >= 0.0 && uRadial <= 1.0)) return kNaN;
  return uVertical + uRadial * (1.0 - uVertical);
}

}  // namespace veldor::consolidation
