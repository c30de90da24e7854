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

constexpr std::array<Field<CurveInput>, 26> kCurveFields{{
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
    {21, "consolidation_coefficient", &CurveInput::consolidationCoefficient, kOptional},
    {22, "permeability", &CurveInput::permeability, kOptional},
    {23, "free_draining", &CurveInput::freeDraining, kOptional},
    {24, "horizontal_coefficient", &CurveInput::horizontalCoefficient, kOptional},
    {25, "secondary_compression", &CurveInput::secondaryForm, kOptional},
    {26, "secondary_index", &CurveInput::secondaryIndex, kOptional},
}};

constexpr std::array<Field<PointInput>, 4> kPointFields{{
    {1, "number", &PointInput::number},
    {2, "x", &PointInput::x},
    {3, "y", &PointInput::y},
    {4, "start_layer", &PointInput::startLayer},
}};

constexpr std::array<Field<AreaInput>, 14> kAreaFields{{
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
    {11, "applied", &AreaInput::applied, kOptional},
    {12, "construction_period", &AreaInput::constructionPeriod, kOptional},
    {13, "removed", &AreaInput::removed, kOptional},
    {14, "removal_period", &AreaInput::removalPeriod, kOptional},
}};

constexpr std::array<Field<PileInput>, 13> kPileFields{{
    {1, "number", &PileInput::number},
    {2, "x", &PileInput::x},
    {3, "y", &PileInput::y},
    {4, "x_length", &PileInput::xLength},
    {5, "y_length", &PileInput::yLength},
    {6, "elevation", &PileInput::elevation},
    {7, "top_depth", &PileInput::topDepth},
    {8, "tip_depth", &PileInput::tipDepth},
    {9, "load", &PileInput::load},
    {10, "applied", &PileInput::applied, kOptional},
    {11, "construction_period", &PileInput::constructionPeriod, kOptional},
    {12, "removed", &PileInput::removed, kOptional},
    {13, "removal_period", &PileInput::removalPeriod, kOptional},
}};

constexpr std::array<Field<DrawnLoad>, 15> kDrawnLoadFields{{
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
    {12, "applied", &DrawnLoad::applied, kOptional},
    {13, "construction_period", &DrawnLoad::constructionPeriod, kOptional},
    {14, "removed", &DrawnLoad::removed, kOptional},
    {15, "removal_period", &DrawnLoad::removalPeriod, kOptional},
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

constexpr std::array<Field<DrainInput>, 9> kDrainFields{{
    {1, "id", &DrainInput::id},
    {2, "pattern", &DrainInput::pattern},
    {3, "spacing", &DrainInput::spacing},
    {4, "diameter", &DrainInput::diameter},
    {5, "smear_ratio", &DrainInput::smearRatio, kOptional},
    {6, "permeability_ratio", &DrainInput::permeabilityRatio, kOptional},
    {7, "discharge_capacity", &DrainInput::dischargeCapacity, kOptional},
    {8, "first_layer", &DrainInput::firstLayer},
    {9, "last_layer", &DrainInput::lastLayer},
}};

// Codes 8 to 10 are the lists of times, degrees and isochrone times, set as lists.
constexpr std::array<Field<TimeRequest>, 7> kTimeFields{{
    {1, "unit", &TimeRequest::unit, kOptional},
    {2, "top_drainage", &TimeRequest::topDrainage, kOptional},
    {3, "base_drainage", &TimeRequest::baseDrainage, kOptional},
    {4, "first_time", &TimeRequest::firstTime, kOptional},
    {5, "last_time", &TimeRequest::lastTime, kOptional},
    {6, "time_count", &TimeRequest::timeCount, kOptional},
    {7, "end_of_primary_degree", &TimeRequest::endOfPrimaryDegree, kOptional},
}};

constexpr std::array<Field<PlateInput>, 8> kPlateFields{{
    {1, "id", &PlateInput::id},
    {2, "point", &PlateInput::point},
    {3, "asaoka_start_time", &PlateInput::asaokaStartTime, kOptional},
    {4, "asaoka_interval", &PlateInput::asaokaInterval, kOptional},
    {5, "hyperbolic_start_time", &PlateInput::hyperbolicStartTime, kOptional},
    {6, "fit_curve", &PlateInput::fitCurve, kOptional},
    {7, "fit_rate", &PlateInput::fitRate, kOptional},
    {8, "fit_compressibility", &PlateInput::fitCompressibility, kOptional},
}};

}  // namespace

std::span<const Field<LayerInput>> layerFields() { return kLayerFields; }
std::span<const Field<CurveInput>> curveFields() { return kCurveFields; }
std::span<const Field<PointInput>> pointFields() { return kPointFields; }
std::span<const Field<AreaInput>> areaFields() { return kAreaFields; }
std::span<const Field<PileInput>> pileFields() { return kPileFields; }
std::span<const Field<DrawnLoad>> drawnLoadFields() { return kDrawnLoadFields; }
std::span<const Field<Problem>> problemFields() { return kProblemFields; }
std::span<const Field<DrainInput>> drainFields() { return kDrainFields; }
std::span<const Field<TimeRequest>> timeFields() { return kTimeFields; }
std::span<const Field<PlateInput>> plateFields() { return kPlateFields; }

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
    case ItemKind::kDrain:
      return "drains";
    case ItemKind::kTime:
      return "time";
    case ItemKind::kPlate:
      return "plates";
    case ItemKind::kMap:
      return "map";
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
    case ItemKind::kDrain:
      return "drain";
    case ItemKind::kTime:
      return "time";
    case ItemKind::kPlate:
      return "plate";
    case ItemKind::kMap:
      return "map";
    case ItemKind::kProblem:
      break;
  }
  return "problem";
}

}  // namespace veldor
