#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <variant>
#include <vector>

#include "consolidation/layered_consolidation.h"
#include "model/issue.h"
#include "model/problem_data.h"
#include "time_settlement/drainage_stacks.h"

// A stack's modes with what every point beneath it needs of them, computed once for all the
// points whose layers have the same c_v and m_v: the projection of an initial excess given at
// the stack's depth points, each mode's integral over each sublayer, and each mode's value at
// each depth point.
namespace veldor::consolidation {

struct PreparedStack {
  LayeredConsolidation solver;
  std::size_t modes;
  std::int32_t firstDepthPoint;  // 2 first sublayer - 1
  std::int32_t depthPoints;
  // [k][j]: c_j = sum over the depth points k of u_k times this (the integral of m_v phi_j
  // times the hat of depth point k), so that every point's projection sums the same products.
  std::vector<double> projection;
  std::vector<double> integrals;  // [sublayer - first][j]: phi_j over the sublayer
  std::vector<double> values;     // [k][j]: phi_j at depth point k

  const double* projectionAt(std::int32_t k) const { return &projection[row(k)]; }
  const double* valuesAt(std::int32_t k) const { return &values[row(k)]; }
  const double* integralsOf(std::int32_t sublayer, std::int32_t firstSublayer) const {
    return &integrals[static_cast<std::size_t>(sublayer - firstSublayer) * modes];
  }

 private:
  std::size_t row(std::int32_t k) const {
    return static_cast<std::size_t>(k - firstDepthPoint) * modes;
  }
};

// The mean decay of each mode under each step at each time of the answer, for one stack and
// one radial rate: [step][time] holds the modes' factors while they matter (k^2 tau <= 41.5
// once the load is held), empty before the step starts. Every point with that stack and rate
// shares it.
struct DecayTable {
  std::vector<std::vector<std::vector<double>>> factors;
};

// The mean of exp(-(lambda_j + radial) s) over the step's ramp at `elapsed` after its start,
// for the modes that matter.
std::vector<double> meanDecays(const LayeredConsolidation& solver, double radial, double elapsed,
                               double period);

// The prepared stacks of one analysis, shared by the points' threads: a stack is prepared
// once for each set of layers met (a few entries are kept; further sets are prepared for the
// point alone, by the same computation, so the results do not depend on which thread came
// first).
class StackCache {
 public:
  // A stack and its decays are prepared on up to `threads` threads (at least one).
  explicit StackCache(std::int32_t threads) : threads_(threads) {}

  std::variant<std::shared_ptr<const PreparedStack>, Issue> prepared(
      const ProblemData& data, const DrainageStack& stack,
      const std::vector<ConsolidatingLayer>& layers, double shortestTime);

  // The decay table of a prepared stack and radial rate for the steps (start, period) and the
  // times of the answer.
  std::shared_ptr<const DecayTable> decays(const std::shared_ptr<const PreparedStack>& stack,
                                           double radial,
                                           const std::vector<std::pair<double, double>>& steps,
                                           const std::vector<double>& times);

 private:
  struct Entry {
    const DrainageStack* stack;
    std::vector<ConsolidatingLayer> layers;
    std::shared_ptr<const PreparedStack> prepared;
  };
  struct Decays {
    std::shared_ptr<const PreparedStack> stack;  // held, so that no other stack takes its place
    double radial;
    std::shared_ptr<const DecayTable> table;
  };
  std::int32_t threads_;
  std::mutex mutex_;
  std::vector<Entry> entries_;
  std::vector<Decays> decays_;
};

}  // namespace veldor::consolidation
