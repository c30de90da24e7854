#pragma once

#include <cstdint>

#include "model/problem_data.h"
#include "model/run_stop.h"

namespace veldor {

// Loads whose sizes, loadings or coordinates lie beyond what single precision holds can leave
// a stress increase that is no number (infinite or not-a-number), and a curve whose strain
// reaches 100 percent, or whose strains or slope are beyond that range, a settlement that is
// none. These checks stop such a run with status 15, naming the first such value and its
// likely cause, rather than let it reach a table or a total.

// The stress increase at every depth point beneath every point and, once averaged, over
// every sublayer.
RunStop checkStressIncreasesFinite(const ProblemData& data);

// One sublayer's settlement beneath one point.
RunStop checkSettlementFinite(const ProblemData& data, std::int32_t point, std::int32_t sublayer,
                              float settlement);

}  // namespace veldor
