#pragma once

#include <cstdint>
#include <memory>
#include <variant>
#include <vector>

#include "model/issue.h"
#include "model/problem_data.h"
#include "time_settlement/drainage_stacks.h"
#include "time_settlement/layer_properties.h"
#include "time_settlement/load_stages.h"
#include "time_settlement/prepared_stack.h"
#include "time_settlement/step_settlements.h"

// The consolidation beneath one point: each step's initial excess projected on its stack's
// modes, and from these the primary settlement reached at any time, in all and in each layer.
// A sublayer's share of a step's settlement consolidates as the excess pore pressure over it
// dissipates (the settlement-weighted local degree): its share less its share times the mean
// excess still held over the mean initial excess.
namespace veldor::consolidation {

struct Reached {
  double total = 0.0;
  std::vector<double> layers;  // [layer - 1]
};

// One point of those consolidated together: its steps' shares and its sublayers' radial rates
// [sublayer], 8 c_h/(mu d_e^2) where drains serve the sublayer, else 0.
struct ConsolidatingPoint {
  std::int32_t point;
  const PointSteps* shares;
  std::vector<double> radialRates;
};

class PointConsolidation {
 public:
  // The consolidation beneath each of `points`, or its first fault, in their order. Points
  // whose stack has the same modes are projected together, each row of the projection read
  // once for all of them; every point sums its own products in the order of the depth points,
  // so its bits do not depend on the points it is made with.
  static std::vector<std::variant<PointConsolidation, Issue>> make(
      const ProblemData& data, const ProfileDrainage& drainage,
      const std::vector<LoadStage>& stages, const std::vector<LoadStep>& steps,
      const std::vector<ConsolidatingPoint>& points, double shortestTime,
      const std::vector<double>& times, StackCache& cache);

  // The primary settlement reached at `time`: 0 before a step starts; the load's applied
  // fraction in a free-draining sublayer; else that less what the excess still holds.
  Reached reachedAt(double time) const;
  // The same at the answer's time `index` (the `times` given to make), from the decay tables
  // that the points share.
  Reached reachedAtAnswer(std::size_t index) const;

  // The excess pore pressure at depth point k at `time`: 0 in a free-draining sublayer.
  double excessPressure(std::int32_t depthPoint, double time) const;

 private:
  PointConsolidation() = default;

  // The point's layers, prepared stacks and decay tables, its projections still to be made.
  static std::variant<PointConsolidation, Issue> withStacks(
      const ProblemData& data, const ProfileDrainage& drainage, const std::vector<LoadStep>& steps,
      const ConsolidatingPoint& point, double shortestTime, const std::vector<double>& times,
      StackCache& cache);
  // Step e's excess beneath each of `models` (which share stack k's modes) projected on the
  // modes, and the sublayers' weights made from it.
  static void project(const ProblemData& data, const std::vector<LoadStage>& stages, std::size_t e,
                      std::size_t k, const std::vector<PointConsolidation*>& models,
                      const std::vector<const ConsolidatingPoint*>& points);

  // What one layer of the profile holds of each step.
  struct LayerShare {
    std::int32_t stack = 0;  // 1-based; 0 for a free-draining layer
    double radialRate = 0.0;
    std::vector<double> applied;               // [step]: follows the load as it is applied
    std::vector<std::vector<double>> weights;  // [step][mode]: held as the modes decay
    std::shared_ptr<const DecayTable> decays;  // at the answer's times
  };

  // The applied fraction of step e's load at `time`.
  double appliedFraction(std::size_t e, double time) const;
  // The primary settlement reached at `time`, decays(layer, step) giving the modes' decays.
  template <typename Decays>
  Reached reached(double time, const Decays& decays) const;

  const ProblemData* data_ = nullptr;
  const ProfileDrainage* drainage_ = nullptr;
  std::vector<LoadStep> steps_;
  std::vector<double> times_;
  std::vector<std::shared_ptr<const PreparedStack>> stacks_;    // [stack]
  std::vector<LayerShare> layers_;                              // [layer - 1]
  std::vector<double> radialRates_;                             // [sublayer]
  std::vector<std::vector<std::vector<double>>> coefficients_;  // [step][stack][mode]
};

}  // namespace veldor::consolidation
