#include "model/problem_fields.h"

#include <array>

namespace veldor {

namespace {

constexpr std::array<Field<LayerInput>, 5> kLayerFields{{
    {1, "number", &LayerInput::number},
    {2, "depth_to_bottom", &LayerInput::depthToBottom},
    {3, "unit_weight", &LayerInput::unitWeight},
    {4, "curve", &LayerInput::curveIndex},
    {5, "thickness_factor", &LayerInput::thicknessFactor},
}};

constexpr std::array<Field<CurveInput>, 3> kCurveFields{{
    {1, "number", &CurveInput::number},
    {2, "title", &CurveInput::title},
    {3, "slope_percent", &CurveInput::slopePercent},
}};

constexpr std::array<Field<PointInput>, 4> kPointFields{{
    {1, "number", &PointInput::number},
    {2, "x", &PointInput::x},
    {3, "y", &PointInput::y},
    {4, "start_layer", &PointInput::startLayer},
}};

constexpr std::array<Field<AreaInput>, 9> kAreaFields{{
    {1, "id", &AreaInput::id},
    {2, "shape", &AreaInput::shape},
    {3, "x", &AreaInput::x},
    {4, "y", &AreaInput::y},
    {5, "x_length", &AreaInput::xLength},
    {6, "y_length", &AreaInput::yLength},
    {7, "slope", &AreaInput::slope},
    {8, "loading", &AreaInput::load},
    {9, "elevation", &AreaInput::elevation},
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

constexpr std::array<Field<Problem>, 2> kProblemFields{{
    {1, "unit_system", &Problem::unitSystem},
    {2, "pile_load_depth_mode", &Problem::pileLoadDepthMode},
}};

}  // namespace

std::span<const Field<LayerInput>> layerFields() { return kLayerFields; }
std::span<const Field<CurveInput>> curveFields() { return kCurveFields; }
std::span<const Field<PointInput>> pointFields() { return kPointFields; }
std::span<const Field<AreaInput>> areaFields() { return kAreaFields; }
std::span<const Field<PileInput>> pileFields() { return kPileFields; }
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
    case ItemKind::kProblem:
      break;
  }
  return "problem";
}

}  // namespace veldor
