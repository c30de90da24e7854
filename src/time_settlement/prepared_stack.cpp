#include "time_settlement/prepared_stack.h"

#include <algorithm>
#include <bit>
#include <cstdint>

#include "consolidation/layer_modes.h"
#include "consolidation/ramp_decay.h"

namespace veldor::consolidation {

namespace {

constexpr std::size_t kMostKeptStacks = 8;

bool sameLayers(const std::vector<ConsolidatingLayer>& a,
                const std::vector<ConsolidatingLayer>& b) {
  const auto bits = [](double value) { return std::bit_cast<std::uint64_t>(value); };
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (bits(a[i].thickness) != bits(b[i].thickness) ||
        bits(a[i].coefficient) != bits(b[i].coefficient) ||
        bits(a[i].storage) != bits(b[i].storage))
      return false;
  }
  return true;
}

std::variant<std::shared_ptr<const PreparedStack>, Issue> prepare(
    const ProblemData& data, const DrainageStack& stack,
    const std::vector<ConsolidatingLayer>& layers, double shortestTime) {
  auto made = LayeredConsolidation::make(layers, stack.topOpen, stack.baseOpen, shortestTime);
  if (auto* issue = std::get_if<Issue>(&made)) return std::move(*issue);
  auto prepared = std::make_shared<PreparedStack>(
      PreparedStack{std::move(std::get<LayeredConsolidation>(made)),
                    0,
                    2 * stack.firstSublayer - 1,
                    2 * (stack.lastSublayer - stack.firstSublayer + 1) + 1,
                    {},
                    {},
                    {}});
  const LayeredConsolidation& solver = prepared->solver;
  const std::size_t modes = solver.modeCount();
  prepared->modes = modes;
  const std::int32_t count = prepared->depthPoints;
  std::vector<double> depths;
  for (std::int32_t k = 0; k < count; ++k)
    depths.push_back(std::min(
        static_cast<double>(data.depthPoints[prepared->firstDepthPoint + k]) - stack.topDepth,
        solver.thickness()));
  const LayeredConsolidation::Pieces pieces = solver.pieces(depths);
  // The hat of depth point k rises over the piece before it and falls over the one after.
  prepared->projection.assign(static_cast<std::size_t>(count) * modes, 0.0);
  for (std::size_t k = 0; k + 1 < static_cast<std::size_t>(count); ++k) {
    const double storage = pieces.storage[k];
    for (std::size_t j = 0; j < modes; ++j) {
      const double rising = pieces.rising[k * modes + j];
      prepared->projection[k * modes + j] += storage * (pieces.whole[k * modes + j] - rising);
      prepared->projection[(k + 1) * modes + j] += storage * rising;
    }
  }
  prepared->values = pieces.values;
  for (std::int32_t s = stack.firstSublayer; s <= stack.lastSublayer; ++s) {
    const auto k = static_cast<std::size_t>(2 * (s - stack.firstSublayer));
    for (std::size_t j = 0; j < modes; ++j)
      prepared->integrals.push_back(pieces.whole[k * modes + j] +
                                    pieces.whole[(k + 1) * modes + j]);
  }
  return std::shared_ptr<const PreparedStack>(std::move(prepared));
}

}  // namespace

std::vector<double> meanDecays(const LayeredConsolidation& solver, double radial, double elapsed,
                               double period) {
  std::vector<double> factors;
  if (!(elapsed > 0.0)) return factors;
  const double held = std::max(elapsed - period, 0.0);
  for (std::size_t j = 0; j < solver.modeCount(); ++j) {
    const double rate = solver.rate(j) + radial;
    if (j > 0 && rate * held > kLastDecay) break;
    factors.push_back(rampMeanDecay(rate, elapsed, period));
  }
  return factors;
}

std::shared_ptr<const DecayTable> StackCache::decays(
    const std::shared_ptr<const PreparedStack>& stack, double radial,
    const std::vector<std::pair<double, double>>& steps, const std::vector<double>& times) {
  // Made under the lock: the other points' threads wait for it rather than make it again.
  const std::lock_guard lock(mutex_);
  for (const Decays& entry : decays_)
    if (entry.stack == stack &&
        std::bit_cast<std::uint64_t>(entry.radial) == std::bit_cast<std::uint64_t>(radial))
      return entry.table;
  auto table = std::make_shared<DecayTable>();
  for (const auto& [start, period] : steps) {
    std::vector<std::vector<double>>& rows = table->factors.emplace_back();
    for (const double time : times)
      rows.push_back(meanDecays(stack->solver, radial, time - start, period));
  }
  if (decays_.size() < kMostKeptStacks * 4) decays_.push_back({stack, radial, table});
  return table;
}

std::variant<std::shared_ptr<const PreparedStack>, Issue> StackCache::prepared(
    const ProblemData& data, const DrainageStack& stack,
    const std::vector<ConsolidatingLayer>& layers, double shortestTime) {
  // Prepared under the lock, as the decays are.
  const std::lock_guard lock(mutex_);
  for (const Entry& entry : entries_)
    if (entry.stack == &stack && sameLayers(entry.layers, layers)) return entry.prepared;
  auto made = prepare(data, stack, layers, shortestTime);
  if (const auto* prepared = std::get_if<std::shared_ptr<const PreparedStack>>(&made))
    if (entries_.size() < kMostKeptStacks) entries_.push_back({&stack, layers, *prepared});
  return made;
}

}  // namespace veldor::consolidation
