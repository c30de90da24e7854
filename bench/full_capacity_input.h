#pragma once

#include <cstdint>
#include <sstream>
#include <string>

#include "model/capacities.h"
#include "model/problem.h"

// The full-capacity problems the benchmarks time, as input data text.

namespace veldor::bench {

enum class Mix { kRectangles, kCircles, kPiles, kMixed };

inline std::int32_t shapeOf(Mix mix, std::int32_t i) {
  switch (mix) {
    case Mix::kRectangles:
      return veldor::kRectangle;
    case Mix::kCircles:
      return veldor::kCircle;
    case Mix::kPiles:
      return veldor::kPile;
    default:
      return i % 3 == 0 ? veldor::kPile : (i % 3 == 1 ? veldor::kRectangle : veldor::kCircle);
  }
}

// The input data file of a full-capacity problem: four layers down to 387.5 (775
// sublayers), 250 settlement points on a 25 x 10 grid 3 apart, and 250 loads of the mix
// spread over the same plan with sizes from 2 to 6, rotated and at four levels.
inline std::string fullCapacityInput(Mix mix) {
  std::ostringstream in;
  std::int32_t areas = 0;
  for (std::int32_t i = 1; i <= veldor::kMaxLoads; ++i) areas += shapeOf(mix, i) != veldor::kPile;
  in << "FULL-CAPACITY PROBLEM\nBENCHMARK\n1\n4 1 250 " << areas << "\n";
  in << "1 0.5 120.0 1 1.0\n2 1.0 120.0 1 1.0\n3 1.5 120.0 1 1.0\n4 387.5 120.0 1 1.0\n";
  in << "1 3\nCLAY\n0.0 0.05\n3.0 2.0\n9.0 50.0\n";
  for (std::int32_t p = 1; p <= veldor::kMaxPoints; ++p) {
    in << p << ' ' << 3 * ((p - 1) % 25) << ' ' << 3 * ((p - 1) / 25) << " 1\n";
  }
  std::ostringstream piles;
  std::int32_t pileCount = 0;
  for (std::int32_t i = 1; i <= veldor::kMaxLoads; ++i) {
    const float x = 0.3f * static_cast<float>(i % 250);
    const float y = 0.11f * static_cast<float>(i % 270);
    const float xLength = 2.0f + static_cast<float>(i % 5);
    const float yLength = 2.0f + static_cast<float>(i % 3);
    const float slope = i % 2 == 0 ? 0.0f : 0.1f * static_cast<float>(i % 13);
    const float elevation = 0.5f * static_cast<float>(i % 4);
    const std::int32_t shape = shapeOf(mix, i);
    if (shape == veldor::kPile) {
      piles << i << ' ' << x << ' ' << y << ' ' << xLength << ' ' << yLength << ' ' << elevation
            << " 2.0 " << 12 + i % 7 << " 150.0\n";
      ++pileCount;
    } else {
      in << "A" << i % 1000 << "\n"
         << shape << ' ' << x << ' ' << y << ' ' << xLength << ' ' << yLength << ' ' << slope
         << " 1.5 " << elevation << "\n";
    }
  }
  in << pileCount << "\n2\n" << piles.str();
  return in.str();
}

}  // namespace veldor::bench
