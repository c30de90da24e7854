#pragma once

#include <cstdint>

#include "model/unit_system.h"

namespace veldor {

// The engine computes S.I. overburden from a mass density: a kN/m3 unit weight becomes kg/m3.
inline constexpr float kMassDensityPerUnitWeight = 101.972f;
// Strains and slopes are given in percent and used as fractions.
inline constexpr float kFractionPerPercent = 0.01f;

// The unit weight as the engine uses it: lb/ft3 as given, or the kg/m3 of a kN/m3 weight.
inline float engineUnitWeight(float given, std::int32_t unitSystem) {
  return unitSystem == kSiAbsolute ? given * kMassDensityPerUnitWeight : given;
}

}  // namespace veldor
