#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "stress/instruction_sets.h"
#include "stress/polygon_kernels.h"
#include "stress/polygon_stress.h"

// The polygon's depth loop in every instruction set against the scalar function, the
// reference it must repeat bit for bit.

namespace veldor {
namespace {

struct PolygonKernelsOfSet {
  InstructionSet set;
  const PolygonKernels* kernels;
};

// The loops of every instruction set that this build holds and this processor runs.
std::vector<PolygonKernelsOfSet> availablePolygonKernels() {
  std::vector<PolygonKernelsOfSet> available;
  for (const PolygonKernelsOfSet& candidate :
       {PolygonKernelsOfSet{InstructionSet::kPortable, portablePolygonKernels()},
        PolygonKernelsOfSet{InstructionSet::kSse2, sse2PolygonKernels()},
        PolygonKernelsOfSet{InstructionSet::kAvx2, avx2PolygonKernels()},
        PolygonKernelsOfSet{InstructionSet::kAvx512, avx512PolygonKernels()}}) {
    if (candidate.kernels != nullptr && instructionSetAvailable(candidate.set)) {
      available.push_back(candidate);
    }
  }
  return available;
}

constexpr double kPressure = 37.5;
// Stress already there (none at every other depth point, where nothing blurs the last bits of
// the load's share), and beyond the column a value the loop must leave alone.
double earlierStress(std::size_t k) { return k % 2 == 0 ? 0.0 : 0.125 * static_cast<double>(k); }
constexpr double kBeyondColumn = -12345.0;

// Runs the loop over the first `count` depths and expects, at each, the earlier stress plus
// the pressure times the scalar function's value, to the bit.
void expectScalarBits(const PolygonKernels& kernels, const std::vector<PlanPoint>& polygon,
                      PlanPoint at, const std::vector<double>& depths, std::size_t count) {
  std::vector<double> stress(count + 9, kBeyondColumn);
  for (std::size_t k = 0; k < count; ++k) stress[k] = earlierStress(k);
  std::vector<PolygonEdge> edges;
  kernels.addPolygon(polygonBeneathPoint(polygon, at, kPressure, edges), depths.data(),
                     stress.data(), static_cast<std::int32_t>(count));
  for (std::size_t k = 0; k < stress.size(); ++k) {
    const double expected =
        k < count ? earlierStress(k) + kPressure * polygonVerticalStress(polygon, at, depths[k])
                  : kBeyondColumn;
    ASSERT_EQ(std::bit_cast<std::uint64_t>(stress[k]), std::bit_cast<std::uint64_t>(expected))
        << "depth point " << k << " of " << count << " (z " << (k < count ? depths[k] : 0.0)
        << "): " << stress[k] << " for " << expected;
  }
}

std::vector<PlanPoint> reversed(const std::vector<PlanPoint>& polygon) {
  return {polygon.rbegin(), polygon.rend()};
}

// A star of 12 edges (concave) about (0.4, -0.3), its radii alternating 3.1 and 1.2.
std::vector<PlanPoint> star() {
  std::vector<PlanPoint> vertices;
  for (int i = 0; i < 12; ++i) {
    const double angle = 0.5235987755982988 * i + 0.1;
    const double radius = i % 2 == 0 ? 3.1 : 1.2;
    vertices.push_back({0.4 + radius * std::cos(angle), -0.3 + radius * std::sin(angle)});
  }
  return vertices;
}

// Convex and concave, both windings; the points fall inside, outside, on edges and on
// vertices of most of them (the L's reflex vertex at (1, 1)), and one lies 1e-160 from the
// square's and the L's lower edge. Depths from 0 to 10^6, 23 of them: no lane count divides
// them.
TEST(PolygonLanes, EveryInstructionSetGivesTheScalarBits) {
  const std::vector<PlanPoint> square{{0, 0}, {2, 0}, {2, 2}, {0, 2}};
  const std::vector<PlanPoint> ell{{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}};
  const std::vector<PlanPoint> triangle{{0, 0}, {3, 0.5}, {1, 2}};
  const std::vector<PlanPoint> turned{{0.1, 0.2}, {2.3, 1.3}, {1.2, 3.5}, {-1.0, 2.4}};
  const std::vector<std::vector<PlanPoint>> polygons{
      square, reversed(square), ell,    reversed(ell),   triangle,
      turned, reversed(turned), star(), reversed(star())};
  const PlanPoint points[] = {{1, 1},     {1, 0},   {0, 0},      {2, 2},  {3, 1},      {0.5, 0.5},
                              {1.5, 1.5}, {1, 1.5}, {1, 1e-160}, {-4, 7}, {0.4, -0.3}, {1.2, 3.5}};
  const std::vector<double> depths{0.0,   1e-6, 3e-6, 1e-4, 0.01, 0.1,    0.25, 0.5,
                                   0.999, 1.0,  1.5,  2.0,  3.7,  0.0,    10.0, 33.0,
                                   100.0, 1e3,  1e4,  1e5,  1e6,  2.5e-3, 7.0};
  for (const auto& [set, kernels] : availablePolygonKernels()) {
    for (std::size_t p = 0; p < polygons.size(); ++p) {
      for (const PlanPoint& at : points) {
        SCOPED_TRACE(::testing::Message() << instructionSetName(set) << ", polygon " << p << ", at "
                                          << at.x << ", " << at.y);
        expectScalarBits(*kernels, polygons[p], at, depths, depths.size());
      }
    }
  }
}

// Points outside the square, and 1e-160 from a vertex at depths about 1e-153, where the
// products of lengths leave the range of doubles. Each depth sits where no earlier stress
// blurs the last bits, and again after others.
TEST(PolygonLanes, OutsideAndAtTinyScalesLanesGiveTheScalarBits) {
  const std::vector<PlanPoint> square{{0, 0}, {2, 0}, {2, 2}, {0, 2}};
  struct Case {
    PlanPoint at;
    double depth;
  };
  const Case cases[] = {
      {{1.37654567097794, -4.815721785671383}, 10.093653539354291},
      {{0.12982251204606143, -2.4364796820453258}, 5.957952425781416},
      {{-4.7364113391410152, -2.7252204698444893}, 0.14573912358434321},
      {{-3.6964102880925891, 1.971950548068234}, 67.182865179895458},
      {{1e-160, 3e-160}, 1.1570615882730815e-153},
      {{1e-160, 3e-160}, 7.7140783559262819e-154},
      {{1e-160, 3e-160}, 1.820855170416101e-152},
  };
  for (const auto& [set, kernels] : availablePolygonKernels()) {
    for (const Case& c : cases) {
      SCOPED_TRACE(::testing::Message() << instructionSetName(set) << ", z " << c.depth);
      const std::vector<double> depths{0.5, 1.0, c.depth, 3.0, c.depth};
      expectScalarBits(*kernels, square, c.at, depths, depths.size());
    }
  }
}

// Columns of every length from 1 to 17 end in every remainder of every lane count; the loop
// writes nothing beyond them.
TEST(PolygonLanes, ColumnsOfAnyLengthEndWhereTheyShould) {
  const std::vector<PlanPoint> ell{{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}};
  std::vector<double> depths;
  for (int k = 0; k < 17; ++k) depths.push_back(0.3 * k * k);
  for (const auto& [set, kernels] : availablePolygonKernels()) {
    for (std::size_t count = 0; count <= depths.size(); ++count) {
      SCOPED_TRACE(::testing::Message() << instructionSetName(set) << ", " << count << " depths");
      expectScalarBits(*kernels, ell, {0.7, 0.4}, depths, count);
    }
  }
}

// Random star-shaped polygons of 3 to 12 edges, either winding, and random points: some
// hundred thousand arctangents.
TEST(PolygonLanes, RandomPolygonsGiveTheScalarBits) {
  std::mt19937_64 random(20261214);
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  std::vector<double> depths;
  for (int k = 0; k < 61; ++k) depths.push_back(1e-6 * std::pow(10.0, 0.2 * k));
  const auto kernelSets = availablePolygonKernels();
  for (int trial = 0; trial < 200; ++trial) {
    const int edges = 3 + static_cast<int>(unit(random) * 10.0);
    std::vector<PlanPoint> polygon;
    for (int i = 0; i < edges; ++i) {
      const double angle = 6.283185307179586 * (i + 0.8 * unit(random)) / edges;
      const double radius = 0.2 + 5.0 * unit(random);
      polygon.push_back({radius * std::cos(angle), radius * std::sin(angle)});
    }
    if (trial % 2 == 1) polygon = reversed(polygon);
    const PlanPoint at{8.0 * unit(random) - 4.0, 8.0 * unit(random) - 4.0};
    for (const auto& [set, kernels] : kernelSets) {
      SCOPED_TRACE(::testing::Message() << instructionSetName(set) << ", trial " << trial);
      expectScalarBits(*kernels, polygon, at, depths, depths.size());
    }
  }
}

// The dispatch hands out the loop of the set asked for when available, else the widest below.
TEST(PolygonLanes, DispatchTakesTheWidestUsableSet) {
  EXPECT_EQ(polygonKernelsFor(InstructionSet::kPortable).addPolygon,
            portablePolygonKernels()->addPolygon);
  const auto available = availablePolygonKernels();
  EXPECT_EQ(polygonKernelsFor(InstructionSet::kAvx512).addPolygon,
            available.back().kernels->addPolygon);
}

}  // namespace
}  // namespace veldor
