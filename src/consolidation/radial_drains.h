#pragma once

#include <cstdint>
#include <variant>

#include "model/issue.h"

// Consolidation by radial flow to vertical drains (equal strain), in the unit cell of one drain:
// a cylinder of the influence diameter d_e around a drain of diameter d_w, n = d_e/d_w. With
// T_h = c_h t / d_e^2 (the diameter, not the radius), the average degree is
// U_h = 1 - exp(-8 T_h / mu), mu the cell's resistance to flow: Barron's ideal drain, Hansbo's
// smear zone of constant permeability, and the drain's own well resistance averaged over its
// length. Double precision from IEEE operations and the engine's elementary functions.
namespace veldor::consolidation {

enum class DrainPattern : std::int32_t { kSquare = 1, kTriangular = 2 };

// The equivalent diameter of a band drain of width a and thickness b: 2(a + b)/pi (Hansbo).
double bandDrainDiameter(double width, double thickness);

// The influence diameter d_e of drains at spacing s: the circle with the area each drain
// drains, s^2 (square) or (sqrt 3/2) s^2 (triangular), so d_e = sqrt(4/pi) s = 1.1284 s and
// sqrt(2 sqrt 3/pi) s = 1.0501 s (published as 1.13 s and 1.05 s). NaN for an unknown pattern.
double influenceDiameter(DrainPattern pattern, double spacing);

// Barron's ideal drain: F(n) = n^2/(n^2 - 1) ln n - (3n^2 - 1)/(4n^2), for n > 1.
double barronFactor(double n);

// Hansbo's smear zone of diameter s d_w and permeability k_h/kappa, for 1 <= s < n:
// n^2/(n^2 - 1) [ln(n/s) + kappa ln s - 3/4] + s^2/(n^2 - 1) (1 - s^2/(4n^2))
//   + kappa/(n^2 - 1) [(s^4 - 1)/(4n^2) - s^2 + 1];
// Barron's F(n) at s = 1.
double smearFactor(double n, double smearRatio, double permeabilityRatio);

// The drains of a layer. Lengths, times and permeabilities in any consistent units (the
// discharge capacity in length^3/time, k_h in length/time).
struct DrainInstallation {
  DrainPattern pattern = DrainPattern::kTriangular;
  double spacing = 0.0;            // s, between neighbouring drains
  double drainDiameter = 0.0;      // d_w, the equivalent diameter (bandDrainDiameter for a band)
  double smearRatio = 1.0;         // r_s/r_w, 1 for no smear
  double permeabilityRatio = 1.0;  // kappa = k_h/k_s in the smear zone
  // Well resistance: the drain's discharge capacity q_w, 0 for none; with it the soil's
  // horizontal permeability k_h and the length l along which the drain carries water to its
  // outlet (the drain's length when one end drains, half of it when both do).
  double dischargeCapacity = 0.0;
  double horizontalPermeability = 0.0;
  double drainLength = 0.0;
};

// The unit cell of a checked drain installation.
class RadialDrainage {
 public:
  // Finite values; d_w > 0 and s > d_w (drains that do not overlap); s_r >= 1 with the smear
  // zone inside the cell (s_r d_w < d_e); kappa >= 1 (the smear zone is no more permeable than
  // the soil; a ratio below 1 is most likely k_s/k_h given the wrong way round); q_w >= 0,
  // and with q_w > 0 also k_h > 0 and l > 0. Otherwise the first fault as an issue of layer
  // `layer` (status 15) naming the field, e.g. "drain_spacing".
  static std::variant<RadialDrainage, Issue> make(std::int32_t layer,
                                                  const DrainInstallation& drains);

  double influenceDiameter() const { return influenceDiameter_; }
  // n = d_e/d_w.
  double diameterRatio() const { return diameterRatio_; }
  // mu: Barron's F(n) for an ideal drain, Hansbo's smear factor with smear, plus the well
  // resistance averaged over the drain's length, (2/3) pi l^2 k_h/q_w.
  double resistance() const { return resistance_; }

  // T_h = c_h t / d_e^2; NaN for a negative or NaN c_h or t.
  double timeFactor(double horizontalCoefficient, double time) const;
  // U_h = 1 - exp(-8 T_h/mu): 0 at T_h = 0, 1 at +infinity, NaN for a negative or NaN T_h.
  double degree(double timeFactor) const;
  // The decay rate 8 c_h/(mu d_e^2) of the average excess pore pressure, 1 - U_h =
  // exp(-rate t), so that a vertical solution's modes exp(-lambda t) combine with it exactly
  // into exp(-(lambda + rate) t). NaN for a negative or NaN c_h.
  double rate(double horizontalCoefficient) const;

 private:
  RadialDrainage() = default;
  double influenceDiameter_ = 0.0;
  double diameterRatio_ = 0.0;
  double resistance_ = 0.0;
};

// Vertical and radial flow together (Carrillo): U = 1 - (1 - U_v)(1 - U_h), evaluated as
// U_v + U_h (1 - U_v) so that small degrees keep their digits. NaN unless both lie in [0, 1].
double combinedDegree(double uVertical, double uRadial);

}  // namespace veldor::consolidation
