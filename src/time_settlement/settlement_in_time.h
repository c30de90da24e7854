#pragma once

#include <cstdint>
#include <variant>
#include <vector>

#include "model/problem_data.h"
#include "model/run_stop.h"
#include "time_settlement/load_stages.h"

namespace veldor::consolidation {

// The settlement of every point in time (data.timeResults), for a problem that asks for time
// and has been settled on effective stresses: each step of loading and unloading adds its
// share of each sublayer's final settlement (step_settlements.h) as the excess pore pressure
// it raised dissipates (point_consolidation.h), and secondary compression follows the end of
// primary consolidation. The points are shared among `threads` threads (0: one per hardware
// thread); the results do not depend on how many. Stops with status 15 at the first point
// (in order) whose soil or drainage gives no answer.
RunStop settleInTime(ProblemData& data, const std::vector<LoadStage>& stages,
                     std::int32_t threads = 0);

// A factor on the strains (and so on m_v) of the sublayers of one soil, 1-based; curve 0
// scales none.
struct StrainScaling {
  std::int32_t curve = 0;
  double factor = 1.0;
};

// The settlement of `point`, primary and secondary, at `times` (ascending), as settleInTime
// gives it, with the strains scaled; the stop where settleInTime would stop.
std::variant<std::vector<double>, RunStop> pointSettlementAt(const ProblemData& data,
                                                             const std::vector<LoadStage>& stages,
                                                             std::int32_t point,
                                                             const std::vector<double>& times,
                                                             const StrainScaling& scaling);

}  // namespace veldor::consolidation
