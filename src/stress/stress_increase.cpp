/*
 * Computes every settlement point's stress increase from its loads, sharing the points among
 * threads. Each load is prepared once: its rectangle plan, its pile spread start, the scaled load
 * and, for rectangles, an inverse-depth table and the least depth below its level. Repeated
 * rectangle pairs are then found and their columns filled before the point loop starts. In that
 * loop each thread runs addEveryLoadBeneath for its points: it zeroes a point's row and adds every
 * prepared load in slot order, taking a filled column wherever one exists. Progress, the exact
 * circle recomputations and the reuse count are gathered along the way.
 */
#include "stress/stress_increase.h"

#include <algorithm>
#include <atomic>
#include <limits>
#include <optional>
#include <vector>

#include "model/capacities.h"
#include "parallel/index_workers.h"
#include "stress/circle_load.h"
#include "stress/depth_kernels.h"
#include "stress/influence_factors.h"
#include "stress/instruction_sets.h"
#include "stress/inverse_depths.h"
#include "stress/point_progress.h"
#include "stress/rectangle_load.h"
#include "stress/rectangle_repeats.h"
#include "stress/thread_share.h"

namespace veldor {

namespace {

// What a load's depth loops need, worked out once for every settlement point.
struct PreparedLoad {
  // Points into data.loads, so data must outlive the work.
  const LoadedArea* area;
  RectanglePlan plan;                     // rectangles
  SpreadStart spread;                     // piles
  float loadScaled;                       // 0.00001 x load, the step of the five-decimal truncation
  const double* inverseDepths = nullptr;  // rectangles: see RectangleBeneathPoint
  float leastDepthBelow = 0.0f;           // rectangles: see RectangleBeneathPoint
};

// Shared by every thread. Each thread writes only the stress rows of its own points; everything
// else is only read.
struct StressWork {
  ProblemData& data;
  std::vector<PreparedLoad> loads;
  const DepthKernels& kernels;
  const double* completeSineSquares;
  std::int32_t depthPointCount;
  // Must be set before the point loop, because the rectangle branch dereferences it without a
  // check.
  const RectangleRepeats* repeats = nullptr;
};

// Agrees with the default branch of addEveryLoadBeneath: every shape that is neither a circle nor
// a pile counts as a rectangle.
bool isRectangle(const LoadedArea& area) { return area.shape != kCircle && area.shape != kPile; }

// Feeds both the repeats' pairOf and the direct kernel call, so a column is built from the same
// input the kernel would otherwise get.
RectangleBeneathPoint rectangleBeneath(const PreparedLoad& load, const SettlementPoint& point) {
  return {cornerRectanglesAt(load.plan, point.x, point.y), load.loadScaled, load.area->elevation,
          load.inverseDepths, load.leastDepthBelow};
}

// Every load, in order, beneath one settlement point; returns the circle depth points that
// the exact kernel recomputed.
std::int32_t addEveryLoadBeneath(const StressWork& work, std::int32_t p) {
  const SettlementPoint& point = work.data.points[p];
  const float* depths = work.data.depthPoints.fromFirst();
  float* stress = &work.data.stressIncrease[p][1];
  const std::int32_t count = work.depthPointCount;
  // The loads add onto zero, so a point's row never keeps what a previous fill left in it.
  std::fill_n(stress, count, 0.0f);
  std::int32_t recomputed = 0;
  for (std::size_t slot = 0; slot < work.loads.size(); ++slot) {
    const PreparedLoad& load = work.loads[slot];
    const LoadedArea& area = *load.area;
    switch (area.shape) {
      case kPile: {
        const PileBeneathPoint pair{load.spread, area.xLength, area.yLength, area.x,        area.y,
                                    point.x,     point.y,      area.load,    area.elevation};
        work.kernels.addPile(pair, depths, stress, count);
        break;
      }
      case kCircle: {
        const float radius = 0.5f * area.xLength;
        const float offset = circleOffset(radius, area.x, area.y, point.x, point.y);
        const CircleBeneathPoint pair{radius, offset, load.loadScaled, area.elevation,
                                      work.completeSineSquares};
        // addCircle returns how many depth points it recomputed exactly.
        recomputed += work.kernels.addCircle(pair, depths, stress, count);
        break;
      }
      default: {
        // p counts from 1 but the repeats count from 0. The slot is the position in work.loads,
        // the same index the pairOf lambda used.
        const float* column = work.repeats->columnFor(p - 1, static_cast<std::int32_t>(slot));
        if (column == nullptr) {
          work.kernels.addRectangle(rectangleBeneath(load, point), depths, stress, count);
        } else {
          for (std::int32_t k = 0; k < count; ++k) stress[k] += column[k];
        }
        break;
      }
    }
  }
  return recomputed;
}

// Each distinct rectangle pair's column, on as many threads as its evaluations are worth.
void fillRepeatedColumns(RectangleRepeats& repeats, const StressWork& work,
                         const StressOptions& options) {
  const std::int32_t distinct = repeats.distinctCount();
  if (distinct == 0) return;
  const double evaluations = static_cast<double>(distinct) * work.depthPointCount;
  // Each index writes only its own column, so the threads never write the same floats.
  forEachIndex(0, distinct - 1, threadsFor(options, evaluations, distinct), [&](std::int32_t d) {
    repeats.fillColumn(d, work.data.depthPoints.fromFirst(), work.kernels.addRectangle);
  });
}

// The least positive depth below a level among count depth points; infinite when none.
float leastDepthBelow(const float* depths, std::int32_t count, float level) {
  // For example, depths 1, 2 and 3 with level 1.5 give 0.5. A depth equal to the level gives z =
  // 0, which is not counted.
  float least = std::numeric_limits<float>::infinity();
  for (std::int32_t k = 0; k < count; ++k) {
    const float z = depths[k] - level;
    if (z > 0.0f && z < least) least = z;
  }
  return least;
}

}  // namespace

bool computeStressIncrease(ProblemData& data, const WhileHelpersWork& whileHelpersWork,
                           RunObserver* observer) {
  // Only the thread count comes from data: the other options keep their defaults and no statistics
  // are gathered.
  StressOptions options;
  options.threads = data.threads;
  return computeStressIncrease(data, whileHelpersWork, options, nullptr, observer);
}

bool computeStressIncrease(ProblemData& data, const WhileHelpersWork& whileHelpersWork,
                           const StressOptions& options, StressStatistics* statistics,
                           RunObserver* observer) {
  const std::int32_t pointCount = std::max(data.pointCount, 0);
  const std::int32_t depthPointCount = std::max(data.depthPointCount, 0);
  data.stressIncrease.resize(pointCount, depthPointCount);

  const StressLoads loads = takeStressLoads(data);
  const std::int32_t loadCount = loads.count;

  // The returned set may be narrower than the one asked for, and the kernels are chosen from that
  // result, with the portable ones as the fallback.
  const InstructionSet instructionSet = usableInstructionSet(options.instructionSet);
  const DepthKernels* kernels = nullptr;
  switch (instructionSet) {
    case InstructionSet::kSse2:
      kernels = sse2DepthKernels();
      break;
    case InstructionSet::kAvx2:
      kernels = avx2DepthKernels();
      break;
    case InstructionSet::kAvx512:
      kernels = avx512DepthKernels();
      break;
    default:
      kernels = portableDepthKernels();
      break;
  }
  StressWork work{data, {}, *kernels, CompleteSineSquares().data(), depthPointCount};
  InverseDepthTables inverseDepths(data.depthPoints.fromFirst(), depthPointCount);
  work.loads.reserve(static_cast<std::size_t>(loadCount));
  // Under another stress method the areas are spread with the drawn loads.
  const std::int32_t firstLoad = data.stressMethod == kBoussinesq ? 1 : loads.areasBefore + 1;
  for (std::int32_t i = firstLoad; i <= loadCount; ++i) {
    // A rigid footing's pressures are found after the step and spread with the drawn loads.
    if (std::ranges::find(data.rigidAreas, i) != data.rigidAreas.end()) continue;
    const LoadedArea& area = data.loads[i];
    // Only rectangles take an inverse-depth table and a least depth below; circles and piles get
    // null and 0.
    const bool rectangle = isRectangle(area);
    work.loads.push_back(
        {&area, planOfRectangle(area),
         SpreadStartOf(data.pileLoadDepthMode, area.pileTopDepth, area.pileTipDepth),
         0.00001f * area.load, rectangle ? inverseDepths.at(area.elevation) : nullptr,
         rectangle ? leastDepthBelow(data.depthPoints.fromFirst(), depthPointCount, area.elevation)
                   : 0.0f});
  }

  // The slot count can be below loadCount, since skipped areas and rigid footings take no slot.
  const auto slots = static_cast<std::int32_t>(work.loads.size());
  // With reuse off, 0 points makes the constructor return early, so every rectangle goes straight
  // to the kernel.
  RectangleRepeats repeats(
      options.reuseRepeatedRectangles ? pointCount : 0, slots, depthPointCount,
      [&](std::int32_t p, std::int32_t s) -> std::optional<RectangleBeneathPoint> {
        const PreparedLoad& load = work.loads[static_cast<std::size_t>(s)];
        if (!isRectangle(*load.area)) return std::nullopt;
        // pairOf counts points from 0, while data.points counts from 1.
        return rectangleBeneath(load, data.points[p + 1]);
      });
  work.repeats = &repeats;
  // Must come before the point loop, which adds the columns in as they stand.
  fillRepeatedColumns(repeats, work, options);

  // At least one load is counted. For example, 10 loads, 1000 points and 20 depth points give
  // 200000 evaluations.
  const double evaluations = static_cast<double>(std::max(loadCount, 1)) * pointCount *
                             static_cast<double>(depthPointCount);
  const std::int32_t threads = threadsFor(options, evaluations, pointCount);
  std::atomic<std::int64_t> recomputed{0};
  PointProgress progress(observer, loadCount, pointCount);
  const auto callerFirst = [&] {
    if (whileHelpersWork) whileHelpersWork(loads);
  };
  const std::int32_t threadsUsed = forEachIndex(
      1, pointCount, threads,
      [&](std::int32_t p) {
        // Once a stop is asked for, the remaining points are skipped and their rows are not
        // filled.
        if (progress.stopped()) return;
        const std::int32_t here = addEveryLoadBeneath(work, p);
        // Relaxed is enough: the total is read only after forEachIndex has joined its threads.
        if (here != 0) recomputed.fetch_add(here, std::memory_order_relaxed);
        progress.pointDone();
      },
      callerFirst);

  if (statistics != nullptr) {
    std::int64_t circlePairs = 0;
    // Counts the circle slots, each true adding 1.
    for (const PreparedLoad& load : work.loads) circlePairs += load.area->shape == kCircle;
    statistics->threadsUsed = threadsUsed;
    statistics->instructionSetUsed = instructionSet;
    statistics->circleDepthPoints = circlePairs * pointCount * depthPointCount;
    statistics->circleExactRecomputations = recomputed.load();
    statistics->rectanglePairsReused = repeats.reusedPairs();
  }
  return progress.finish();
}

}  // namespace veldor
