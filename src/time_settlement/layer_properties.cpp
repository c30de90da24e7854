#include "time_settlement/layer_properties.h"

#include "settlement/in_situ_stress.h"

namespace veldor::consolidation {

std::vector<LayerProperties> layerProperties(const ProblemData& data, const PointSteps& shares) {
  const Problem& soil = *data.describedSoil;
  const auto layers = static_cast<std::size_t>(data.layerCount);
  std::vector<double> weighted(layers, 0.0);
  std::vector<double> thickness(layers, 0.0);
  for (std::int32_t s = 1; s <= data.sublayerCount; ++s) {
    const auto j = static_cast<std::size_t>(data.sublayers[s].layer - 1);
    const double h = static_cast<double>(data.sublayers[s].thickness);
    weighted[j] += shares.compressibility[static_cast<std::size_t>(s)] * h;
    thickness[j] += h;
  }
  const double gradient = waterGradientOf(soil);
  std::vector<LayerProperties> properties(layers);
  for (std::size_t j = 0; j < layers; ++j) {
    if (!(thickness[j] > 0.0)) continue;
    const CurveInput& curve = soil.curves[static_cast<std::size_t>(soil.layers[j].curveIndex - 1)];
    LayerProperties& layer = properties[j];
    layer.storage = weighted[j] / thickness[j];
    layer.coefficient = curve.consolidationCoefficient > 0.0
                            ? curve.consolidationCoefficient
                            : curve.permeability / (layer.storage * gradient);
    layer.horizontalCoefficient =
        curve.horizontalCoefficient > 0.0 ? curve.horizontalCoefficient : layer.coefficient;
    layer.horizontalPermeability = layer.horizontalCoefficient * layer.storage * gradient;
  }
  return properties;
}

}  // namespace veldor::consolidation
