#include "rectangle_column.h"

#include <cstdint>
#include <limits>
#include <memory>

#include "model/problem.h"
#include "model/problem_data.h"
#include "stress/depth_kernels.h"
#include "stress/instruction_sets.h"
#include "stress/inverse_depths.h"
#include "stress/rectangle_load.h"

namespace veldor::bench {

namespace {

LoadedArea areaOf(float xLength, float yLength) {
  LoadedArea area{};
  area.shape = kRectangle;
  area.xLength = xLength;
  area.yLength = yLength;
  area.load = 100.0f;
  return area;
}

const DepthKernels& depthKernelsOf(InstructionSet set) {
  switch (set) {
    case InstructionSet::kSse2:
      return *sse2DepthKernels();
    case InstructionSet::kAvx2:
      return *avx2DepthKernels();
    case InstructionSet::kAvx512:
      return *avx512DepthKernels();
    default:
      return *portableDepthKernels();
  }
}

}  // namespace

std::array<std::array<double, 2>, 4> rectangleCorners(float xLength, float yLength) {
  const RectanglePlan plan = planOfRectangle(areaOf(xLength, yLength));
  std::array<std::array<double, 2>, 4> corners{};
  const PlanPoint points[] = {plan.c1, plan.c2, plan.c3, plan.c4};
  for (int i = 0; i < 4; ++i) corners[i] = {points[i].x, points[i].y};
  return corners;
}

std::function<void(float*)> rectangleColumn(float xLength, float yLength, float pointX,
                                            float pointY, const std::vector<float>& depths,
                                            InstructionSet set) {
  const auto count = static_cast<std::int32_t>(depths.size());
  const auto inverses = std::make_shared<InverseDepthTables>(depths.data(), count);
  const LoadedArea area = areaOf(xLength, yLength);
  const RectanglePlan plan = planOfRectangle(area);
  float least = std::numeric_limits<float>::infinity();
  for (const float z : depths) least = z > 0.0f && z < least ? z : least;
  const double* inverseDepths = inverses->at(area.elevation);
  const DepthKernels& kernels = depthKernelsOf(usableInstructionSet(set));
  // The table lives as long as the loop that reads it.
  return [inverses, inverseDepths, plan, pointX, pointY, least, count, &depths, &kernels,
          loadScaled = 0.00001f * area.load, elevation = area.elevation](float* stress) {
    const RectangleBeneathPoint pair{cornerRectanglesAt(plan, pointX, pointY), loadScaled,
                                     elevation, inverseDepths, least};
    kernels.addRectangle(pair, depths.data(), stress, count);
  };
}

}  // namespace veldor::bench
