#pragma once

#include <cstdint>
#include <vector>

#include "model/problem_data.h"
#include "time_settlement/step_settlements.h"

namespace veldor::consolidation {

// A consolidating layer beneath a point: its m_v (strain per unit of pressure), the
// thickness-weighted mean over its sublayers of their m_v with every load placed, and its
// c_v: the soil's own, or its permeability over m_v and the unit weight of water; c_h, the
// soil's own or c_v; k_h = c_h m_v gamma_w.
struct LayerProperties {
  double storage = 0.0;
  double coefficient = 0.0;
  double horizontalCoefficient = 0.0;
  double horizontalPermeability = 0.0;
};

// [layer - 1], for every layer of the profile (free-draining ones too, unused).
std::vector<LayerProperties> layerProperties(const ProblemData& data, const PointSteps& shares);

}  // namespace veldor::consolidation
