#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "model/unit_system.h"

namespace veldor {

// The problem as the engineer gives it, in the units of its unit system: lengths in ft or m,
// pressures in ksf or kPa, unit weights in lb/ft3 or kN/m3, pile loads in kip or kN, strains
// in percent. It holds any number of records; the classic input format and the exported
// routine bound them (model/capacities.h), nothing else does.

struct LayerInput {
  std::int32_t number = 0;  // the layer's own number, echoed and otherwise unused
  float depthToBottom = 0.0f;
  float unitWeight = 0.0f;
  std::int32_t curveIndex = 1;  // 1-based position of the layer's curve among the curves
  float thicknessFactor = 1.0f;
};

struct CurvePair {
  float strainPercent = 0.0f;
  float pressure = 0.0f;
};

// A curve is tabulated when it has two pairs or more; otherwise it is its slope: negative
// for a strain-against-pressure slope of that magnitude, else a strain-against-log-pressure
// slope, in percent per unit of pressure or per tenfold pressure.
struct CurveInput {
  std::int32_t number = 0;
  std::string title;  // at most 60 characters
  std::vector<CurvePair> pairs;
  float slopePercent = 0.0f;
};

struct PointInput {
  std::int32_t number = 0;
  float x = 0.0f;
  float y = 0.0f;
  std::int32_t startLayer = 1;
};

inline constexpr std::int32_t kRectangle = 1;
inline constexpr std::int32_t kCircle = 2;
inline constexpr std::int32_t kPile = 3;  // the shape the engine gives piles among its loads

// A loaded area: a rectangle (centre, sides along X and Y before rotation, rotation as the
// tangent of its angle to the X axis) or a circle (centre, diameter as its X length).
struct AreaInput {
  std::string id;  // at most 4 characters
  std::int32_t shape = kRectangle;
  float x = 0.0f;
  float y = 0.0f;
  float xLength = 0.0f;
  float yLength = 0.0f;
  float slope = 0.0f;
  float load = 0.0f;  // pressure
  float elevation = 0.0f;
};

struct PileInput {
  std::int32_t number = 0;  // the pile's own number, unused
  float x = 0.0f;
  float y = 0.0f;
  float xLength = 0.0f;
  float yLength = 0.0f;
  float elevation = 0.0f;
  float topDepth = 0.0f;
  float tipDepth = 0.0f;
  float load = 0.0f;  // force
};

struct Problem {
  std::array<std::string, 2> title;  // at most 68 characters each
  std::int32_t unitSystem = kUsGravitational;
  std::vector<LayerInput> layers;
  std::vector<CurveInput> curves;
  std::vector<PointInput> points;
  std::vector<AreaInput> areas;
  std::int32_t pileLoadDepthMode = 1;  // 1, 2 or 3; read only when there are piles
  std::vector<PileInput> piles;
};

inline constexpr std::size_t kTitleLength = 68;
inline constexpr std::size_t kCurveTitleLength = 60;
inline constexpr std::size_t kAreaIdLength = 4;

}  // namespace veldor
