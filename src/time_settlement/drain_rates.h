#pragma once

#include <cstdint>
#include <variant>
#include <vector>

#include "consolidation/radial_drains.h"
#include "model/issue.h"
#include "model/problem_data.h"
#include "time_settlement/layer_properties.h"

// The problem's drains as the time pass uses them: each pattern's layers and unit cell, and
// beneath a point the rate at which each sublayer's excess pore pressure flows to them.
namespace veldor::consolidation {

struct DrainLayout {
  std::int32_t firstLayer;
  std::int32_t lastLayer;
  // k_h is each layer's beneath the point; the length along which a drain carries water is
  // its whole length when one end drains (an open face or a free-draining layer), half of it
  // when both do.
  DrainInstallation installation;
};

// The drains checked as unit cells; a fault is an issue of the drain naming its key.
std::variant<std::vector<DrainLayout>, Issue> drainLayouts(const ProblemData& data);

// [sublayer]: 8 c_h/(mu d_e^2) for a sublayer whose layer drains are placed in (the last
// pattern that names the layer), 0 elsewhere.
std::vector<double> radialRates(const ProblemData& data, const std::vector<DrainLayout>& drains,
                                const std::vector<LayerProperties>& properties);

}  // namespace veldor::consolidation
