#pragma once

#include <sstream>
#include <string>

namespace veldor::testing {

// The soil of the clay problem's curve, as the JSON problem names its fields: its slope or
// pairs and its model.
inline const std::string kClayIndices =
    R"("slope_percent": 0, "model": "compression_indices", "compression_index": 0.4,
       "recompression_index": 0.06, "void_ratio": 1.1)";

// A 1 m layer of clay (two 0.5 m sublayers, centres at 0.25 and 0.75 m) of unit weight 18
// kN/m3, saturated from the ground surface (water table at 0, unit weight of water 9.81 kN/m3),
// under a 10 km square load centred on point 1 (numbered 7), whose stress increase is the load
// itself to 1e-11 down to 1 m (Boussinesq's corner formula). In place the total stress is 18 z,
// the pore pressure 9.81 z and the effective stress 8.19 z: 2.0475 and 6.1425 kPa at the
// centres. `soilModel` gives the curve's soil fields, `layerExtra` more fields of the layer.
inline std::string clayProblem(double load, const std::string& soilModel = kClayIndices,
                               const std::string& layerExtra = "") {
  std::ostringstream document;
  document << R"({"format": "veldor-problem", "version": 1, "title": ["CLAY", ""],
    "unit_system": "SI",
    "layers": [{"number": 1, "depth_to_bottom": 1, "unit_weight": 18, "curve": 1,
                "thickness_factor": 1, "saturated_unit_weight": 18)"
           << layerExtra << R"(}],
    "curves": [{"number": 1, "title": "CLAY", )"
           << soilModel << R"(}],
    "points": [{"number": 7, "x": 0, "y": 0, "start_layer": 1}],
    "areas": [{"id": "L", "shape": "rectangle", "x": 0, "y": 0, "x_length": 10000,
               "y_length": 10000, "slope": 0, "loading": )"
           << load << R"(, "elevation": 0}],
    "groundwater": true, "water_table_depth": 0})";
  return document.str();
}

}  // namespace veldor::testing
