#include "time_settlement/prepared_stack.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <span>

#include "consolidation/layer_modes.h"
#include "consolidation/ramp_decay.h"
#include "parallel/index_workers.h"

namespace veldor::consolidation {

namespace {

constexpr std::size_t kMostKeptStacks = 8;
// Pieces evaluated together: each run of pieces starts from the modes' own state at its top
// rather than one carried down from the stack's top, so that the runs share the threads at
// hand and give the same bits however many there are.
constexpr std::size_t kPiecesPerRun = 128;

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
    const std::vector<ConsolidatingLayer>& layers, double shortestTime, std::int32_t threads) {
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
  const auto count = static_cast<std::size_t>(prepared->depthPoints);
  std::vector<double> depths;
  for (std::size_t k = 0; k < count; ++k)
    depths.push_back(
        std::min(static_cast<double>(
                     data.depthPoints[prepared->firstDepthPoint + static_cast<std::int32_t>(k)]) -
                     stack.topDepth,
                 solver.thickness()));
  const std::size_t pieceCount = count - 1;
  const std::size_t runs = (pieceCount + kPiecesPerRun - 1) / kPiecesPerRun;
  std::vector<LayeredConsolidation::Pieces> parts(runs);
  const auto lastRun = static_cast<std::int32_t>(runs) - 1;
  forEachIndex(0, lastRun, threads, [&](std::int32_t r) {
    const std::size_t first = static_cast<std::size_t>(r) * kPiecesPerRun;
    const std::size_t pieces = std::min(kPiecesPerRun, pieceCount - first);
    parts[static_cast<std::size_t>(r)] =
        solver.pieces(std::span<const double>(depths).subspan(first, pieces + 1));
  });
  // Piece k's (or depth point k's) modes in `field` of the run that holds it.
  const auto at = [&](std::vector<double> LayeredConsolidation::Pieces::*field, std::size_t k) {
    const std::size_t run = std::min(k / kPiecesPerRun, runs - 1);
    return &(parts[run].*field)[(k - run * kPiecesPerRun) * modes];
  };
  const auto storage = [&](std::size_t k) {
    return parts[k / kPiecesPerRun].storage[k % kPiecesPerRun];
  };
  prepared->projection.resize(count * modes);
  prepared->values.resize(count * modes);
  const auto sublayers = static_cast<std::size_t>(stack.lastSublayer - stack.firstSublayer + 1);
  prepared->integrals.resize(sublayers * modes);
  forEachIndex(0, lastRun, threads, [&](std::int32_t r) {
    const std::size_t first = static_cast<std::size_t>(r) * kPiecesPerRun;
    const std::size_t last = r == lastRun ? count : first + kPiecesPerRun;
    for (std::size_t k = first; k < last; ++k) {
      // The hat of depth point k rises over the piece before it and falls over the one after.
      double* row = &prepared->projection[k * modes];
      std::fill(row, row + modes, 0.0);
      if (k > 0) {
        const double* rising = at(&LayeredConsolidation::Pieces::rising, k - 1);
        const double factor = storage(k - 1);
        for (std::size_t j = 0; j < modes; ++j) row[j] += factor * rising[j];
      }
      if (k < pieceCount) {
        const double* whole = at(&LayeredConsolidation::Pieces::whole, k);
        const double* rising = at(&LayeredConsolidation::Pieces::rising, k);
        const double factor = storage(k);
        for (std::size_t j = 0; j < modes; ++j) row[j] += factor * (whole[j] - rising[j]);
      }
      const double* values = at(&LayeredConsolidation::Pieces::values, k);
      std::copy(values, values + modes, &prepared->values[k * modes]);
      // A sublayer's two pieces start at an even depth point.
      if (k % 2 == 0 && k < pieceCount) {
        const double* upper = at(&LayeredConsolidation::Pieces::whole, k);
        const double* lower = at(&LayeredConsolidation::Pieces::whole, k + 1);
        double* integrals = &prepared->integrals[k / 2 * modes];
        for (std::size_t j = 0; j < modes; ++j) integrals[j] = upper[j] + lower[j];
      }
    }
  });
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
  // Made under the lock, on the threads at hand: the other points' threads wait for it rather
  // than make it again.
  const std::lock_guard lock(mutex_);
  for (const Decays& entry : decays_)
    if (entry.stack == stack &&
        std::bit_cast<std::uint64_t>(entry.radial) == std::bit_cast<std::uint64_t>(radial))
      return entry.table;
  auto table = std::make_shared<DecayTable>();
  table->factors.assign(steps.size(), std::vector<std::vector<double>>(times.size()));
  const auto last = static_cast<std::int32_t>(steps.size() * times.size()) - 1;
  forEachIndex(0, last, threads_, [&](std::int32_t i) {
    const std::size_t e = static_cast<std::size_t>(i) / times.size();
    const std::size_t t = static_cast<std::size_t>(i) % times.size();
    const auto& [start, period] = steps[e];
    table->factors[e][t] = meanDecays(stack->solver, radial, times[t] - start, period);
  });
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
  auto made = prepare(data, stack, layers, shortestTime, threads_);
  if (const auto* prepared = std::get_if<std::shared_ptr<const PreparedStack>>(&made))
    if (entries_.size() < kMostKeptStacks) entries_.push_back({&stack, layers, *prepared});
  return made;
}

}  // namespace veldor::consolidation
