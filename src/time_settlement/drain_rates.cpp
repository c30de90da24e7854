#include "time_settlement/drain_rates.h"

#include "veldor/veldor.h"

namespace veldor::consolidation {

namespace {

bool freeDrainingLayer(const Problem& soil, std::int32_t layer) {
  const std::int32_t curve = soil.layers[static_cast<std::size_t>(layer - 1)].curveIndex;
  return soil.curves[static_cast<std::size_t>(curve - 1)].freeDraining == 1;
}

// The length along which a drain through the layers carries water to an end that drains.
double drainageLength(const Problem& soil, const DrainInput& drain) {
  const auto layers = static_cast<std::int32_t>(soil.layers.size());
  const double top =
      drain.firstLayer > 1
          ? static_cast<double>(
                soil.layers[static_cast<std::size_t>(drain.firstLayer - 2)].depthToBottom)
          : 0.0;
  const double bottom = soil.layers[static_cast<std::size_t>(drain.lastLayer - 1)].depthToBottom;
  const bool topDrains = drain.firstLayer == 1 ? soil.time.topDrainage == kOpenFace
                                               : freeDrainingLayer(soil, drain.firstLayer - 1);
  const bool baseDrains = drain.lastLayer == layers ? soil.time.baseDrainage == kOpenFace
                                                    : freeDrainingLayer(soil, drain.lastLayer + 1);
  return topDrains && baseDrains ? (bottom - top) / 2.0 : bottom - top;
}

}  // namespace

std::variant<std::vector<DrainLayout>, Issue> drainLayouts(const ProblemData& data) {
  const Problem& soil = *data.describedSoil;
  std::vector<DrainLayout> layouts;
  for (std::size_t i = 0; i < soil.drains.size(); ++i) {
    const DrainInput& drain = soil.drains[i];
    DrainInstallation installation{
        drain.pattern == kTriangularPattern ? DrainPattern::kTriangular : DrainPattern::kSquare,
        drain.spacing,
        drain.diameter,
        drain.smearRatio,
        drain.permeabilityRatio,
        drain.dischargeCapacity,
        1.0,
        drainageLength(soil, drain)};
    auto checked = RadialDrainage::make(drain.firstLayer, installation);
    if (auto* issue = std::get_if<Issue>(&checked)) {
      issue->kind = ItemKind::kDrain;
      issue->index = static_cast<std::int32_t>(i + 1);
      return std::move(*issue);
    }
    layouts.push_back({drain.firstLayer, drain.lastLayer, installation});
  }
  return layouts;
}

std::vector<double> radialRates(const ProblemData& data, const std::vector<DrainLayout>& drains,
                                const std::vector<LayerProperties>& properties) {
  std::vector<double> rates(static_cast<std::size_t>(data.sublayerCount) + 1, 0.0);
  for (std::int32_t s = 1; s <= data.sublayerCount; ++s) {
    const std::int32_t layer = data.sublayers[s].layer;
    for (const DrainLayout& drain : drains) {
      if (layer < drain.firstLayer || layer > drain.lastLayer) continue;
      const LayerProperties& soil = properties[static_cast<std::size_t>(layer - 1)];
      DrainInstallation installation = drain.installation;
      installation.horizontalPermeability = soil.horizontalPermeability;
      const auto cell = RadialDrainage::make(layer, installation);
      if (const auto* drained = std::get_if<RadialDrainage>(&cell))
        rates[static_cast<std::size_t>(s)] = drained->rate(soil.horizontalCoefficient);
    }
  }
  return rates;
}

}  // namespace veldor::consolidation
