#pragma once

#include <cstdint>
#include <optional>

#include "model/problem.h"

namespace veldor {

// Which part of its model a sublayer's strain came from.
enum class SoilBranch : std::int32_t {
  kCurve = 0,             // a tabulated curve or a slope (CurveInput::model 0)
  kNormallyConsolidated,  // loading from s'p = s'v0 on the virgin line
  kOverconsolidated,      // loading that stays at or below s'p, on the recompression line
  kCrossing,              // loading past s'p: recompression to it, virgin beyond
  kUnloading,             // a stress decrease: swelling (index and ratio) or the same modulus
  kModulus,               // loading on a modulus (M, mv, m and a, E and Poisson's ratio)
};

// Where a tabulated curve was read for the final effective stress: on it, or beyond one of
// its ends, where it holds the end strain (the caller warns).
enum class CurveRange : std::int32_t { kWithin = 0, kBelow, kAbove };

struct SoilStrain {
  double preconsolidation;  // s'p of an index or ratio model; s'v0 for the others
  double strain;            // a fraction, positive in compression, negative in heave
  SoilBranch branch;
  CurveRange range = CurveRange::kWithin;
  double rangeLimit = 0.0;  // the first or last pressure of the curve when out of its range
};

// The vertical strain of one sublayer whose effective overburden at its centre is
// `effectiveOverburden` (s'v0) when its stress changes by `stressIncrease` (negative for
// unloading), to s'f = s'v0 + stressIncrease, in double precision with the elementary
// functions that give the same bits everywhere. Pressures in ksf (unit system 1) or kPa (2).
//  - Indices: CR = Cc/(1+e0), RR = Cr/(1+e0); ratios give CR and RR themselves. Loading
//    from s'p <= s'v0: CR log10(s'f/s'v0); loading to s'f <= s'p: RR log10(s'f/s'v0); past
//    s'p: RR log10(s'p/s'v0) + CR log10(s'f/s'p); unloading: RR log10(s'f/s'v0), negative.
//    s'p is s'v0 (normally consolidated), the given pressure, OCR s'v0 or s'v0 + POP; a given
//    one below s'v0 counts as normally consolidated and is reported as s'v0 (the run warns,
//    see givenPreconsolidationBelow).
//  - Constrained modulus: stressIncrease / M; volume compressibility: mv stressIncrease;
//    elastic: M = E(1-nu)/((1+nu)(1-2nu)); modulus number: [(s'f/pr)^a - (s'v0/pr)^a]/(m a)
//    for a > 0 and ln(s'f/s'v0)/m for a = 0, pr being 100 kPa or 2.0885 ksf when 0. These
//    unload on the same modulus (branch kUnloading).
//  - Curve: the classic rule in double (a tabulated curve read at s'v0 and s'f, the strain
//    increment rebased on 1 - strain(s'v0); |slope| stressIncrease; slope log10(s'f/s'v0)),
//    strains and slopes given in percent; the range is that of s'f.
// Empty where the model has no value: s'v0 or s'f not above 0 for the index, ratio,
// modulus-number and log-slope forms, or a model or preconsolidation form that the input
// checks refuse.
std::optional<SoilStrain> soilStrain(const CurveInput& soil, std::int32_t unitSystem,
                                     double effectiveOverburden, double stressIncrease);

// The reference pressure of the modulus-number model: the soil's own, or 100 kPa (unit
// system 2) or 2.0885 ksf (1) when it gives 0.
double referencePressureOf(const CurveInput& soil, std::int32_t unitSystem);

// The preconsolidation pressure that an index or ratio model gives as such
// (kPreconsolidationPressure) when it lies below `effectiveOverburden`, where soilStrain takes
// the soil as normally consolidated; empty otherwise. An OCR (>= 1) or a POP (>= 0) cannot
// put s'p below s'v0.
std::optional<double> givenPreconsolidationBelow(const CurveInput& soil,
                                                 double effectiveOverburden);

}  // namespace veldor
