#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <vector>

#include "model/problem.h"
#include "stress/drawn_load_stress.h"
#include "stress/drawn_shape_kernels.h"
#include "stress/instruction_sets.h"

// The depth loops of the strips, embankments, point and line loads in every instruction set
// against the scalar pressedLoadStress, the reference they must repeat bit for bit.

namespace veldor {
namespace {

struct ShapeKernelsOfSet {
  InstructionSet set;
  const DrawnShapeKernels* kernels;
};

// The loops of every instruction set that this build holds and this processor runs.
std::vector<ShapeKernelsOfSet> availableShapeKernels() {
  std::vector<ShapeKernelsOfSet> available;
  for (const ShapeKernelsOfSet& candidate :
       {ShapeKernelsOfSet{InstructionSet::kPortable, portableDrawnShapeKernels()},
        ShapeKernelsOfSet{InstructionSet::kSse2, sse2DrawnShapeKernels()},
        ShapeKernelsOfSet{InstructionSet::kAvx2, avx2DrawnShapeKernels()},
        ShapeKernelsOfSet{InstructionSet::kAvx512, avx512DrawnShapeKernels()}}) {
    if (candidate.kernels != nullptr && instructionSetAvailable(candidate.set)) {
      available.push_back(candidate);
    }
  }
  return available;
}

constexpr StressMethod kBoussinesqMethod{kBoussinesq, 0.0};

void addInLanes(const DrawnShapeKernels& kernels, const PressedLoad& load, PlanVertex at,
                const double* depths, double* stress, std::int32_t count) {
  switch (load.shape) {
    case DrawnShape::kStrip:
      return kernels.addStrip(stripBeneathPoint(load, at), depths, stress, count);
    case DrawnShape::kEmbankment:
      return kernels.addEmbankment(embankmentBeneathPoint(load, at), depths, stress, count);
    case DrawnShape::kPoint:
      return kernels.addPointLoad(pointLoadBeneathPoint(load, at), depths, stress, count);
    default:
      return kernels.addLineLoad(lineLoadBeneathPoint(load, at), depths, stress, count);
  }
}

// Stress already there (none at every other depth point, where nothing blurs the last bits of
// the load's share; -0 at one, which +0 and -0 shares leave differently), and beyond the
// column a value the loop must leave alone.
double earlierStress(std::size_t k) {
  if (k == 3) return -0.0;
  return k % 2 == 0 ? 0.0 : 0.125 * static_cast<double>(k);
}
constexpr double kBeyondColumn = -12345.0;

// Runs the loop over the first `count` depths and expects, at each, the earlier stress plus
// the scalar function's value, to the bit.
void expectScalarBits(const DrawnShapeKernels& kernels, const PressedLoad& load, PlanVertex at,
                      const std::vector<double>& depths, std::size_t count) {
  std::vector<double> stress(count + 9, kBeyondColumn);
  for (std::size_t k = 0; k < count; ++k) stress[k] = earlierStress(k);
  addInLanes(kernels, load, at, depths.data(), stress.data(), static_cast<std::int32_t>(count));
  for (std::size_t k = 0; k < stress.size(); ++k) {
    const double expected =
        k < count ? earlierStress(k) + pressedLoadStress(load, kBoussinesqMethod, at, depths[k])
                  : kBeyondColumn;
    ASSERT_EQ(std::bit_cast<std::uint64_t>(stress[k]), std::bit_cast<std::uint64_t>(expected))
        << "depth point " << k << " of " << count << " (z " << (k < count ? depths[k] : 0.0)
        << "): " << stress[k] << " for " << expected;
  }
}

// A centreline along the X axis puts a point's offset at its y exactly, so that points fall
// on the strips' and the embankments' edges and toes exactly; a turned one does not.
const PlanVertex kAlongX[] = {{0.0, 0.0}, {1.0, 0.0}};
const PlanVertex kTurned[] = {{0.1, 0.2}, {2.3, 1.3}};
const PlanVertex kPointAt[] = {{1.0, 1.0}};
const PlanVertex kSegment[] = {{0.0, 0.0}, {4.0, 3.0}};
const PlanVertex kNoLength[] = {{2.0, 2.0}, {2.0, 2.0}};

std::vector<PressedLoad> shapes() {
  PressedLoad uniform{DrawnShape::kStrip, kAlongX, 80.0, 0.0};
  uniform.width = 2.5;
  PressedLoad rising = uniform;
  rising.pressureRise = 45.0;
  PressedLoad turned = rising;
  turned.vertices = kTurned;
  turned.pressure = -30.0;  // an unloading strip, rising to +15
  PressedLoad narrow = rising;
  narrow.width = 1e-6;
  PressedLoad embankment{DrawnShape::kEmbankment, kAlongX, 95.0, 0.0};
  embankment.section = {4.0, 2.0, 6.0};
  PressedLoad vertical = embankment;  // a vertical right side: a slope of no width
  vertical.section = {0.7, 1.3, 0.0};
  vertical.vertices = kTurned;
  return {uniform,
          rising,
          turned,
          narrow,
          embankment,
          vertical,
          {DrawnShape::kPoint, kPointAt, 300.0, 0.0},
          {DrawnShape::kPoint, kPointAt, -20.0, 0.0},
          {DrawnShape::kLine, kSegment, 50.0, 0.0},
          {DrawnShape::kLine, kNoLength, -50.0, 0.0}};
}

// Across the X-axis strips: the centreline, the strips' edges (+-1.25), the embankment's crest
// edges (+-2), half-way up its slopes (-3, 5; offsets are negated y), its toes (4, -8), and
// inside and outside. On the point load and beside it; on the segment's end, on it, on its
// line beyond it, beside it. The centreline's turned copies see the same points elsewhere.
const PlanVertex kPoints[] = {
    {0.7, 0.0},  {0.7, 1.25}, {0.7, -1.25}, {0.7, 2.0},        {0.7, -2.0}, {0.7, 3.0},
    {0.7, -5.0}, {0.7, 4.0},  {0.7, -8.0},  {0.7, 0.3},        {0.7, 9.0},  {0.7, -40.0},
    {0.7, 1e-9}, {1.0, 1.0},  {1.0, 1.5},   {1.0 + 1e-9, 1.0}, {0.0, 0.0},  {2.0, 1.5},
    {8.0, 6.0},  {2.0, -1.0}, {-3.0, 4.0},  {10.0, -10.0}};

// From 0 to 10^6, 23 of them, 0 twice: no lane count divides them.
const std::vector<double> kDepths{0.0, 1e-9, 1e-6, 1e-3,   0.05, 0.5,   1.0, 1.25,
                                  2.5, 3.7,  0.0,  10.0,   33.0, 100.0, 1e3, 1e4,
                                  1e6, 7e-3, 2.0,  1e-300, 0.3,  4.0,   1.5};

TEST(DrawnShapeLanes, EveryInstructionSetGivesTheScalarBits) {
  const std::vector<PressedLoad> loads = shapes();
  for (const auto& [set, kernels] : availableShapeKernels()) {
    for (std::size_t i = 0; i < loads.size(); ++i) {
      for (const PlanVertex& at : kPoints) {
        SCOPED_TRACE(::testing::Message() << instructionSetName(set) << ", load " << i << ", at "
                                          << at.x << ", " << at.y);
        expectScalarBits(*kernels, loads[i], at, kDepths, kDepths.size());
      }
    }
  }
}

// Columns of every length from 0 to 17 end in every remainder of every lane count; the loops
// write nothing beyond them.
TEST(DrawnShapeLanes, ColumnsOfAnyLengthEndWhereTheyShould) {
  std::vector<double> depths;
  for (int k = 0; k < 17; ++k) depths.push_back(0.3 * k * k);
  const std::vector<PressedLoad> loads = shapes();
  for (const auto& [set, kernels] : availableShapeKernels()) {
    for (std::size_t i = 0; i < loads.size(); ++i) {
      for (std::size_t count = 0; count <= depths.size(); ++count) {
        SCOPED_TRACE(::testing::Message()
                     << instructionSetName(set) << ", load " << i << ", " << count << " depths");
        expectScalarBits(*kernels, loads[i], {0.7, 0.4}, depths, count);
      }
    }
  }
}

// The dispatch hands out the loops of the set asked for when available, else the widest below.
TEST(DrawnShapeLanes, DispatchTakesTheWidestUsableSet) {
  EXPECT_EQ(drawnShapeKernelsFor(InstructionSet::kPortable).addStrip,
            portableDrawnShapeKernels()->addStrip);
  const auto available = availableShapeKernels();
  EXPECT_EQ(drawnShapeKernelsFor(InstructionSet::kAvx512).addLineLoad,
            available.back().kernels->addLineLoad);
}

}  // namespace
}  // namespace veldor
