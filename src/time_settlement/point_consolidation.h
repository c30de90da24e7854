#pragma once

#include <cstdint>
#include <optional>
#include <variant>
#include <vector>

#include "consolidation/layered_consolidation.h"
#include "model/issue.h"
#include "model/problem_data.h"
#include "time_settlement/drainage_stacks.h"
#include "time_settlement/layer_properties.h"
#include "time_settlement/load_stages.h"

// The consolidation beneath one point: each stack's modes (its layers' c_v and m_v beneath the
// point), each step's initial excess projected on them, and from these the share of each
// step's settlement that each sublayer has reached at any time.
namespace veldor::consolidation {

class PointConsolidation {
 public:
  // `radialRates` [sublayer]: 8 c_h/(mu d_e^2) where drains serve the sublayer's layer, else 0.
  static std::variant<PointConsolidation, Issue> make(
      const ProblemData& data, const ProfileDrainage& drainage,
      const std::vector<LoadStage>& stages, const std::vector<LoadStep>& steps, std::int32_t point,
      const std::vector<LayerProperties>& properties, const std::vector<double>& radialRates,
      double shortestTime);

  // The share of step e's final settlement in sublayer s reached at `time`: 0 before the
  // step starts; the load's applied fraction in a free-draining sublayer; else that fraction
  // less what the excess pore pressure still holds.
  double consolidated(std::size_t step, std::int32_t sublayer, double time) const;

  // The excess pore pressure at a depth (below the ground surface) at `time`: 0 in a
  // free-draining sublayer.
  double excessPressure(double depth, double time) const;

 private:
  PointConsolidation() = default;

  struct StepShare {
    // [sublayer]: a_j = c_j (integral of phi_j over the sublayer)/(integral of u0 over it),
    // empty where the sublayer follows the load as a free-draining one would.
    std::vector<std::vector<double>> weights;
    std::vector<std::vector<double>> coefficients;  // [stack]: c_j, empty without excess
  };

  const ProblemData* data_ = nullptr;
  const ProfileDrainage* drainage_ = nullptr;
  std::vector<LoadStep> steps_;
  std::vector<std::optional<LayeredConsolidation>> solvers_;  // [stack]
  std::vector<double> radialRates_;                           // [sublayer]
  std::vector<StepShare> shares_;                             // [step]
};

}  // namespace veldor::consolidation
