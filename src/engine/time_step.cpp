#include "engine/time_step.h"

#include <algorithm>
#include <vector>

#include "engine/drawn_load_step.h"
#include "model/issue.h"
#include "settlement/settlement_passes.h"
#include "settlement/stress_increase_at.h"
#include "stress/stress_increase.h"
#include "time_settlement/plate_estimates.h"
#include "time_settlement/settlement_in_time.h"
#include "veldor/veldor_api.h"

namespace veldor {

namespace {

using consolidation::LoadStage;

// The loads of one timing: area and pile numbers (as data.loads numbers them) and drawn loads.
struct TimingGroup {
  LoadTiming timing;
  std::vector<std::int32_t> loads;
  std::vector<std::size_t> drawn;
  bool rigid = false;
};

std::vector<TimingGroup> timingGroups(const ProblemData& data) {
  std::vector<TimingGroup> groups;
  const auto groupOf = [&](const LoadTiming& timing) -> TimingGroup& {
    for (TimingGroup& group : groups)
      if (group.timing == timing) return group;
    groups.push_back({timing, {}, {}, false});
    return groups.back();
  };
  const std::int32_t loads = std::max(data.areaCount, 0) + std::max(data.pileCount, 0);
  for (std::int32_t i = 1; i <= loads; ++i) {
    TimingGroup& group = groupOf(data.loadTimings[i]);
    group.loads.push_back(i);
    group.rigid = group.rigid || std::ranges::find(data.rigidAreas, i) != data.rigidAreas.end();
  }
  for (std::size_t i = 0; i < data.drawnLoads.size(); ++i)
    groupOf(timingOf(data.drawnLoads[i])).drawn.push_back(i);
  return groups;
}

// A stage's stresses read from data, as the settlement pass reads them.
LoadStage stageOf(const ProblemData& data, const LoadTiming& timing) {
  LoadStage stage{timing, {}, {}};
  stage.depthStress.resize(data.pointCount, data.depthPointCount);
  stage.sublayerStress.resize(data.pointCount, data.sublayerCount);
  for (std::int32_t p = 1; p <= data.pointCount; ++p) {
    for (std::int32_t k = 1; k <= data.depthPointCount; ++k)
      stage.depthStress[p][k] = depthPointStressIncrease(data, p, k);
    for (std::int32_t s = 1; s <= data.sublayerCount; ++s)
      stage.sublayerStress[p][s] = averageStressIncrease(data, p, s);
  }
  return stage;
}

// The stresses of one group's loads alone, computed as the whole problem's are.
RunStop groupStage(const ProblemData& data, const TimingGroup& group, RunObserver* observer,
                   std::vector<LoadStage>& stages) {
  ProblemData alone = data;
  alone.loads = Numbered<LoadedArea>();
  alone.areaCount = 0;
  alone.pileCount = 0;
  for (const std::int32_t i : group.loads) {
    alone.loads.reserveThrough(alone.areaCount + alone.pileCount + 1);
    alone.loads[alone.areaCount + alone.pileCount + 1] = data.loads[i];
    if (i <= data.areaCount)
      ++alone.areaCount;
    else
      ++alone.pileCount;
  }
  alone.drawnLoads.clear();
  for (const std::size_t i : group.drawn) alone.drawnLoads.push_back(data.drawnLoads[i]);
  alone.rigidAreas.clear();
  alone.rigidFootings.clear();
  alone.preciseStressIncrease = NumberedRows<double>();
  if (!computeStressIncrease(alone, {}, observer)) {
    RunStop cancelled;
    cancelled.status = VELDOR_STATUS_CANCELLED;
    return cancelled;
  }
  if (RunStop stop = addDrawnLoads(alone)) return stop;
  if (alone.sublayerCount > 0) computeAverageStressIncrease(alone);
  stages.push_back(stageOf(alone, group.timing));
  return {};
}

}  // namespace

RunStop analyseInTime(ProblemData& data, RunObserver* observer) {
  if (!data.describedSoil || !asksForTime(data.describedSoil->time)) return {};
  std::vector<TimingGroup> groups = timingGroups(data);
  if (std::ranges::count_if(groups, [](const TimingGroup& group) { return group.rigid; }) > 1) {
    return stopOf({VELDOR_STATUS_INPUT_OUT_OF_RANGE, ItemKind::kArea, data.rigidAreas.back(),
                   "applied", "",
                   "gives this rigid footing a timing of its own: the rigid footings of a "
                   "problem are solved together and must share one timing"});
  }
  // The rigid footings' group, or the last, is the whole less the others.
  const auto rigid = std::ranges::find_if(groups, [](const TimingGroup& g) { return g.rigid; });
  if (rigid != groups.end()) std::iter_swap(rigid, groups.end() - 1);
  std::vector<LoadStage> stages;
  if (groups.empty()) groups.push_back({});
  LoadStage rest = stageOf(data, groups.back().timing);
  for (std::size_t g = 0; g + 1 < groups.size(); ++g) {
    if (RunStop stop = groupStage(data, groups[g], observer, stages)) return stop;
    const LoadStage* stage = &stages.back();
    for (std::int32_t p = 1; p <= data.pointCount; ++p) {
      for (std::int32_t k = 1; k <= data.depthPointCount; ++k)
        rest.depthStress[p][k] -= stage->depthStress[p][k];
      for (std::int32_t s = 1; s <= data.sublayerCount; ++s)
        rest.sublayerStress[p][s] -= stage->sublayerStress[p][s];
    }
  }
  stages.push_back(std::move(rest));
  if (RunStop stop = consolidation::settleInTime(data, stages, data.threads)) return stop;
  return consolidation::estimatePlates(data, stages);
}

}  // namespace veldor
