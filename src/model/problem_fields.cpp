#include "model/problem_fields.h"

#include <array>

namespace veldor {

namespace {

constexpr bool kOptional = true;

constexpr std::array<Field<LayerInput>, 8> kLayerFields{{
    {1, "number", &LayerInput::number},
    {2, "depth_to_bottom", &LayerInput::depthToBottom},
    {3, "unit_weight", &LayerInput::unitWeight},
    {4, "curve", &LayerInput::curveIndex},
    {5, "thickness_factor", &LayerInput::thicknessFactor},
    {6, "saturated_unit_weight", &LayerInput::saturatedUnitWeight, kOptional},
    {7, "own_piezometric_level", &LayerInput::ownPiezometricLevel, kOptional},
    {8, "piezometric_depth", &LayerInput::piezometricDepth, kOptional},
}};

constexpr std::array<Field<CurveInput>, 20> kCurveFields{{
    {1, "number", &CurveInput::number},
    {2, "title", &CurveInput::title},
    {3, "slope_percent", &CurveInput::slopePercent},
    {4, "model", &CurveInput::model, kOptional},
    {5, "compression_index", &CurveInput::compressionIndex, kOptional},
    {6, "recompression_index", &CurveInput::recompressionIndex, kOptional},
    {7, "void_ratio", &CurveInput::voidRatio, kOptional},
    {8, "compression_ratio", &CurveInput::compressionRatio, kOptional},
    {9, "recompression_ratio", &CurveInput::recompressionRatio, kOptional},
    {10, "preconsolidation", &CurveInput::preconsolidationForm, kOptional},
    {11, "preconsolidation_pressure", &CurveInput::preconsolidationPressure, kOptional},
    {12, "overconsolidation_ratio", &CurveInput::overconsolidationRatio, kOptional},
    {13, "preoverburden_pressure", &CurveInput::preoverburdenPressure, kOptional},
    {14, "constrained_modulus", &CurveInput::constrainedModulus, kOptional},
    {15, "volume_compressibility", &CurveInput::volumeCompressibility, kOptional},
    {16, "modulus_number", &CurveInput::modulusNumber, kOptional},
    {17, "stress_exponent", &CurveInput::stressExponent, kOptional},
    {18, "reference_pressure", &CurveInput::referencePressure, kOptional},
    {19, "elastic_modulus", &CurveInput::elasticModulus, kOptional},
    {20, "poisson_ratio", &CurveInput::poissonRatio, kOptional},
}};

constexpr std::array<Field<PointInput>, 4> kPointFields{{
    {1, "number", &PointInput::number},
    {2, "x", &PointInput::x},
    {3, "y", &PointInput::y},
    {4, "start_layer", &PointInput::startLayer},
}};

constexpr std::array<Field<AreaInput>, 10> kAreaFields{{
    {1, "id", &AreaInput::id},
    {2, "shape", &AreaInput::shape},
    {3, "x", &AreaInput::x},
    {4, "y", &AreaInput::y},
    {5, "x_length", &AreaInput::xLength},
    {6, "y_length", &AreaInput::yLength},
    {7, "slope", &AreaInput::slope},
    {8, "loading", &AreaInput::load},
    {9, "elevation", &AreaInput::elevation},
    {10, "rigid", &AreaInput::rigid, kOptional},
}};

constexpr std::array<Field<PileInput>, 9> kPileFields{{
    {1, "number", &PileInput::number},
    {2, "x", &PileInput::x},
    {3, "y", &PileInput::y},
    {4, "x_length", &PileInput::xLength},
    {5, "y_length", &PileInput::yLength},
    {6, "elevation", &PileInput::elevation},
    {7, "top_depth", &PileInput::topDepth},
    {8, "tip_depth", &PileInput::tipDepth},
    {9, "load", &PileInput::load},
}};

constexpr std::array<Field<DrawnLoad>, 11> kDrawnLoadFields{{
    {1, "id", &DrawnLoad::id},
    {2, "kind", &DrawnLoad::kind},
    {3, "pressure", &DrawnLoad::pressure, kOptional},
    {4, "unit_weight", &DrawnLoad::unitWeight, kOptional},
    {5, "height", &DrawnLoad::height, kOptional},
    {6, "depth", &DrawnLoad::depth, kOptional},
    {7, "width", &DrawnLoad::width, kOptional},
    {8, "pressure_rise", &DrawnLoad::pressureRise, kOptional},
    {9, "side_slope", &DrawnLoad::sideSlope, kOptional},
    {10, "force", &DrawnLoad::force, kOptional},
    {11, "finite", &DrawnLoad::finite, kOptional},
}};

// Codes 3 and 4 are the two title lines, which the library interface sets as texts.
constexpr std::array<Field<Problem>, 7> kProblemFields{{
    {1, "unit_system", &Problem::unitSystem},
    {2, "pile_load_depth_mode", &Problem::pileLoadDepthMode},
    {5, "groundwater", &Problem::groundwater, kOptional},
    {6, "water_table_depth", &Problem::waterTableDepth, kOptional},
    {7, "water_unit_weight", &Problem::waterUnitWeight, kOptional},
    {8, "stress_method", &Problem::stressMethod, kOptional},
    {9, "westergaard_poisson_ratio", &Problem::westergaardPoissonRatio, kOptional},
}};

}  // namespace

std::span<const Field<LayerInput>> layerFields() { return kLayerFields; }
std::span<const Field<CurveInput>> curveFields() { return kCurveFields; }
std::span<const Field<PointInput>> pointFields() { return kPointFields; }
std::span<const Field<AreaInput>> areaFields() { return kAreaFields; }
std::span<const Field<PileInput>> pileFields() { return kPileFields; }
std::span<const Field<DrawnLoad>> drawnLoadFields() { return kDrawnLoadFields; }
std::span<const Field<Problem>> problemFields() { return kProblemFields; }

std::string_view listKey(ItemKind kind) {
  switch (kind) {
    case ItemKind::kLayer:
      return "layers";
    case ItemKind::kCurve:
      return "curves";
    case ItemKind::kPoint:
      return "points";
    case ItemKind::kArea:
      return "areas";
    case ItemKind::kPile:
      return "piles";
    case ItemKind::kLoad:
      return "loads";
    case ItemKind::kProblem:
      break;
  }
  return "";
}

std::string_view itemName(ItemKind kind) {
  switch (kind) {
    case ItemKind::kLayer:
      return "layer";
    case ItemKind::kCurve:
      return "curve";
    case ItemKind::kPoint:
      return "point";
    case ItemKind::kArea:
      return "area";
    case ItemKind::kPile:
      return "pile";
    case ItemKind::kLoad:
      return "load";
    case ItemKind::kProblem:
      break;
  }
  return "problem";
}

}  // namespace veldor
