#pragma once

#include "model/problem.h"

// The soils of the consolidation tests: a linear clay and a free-draining sand, and the
// profile of 10 m of the clay over 4 m of the sand in SI units, one point at the origin
// beneath a square area of 100 kPa.
namespace veldor::testing {

// m_v 0.001 per kPa, c_v 2 m2/year.
inline CurveInput linearClay() {
  CurveInput clay;
  clay.number = 1;
  clay.model = kVolumeCompressibility;
  clay.volumeCompressibility = 0.001;
  clay.consolidationCoefficient = 2.0;
  return clay;
}

// Constrained modulus `modulus` kPa.
inline CurveInput drainingSand(double modulus) {
  CurveInput sand;
  sand.number = 2;
  sand.model = kConstrainedModulus;
  sand.constrainedModulus = modulus;
  sand.freeDraining = 1;
  return sand;
}

// The area is `width` square, its id "FILL".
inline Problem clayOverSand(double sandModulus, float width) {
  Problem problem;
  problem.unitSystem = kSiAbsolute;
  problem.layers.push_back({1, 10.0f, 18.0f, 1, 1.0f});
  problem.layers.push_back({2, 14.0f, 20.0f, 2, 1.0f});
  problem.curves = {linearClay(), drainingSand(sandModulus)};
  problem.points.push_back({1, 0.0f, 0.0f, 1});
  AreaInput fill;
  fill.id = "FILL";
  fill.xLength = width;
  fill.yLength = width;
  fill.load = 100.0f;
  problem.areas.push_back(fill);
  return problem;
}

}  // namespace veldor::testing
