#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "available_kernels.h"
#include "stress/depth_kernels.h"
#include "stress/influence_factors.h"
#include "stress/instruction_sets.h"

namespace veldor {
namespace {

using testing::availableKernels;

const double* sineSquares() { return CompleteSineSquares().data(); }

float truncated(float influence) { return std::trunc(100000.0f * influence); }

// The awkward places of a circle of radius R: the rim and just either side of it (down to a
// few units of the last place of a float offset), near the axis, far outside; depths from
// just below the loaded level to the deepest a profile reaches.
struct Geometry {
  float radius;
  float offset;
};

std::vector<Geometry> awkwardGeometries() {
  std::vector<Geometry> geometries;
  for (const float R : {0.5f, 1.0f, 3.0f, 17.5f}) {
    for (const double relative : {0.0, 1e-7, 1e-6, 1e-5, 1e-4, 1e-3, 1e-2, 0.1}) {
      geometries.push_back({R, static_cast<float>(R * (1.0 + relative))});
      geometries.push_back({R, static_cast<float>(R * (1.0 - relative))});
    }
    geometries.push_back({R, std::nextafter(R, 0.0f)});
    geometries.push_back({R, std::nextafter(R, 100.0f)});
    // Just off the axis (the closed form takes offsets below 1e-6), and beyond the rim.
    for (const float r : {1.01e-6f, 1.5e-6f, 1e-5f, 1e-3f}) geometries.push_back({R, r});
    for (const float r : {0.3f, 2.0f, 40.0f, 300.0f}) geometries.push_back({R, r * R});
  }
  return geometries;
}

// Random offsets and depths, half of them within a few thousandths of the rim.
std::vector<std::pair<Geometry, float>> randomArguments() {
  std::mt19937 generator(20261212);
  std::uniform_real_distribution<float> radius(0.25f, 20.0f);
  std::uniform_real_distribution<float> ratio(0.0f, 4.0f);
  std::uniform_real_distribution<float> nearOne(0.997f, 1.003f);
  std::uniform_real_distribution<float> exponent(-2.0f, 2.6f);
  std::vector<std::pair<Geometry, float>> arguments;
  for (int i = 0; i < 20000; ++i) {
    const float R = radius(generator);
    const float r = R * (i % 2 == 0 ? nearOne(generator) : ratio(generator));
    arguments.push_back({{R, r}, std::pow(10.0f, exponent(generator))});
  }
  return arguments;
}

std::vector<float> awkwardDepths() {
  std::vector<float> depths{1e-5f, 3e-5f, 1e-4f, 1e-3f, 0.01f, 0.25f};
  for (float z = 0.5f; z <= 400.0f; z *= 1.37f) depths.push_back(z);
  depths.push_back(387.5f);
  return depths;
}

TEST(CircleFastPath, BoundHoldsNearTheRimOnTheAxisAndAtGreatDepth) {
  std::vector<std::pair<Geometry, float>> arguments = randomArguments();
  for (const Geometry& g : awkwardGeometries()) {
    for (const float z : awkwardDepths()) arguments.push_back({g, z});
  }
  for (const auto& k : availableKernels()) {
    SCOPED_TRACE(instructionSetName(k.set));
    std::int32_t usable = 0;
    std::int32_t tried = 0;
    for (const auto& [g, z] : arguments) {
      if (g.offset < 1e-6) continue;  // the closed form on the axis
      double value = 0.0;
      double bound = 0.0;
      k.kernels->fastCircleValue(g.radius, g.offset, z, sineSquares(), value, bound);
      ++tried;
      if (std::isnan(value)) continue;
      ++usable;
      const double exact = CircleInfluenceBeforeRounding(g.radius, g.offset, z);
      ASSERT_LE(std::fabs(value - exact), bound) << "R " << g.radius << ", r " << g.offset << ", z "
                                                 << z << ": fast " << value << ", exact " << exact;
      // Not vacuous: well below the step of the five-decimal truncation, even on the rim
      // just below the loaded level, where K grows without bound.
      EXPECT_LT(bound, 1e-6) << "R " << g.radius << ", r " << g.offset << ", z " << z;
      if (z >= 0.25f) {
        EXPECT_LT(bound, 1e-10) << "R " << g.radius << ", r " << g.offset << ", z " << z;
      }
    }
    // Only points on the rim at shallow depth or with an argument near 0 go without a bound.
    EXPECT_GT(usable, tried * 9 / 10);
  }
}

TEST(CircleFastPath, AtTheLoadedLevelFullInsideHalfOnTheRimNoneOutside) {
  const std::vector<float> depths{0.0f, 0.25f};
  for (const auto& k : availableKernels()) {
    for (const float R : {0.5f, 2.0f}) {
      for (const float r : {1e-3f * R, 0.5f * R, R * (1.0f - 1e-5f), R * (1.0f - 1e-7f), R,
                            R * (1.0f + 1e-7f), R * (1.0f + 1e-5f), 2.0f * R}) {
        std::vector<float> stress(depths.size(), 0.0f);
        const CircleBeneathPoint pair{R, r, 0.00001f * 2.0f, 0.0f, sineSquares()};
        k.kernels->addCircle(pair, depths.data(), stress.data(),
                             static_cast<std::int32_t>(depths.size()));
        for (std::size_t i = 0; i < depths.size(); ++i) {
          EXPECT_EQ(stress[i], 0.00001f * 2.0f * truncated(CircleInfluence(R, r, depths[i])))
              << instructionSetName(k.set) << ", R " << R << ", r " << r << ", z " << depths[i];
        }
      }
    }
  }
}

// A pair of neighbouring single-precision depths between which the truncated five-decimal
// influence value changes, found by bisection from two depths whose values differ.
struct Boundary {
  float below;
  float above;
};

bool findBoundary(float radius, float offset, float from, float to, Boundary& boundary) {
  std::int32_t low;
  std::int32_t high;
  std::memcpy(&low, &from, sizeof low);
  std::memcpy(&high, &to, sizeof high);
  const auto valueAt = [&](std::int32_t bits) {
    float z;
    std::memcpy(&z, &bits, sizeof z);
    return truncated(CircleInfluence(radius, offset, z));
  };
  const float lowValue = valueAt(low);
  if (lowValue == valueAt(high)) return false;
  while (high - low > 1) {
    const std::int32_t middle = low + (high - low) / 2;
    (valueAt(middle) == lowValue ? low : high) = middle;
  }
  std::memcpy(&boundary.below, &low, sizeof low);
  std::memcpy(&boundary.above, &high, sizeof high);
  return true;
}

TEST(CircleFastPath, DepthPointsAroundAFiveDecimalBoundaryGetTheExactBits) {
  std::int32_t boundaries = 0;
  for (const Geometry& g :
       {Geometry{1.0f, 0.5f}, Geometry{1.0f, 1.0f}, Geometry{2.0f, 2.00004f},
        Geometry{3.0f, 2.99990f}, Geometry{0.5f, 4.0f}, Geometry{17.5f, 1e-4f}}) {
    for (const float from : {0.3f, 1.1f, 7.0f, 60.0f, 350.0f}) {
      Boundary boundary{};
      if (!findBoundary(g.radius, g.offset, from, from * 1.02f, boundary)) continue;
      ++boundaries;
      // The depths straddling the boundary, a few units of the last place either side.
      std::vector<float> depths;
      float z = boundary.below;
      for (int i = 0; i < 4; ++i) z = std::nextafter(z, 0.0f);
      for (int i = 0; i < 10; ++i, z = std::nextafter(z, 1000.0f)) depths.push_back(z);
      std::vector<float> expected(depths.size(), 0.25f);
      for (std::size_t i = 0; i < depths.size(); ++i) {
        expected[i] += 0.00001f * 3.0f * truncated(CircleInfluence(g.radius, g.offset, depths[i]));
      }
      for (const auto& k : availableKernels()) {
        std::vector<float> stress(depths.size(), 0.25f);
        const CircleBeneathPoint pair{g.radius, g.offset, 0.00001f * 3.0f, 0.0f, sineSquares()};
        k.kernels->addCircle(pair, depths.data(), stress.data(),
                             static_cast<std::int32_t>(depths.size()));
        for (std::size_t i = 0; i < depths.size(); ++i) {
          EXPECT_EQ(stress[i], expected[i]) << instructionSetName(k.set) << ", R " << g.radius
                                            << ", r " << g.offset << ", z " << depths[i];
        }
      }
    }
  }
  EXPECT_GT(boundaries, 20);
}

}  // namespace
}  // namespace veldor
