// The depth loops of the strips, embankments, point and line loads per evaluation (one depth
// point beneath one settlement point): the lanes of each instruction set against the
// straightforward loop of pressedLoadStress, and the classic rectangle's depth loop for a
// rectangle of the same size as yardstick. Each iteration is what the stress step does for
// one point: the work per point (the offsets, the segment's place), then the column.
// Run by hand, not a CTest test:
//   drawn_shape_bench --benchmark_counters_tabular=true
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "model/problem.h"
#include "rectangle_column.h"
#include "stress/drawn_load_stress.h"
#include "stress/drawn_shape_kernels.h"
#include "stress/instruction_sets.h"

namespace {

using veldor::DrawnShape;
using veldor::InstructionSet;
using veldor::PlanVertex;
using veldor::PressedLoad;

// A column of 200 depth points, 0.25 m apart, beneath a point 0.9 m off the loads' lines.
constexpr float kPointX = 0.6f;
constexpr float kPointY = -0.9f;
constexpr int kDepthPoints = 200;
constexpr veldor::StressMethod kBoussinesqMethod{veldor::kBoussinesq, 0.0};

const PlanVertex kCentreline[] = {{-2.0, 0.1}, {3.0, -0.2}};
const PlanVertex kForceAt[] = {{0.2, 0.4}};

std::vector<double> depthColumn() {
  std::vector<double> depths;
  for (int k = 1; k <= kDepthPoints; ++k) depths.push_back(0.25 * k);
  return depths;
}

struct NamedLoad {
  const char* name;
  PressedLoad load;
};

std::vector<NamedLoad> loads() {
  PressedLoad strip{DrawnShape::kStrip, kCentreline, 100.0, 0.0};
  strip.width = 3.0;
  PressedLoad rising = strip;
  rising.pressureRise = 50.0;
  PressedLoad embankment{DrawnShape::kEmbankment, kCentreline, 100.0, 0.0};
  embankment.section = {3.0, 4.0, 4.0};
  return {{"strip", strip},
          {"rising_strip", rising},
          {"embankment", embankment},
          {"point", {DrawnShape::kPoint, kForceAt, 500.0, 0.0}},
          {"line", {DrawnShape::kLine, kCentreline, 50.0, 0.0}}};
}

void countEvaluations(benchmark::State& state) {
  const double evaluations = static_cast<double>(state.iterations()) * kDepthPoints;
  state.counters["evaluations_per_s"] =
      benchmark::Counter(evaluations, benchmark::Counter::kIsRate);
  state.counters["s_per_evaluation"] =
      benchmark::Counter(evaluations, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void shapeLanes(benchmark::State& state, PressedLoad load, InstructionSet set) {
  const std::vector<double> depths = depthColumn();
  const veldor::DrawnShapeKernels& kernels = veldor::drawnShapeKernelsFor(set);
  std::vector<double> stress(depths.size());
  const PlanVertex at{kPointX, kPointY};
  for (auto _ : state) {
    switch (load.shape) {
      case DrawnShape::kStrip:
        kernels.addStrip(veldor::stripBeneathPoint(load, at), depths.data(), stress.data(),
                         kDepthPoints);
        break;
      case DrawnShape::kEmbankment:
        kernels.addEmbankment(veldor::embankmentBeneathPoint(load, at), depths.data(),
                              stress.data(), kDepthPoints);
        break;
      case DrawnShape::kPoint:
        kernels.addPointLoad(veldor::pointLoadBeneathPoint(load, at), depths.data(), stress.data(),
                             kDepthPoints);
        break;
      default:
        kernels.addLineLoad(veldor::lineLoadBeneathPoint(load, at), depths.data(), stress.data(),
                            kDepthPoints);
        break;
    }
    benchmark::DoNotOptimize(stress.data());
    benchmark::ClobberMemory();
  }
  countEvaluations(state);
}

void shapeStraightforward(benchmark::State& state, PressedLoad load) {
  const std::vector<double> depths = depthColumn();
  std::vector<double> stress(depths.size());
  for (auto _ : state) {
    for (int k = 0; k < kDepthPoints; ++k) {
      stress[k] +=
          veldor::pressedLoadStress(load, kBoussinesqMethod, {kPointX, kPointY}, depths[k]);
    }
    benchmark::DoNotOptimize(stress.data());
    benchmark::ClobberMemory();
  }
  countEvaluations(state);
}

// The classic rectangle, 3 m x 5 m, beneath the same point.
void rectangleLanes(benchmark::State& state, InstructionSet set) {
  std::vector<float> depths;
  for (const double z : depthColumn()) depths.push_back(static_cast<float>(z));
  const auto column = veldor::bench::rectangleColumn(3.0f, 5.0f, kPointX, kPointY, depths, set);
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
  const std::vector<NamedLoad> shapes = loads();
  for (const auto& [name, load] : shapes) {
    benchmark::RegisterBenchmark((std::string(name) + "/straightforward").c_str(),
                                 shapeStraightforward, load);
  }
  for (const InstructionSet set : {InstructionSet::kPortable, InstructionSet::kSse2,
                                   InstructionSet::kAvx2, InstructionSet::kAvx512}) {
    if (!veldor::instructionSetAvailable(set)) continue;
    const std::string lanes = std::string("/lanes_") + veldor::instructionSetName(set);
    for (const auto& [name, load] : shapes) {
      benchmark::RegisterBenchmark((std::string(name) + lanes).c_str(), shapeLanes, load, set);
    }
    benchmark::RegisterBenchmark(("rectangle/classic" + lanes).c_str(), rectangleLanes, set);
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
