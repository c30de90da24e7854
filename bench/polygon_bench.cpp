// The polygon's depth loop per evaluation (one depth point beneath one settlement point):
// the lanes of each instruction set against the straightforward loop of the scalar function,
// for a polygon of 4 edges and one of 12, and the classic rectangle's depth loop for the
// same rectangle as the 4 edges. Each iteration is what the stress step does for one point:
// the work per point (the edges seen from it, the corner rectangles), then the column.
// Run by hand, not a CTest test:
//   polygon_bench --benchmark_counters_tabular=true
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "rectangle_column.h"
#include "stress/instruction_sets.h"
#include "stress/polygon_kernels.h"
#include "stress/polygon_stress.h"

namespace {

using veldor::InstructionSet;
using veldor::PlanPoint;

// A column of 200 depth points, 0.25 m apart, beneath a point inside a 3 m x 5 m area.
constexpr float kXLength = 3.0f;
constexpr float kYLength = 5.0f;
constexpr float kPointX = 0.6f;
constexpr float kPointY = -0.9f;
constexpr int kDepthPoints = 200;
constexpr double kPressure = 100.0;

std::vector<double> depthColumn() {
  std::vector<double> depths;
  for (int k = 1; k <= kDepthPoints; ++k) depths.push_back(0.25 * k);
  return depths;
}

std::vector<PlanPoint> rectangleAsPolygon() {
  std::vector<PlanPoint> vertices;
  for (const auto& [x, y] : veldor::bench::rectangleCorners(kXLength, kYLength)) {
    vertices.push_back({x, y});
  }
  return vertices;
}

// A convex polygon of 12 edges of about the rectangle's size.
std::vector<PlanPoint> twelveEdges() {
  std::vector<PlanPoint> vertices;
  for (int i = 0; i < 12; ++i) {
    const double angle = 0.5235987755982988 * i + 0.2;
    vertices.push_back({1.6 * std::cos(angle), 2.6 * std::sin(angle)});
  }
  return vertices;
}

void countEvaluations(benchmark::State& state) {
  const double evaluations = static_cast<double>(state.iterations()) * kDepthPoints;
  state.counters["evaluations_per_s"] =
      benchmark::Counter(evaluations, benchmark::Counter::kIsRate);
  state.counters["s_per_evaluation"] =
      benchmark::Counter(evaluations, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void polygonLanes(benchmark::State& state, std::vector<PlanPoint> vertices, InstructionSet set) {
  const std::vector<double> depths = depthColumn();
  const veldor::PolygonKernels& kernels = veldor::polygonKernelsFor(set);
  std::vector<double> stress(depths.size());
  std::vector<veldor::PolygonEdge> edges;
  for (auto _ : state) {
    const veldor::PolygonBeneathPoint pair =
        veldor::polygonBeneathPoint(vertices, {kPointX, kPointY}, kPressure, edges);
    kernels.addPolygon(pair, depths.data(), stress.data(), kDepthPoints);
    benchmark::DoNotOptimize(stress.data());
    benchmark::ClobberMemory();
  }
  countEvaluations(state);
}

void polygonStraightforward(benchmark::State& state, std::vector<PlanPoint> vertices) {
  const std::vector<double> depths = depthColumn();
  std::vector<double> stress(depths.size());
  for (auto _ : state) {
    for (int k = 0; k < kDepthPoints; ++k) {
      stress[k] +=
          kPressure * veldor::polygonVerticalStress(vertices, {kPointX, kPointY}, depths[k]);
    }
    benchmark::DoNotOptimize(stress.data());
    benchmark::ClobberMemory();
  }
  countEvaluations(state);
}

void rectangleLanes(benchmark::State& state, InstructionSet set) {
  std::vector<float> depths;
  for (const double z : depthColumn()) depths.push_back(static_cast<float>(z));
  const auto column =
      veldor::bench::rectangleColumn(kXLength, kYLength, kPointX, kPointY, depths, set);
  std::vector<float> stress(depths.size());
  for (auto _ : state) {
    column(stress.data());
    benchmark::DoNotOptimize(stress.data());
    benchmark::ClobberMemory();
  }
  countEvaluations(state);
}

}  // namespace

int main(int argc, char** argv) {
  const std::pair<std::vector<PlanPoint>, const char*> polygons[] = {
      {rectangleAsPolygon(), "4_edges"}, {twelveEdges(), "12_edges"}};
  for (const auto& [vertices, name] : polygons) {
    benchmark::RegisterBenchmark((std::string("polygon/") + name + "/straightforward").c_str(),
                                 polygonStraightforward, vertices);
  }
  for (const InstructionSet set : {InstructionSet::kPortable, InstructionSet::kSse2,
                                   InstructionSet::kAvx2, InstructionSet::kAvx512}) {
    if (!veldor::instructionSetAvailable(set)) continue;
    const std::string lanes = std::string("/lanes_") + veldor::instructionSetName(set);
    for (const auto& [vertices, name] : polygons) {
      benchmark::RegisterBenchmark((std::string("polygon/") + name + lanes).c_str(), polygonLanes,
                                   vertices, set);
    }
    benchmark::RegisterBenchmark(("rectangle/classic" + lanes).c_str(), rectangleLanes, set);
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
