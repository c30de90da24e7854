#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "model/distortion_request.h"
#include "model/map_request.h"
#include "model/plan_vertex.h"
#include "model/time_data.h"
#include "model/unit_system.h"

namespace veldor {

// The problem as the engineer gives it, in the units of its unit system: lengths in ft or m,
// pressures in ksf or kPa, unit weights in lb/ft3 or kN/m3, pile loads in kip or kN, strains
// in percent. It holds any number of records; the classic input format and the exported
// routine bound them (model/capacities.h), nothing else does.

struct LayerInput {
  std::int32_t number = 0;  // the layer's own number, echoed and otherwise unused
  float depthToBottom = 0.0f;
  float unitWeight = 0.0f;      // moist: the weight above the water table
  std::int32_t curveIndex = 1;  // 1-based position of the layer's curve among the curves
  float thicknessFactor = 1.0f;
  // Groundwater (a problem with groundwater; see Problem::groundwater).
  double saturatedUnitWeight = 0.0;      // below the water table; 0 takes the moist unit weight
  std::int32_t ownPiezometricLevel = 0;  // 1: the layer's pore pressure follows its own level
  double piezometricDepth = 0.0;         // that level's depth below the ground; negative above it
};

// When a load acts (the areas, piles and drawn loads each hold these four values): applied
// at `applied`, rising linearly to full over `constructionPeriod`; removed from `removed`
// (0: never) over `removalPeriod`. In the problem's unit of time.
struct LoadTiming {
  double applied = 0.0;
  double constructionPeriod = 0.0;
  double removed = 0.0;
  double removalPeriod = 0.0;

  friend bool operator==(const LoadTiming&, const LoadTiming&) = default;
};

template <typename Load>
LoadTiming timingOf(const Load& load) {
  return {load.applied, load.constructionPeriod, load.removed, load.removalPeriod};
}

struct CurvePair {
  float strainPercent = 0.0f;
  float pressure = 0.0f;
};

// A curve is tabulated when it has two pairs or more; otherwise it is its slope: negative
// for a strain-against-pressure slope of that magnitude, else a strain-against-log-pressure
// slope, in percent per unit of pressure or per tenfold pressure.
// How a soil's compressibility is given (CurveInput::model). Pressures are in ksf or kPa.
inline constexpr std::int32_t kCurveModel = 0;             // pairs or a slope, as above
inline constexpr std::int32_t kCompressionIndices = 1;     // Cc, Cr and e0
inline constexpr std::int32_t kCompressionRatios = 2;      // CR = Cc/(1+e0), RR = Cr/(1+e0)
inline constexpr std::int32_t kConstrainedModulus = 3;     // M
inline constexpr std::int32_t kVolumeCompressibility = 4;  // mv = 1/M, per unit of pressure
inline constexpr std::int32_t kModulusNumber = 5;          // M = m pr (s'/pr)^(1-a)
inline constexpr std::int32_t kElasticModulus = 6;         // M from E and Poisson's ratio
inline constexpr std::int32_t kLastSoilModel = kElasticModulus;

// How the preconsolidation pressure of an index or ratio model is given.
inline constexpr std::int32_t kNormallyConsolidated = 0;      // s'p = s'v0
inline constexpr std::int32_t kPreconsolidationPressure = 1;  // s'p itself
inline constexpr std::int32_t kOverconsolidationRatio = 2;    // s'p = OCR s'v0
inline constexpr std::int32_t kPreoverburdenPressure = 3;     // s'p = s'v0 + POP
inline constexpr std::int32_t kLastPreconsolidationForm = kPreoverburdenPressure;

struct CurveInput {
  std::int32_t number = 0;
  std::string title;  // at most 60 characters
  std::vector<CurvePair> pairs;
  float slopePercent = 0.0f;
  // The soil models beside the curve; each reads only its own values.
  std::int32_t model = kCurveModel;
  double compressionIndex = 0.0;    // Cc
  double recompressionIndex = 0.0;  // Cr, also for swelling on unloading
  double voidRatio = 0.0;           // e0, in place
  double compressionRatio = 0.0;    // CR
  double recompressionRatio = 0.0;  // RR
  std::int32_t preconsolidationForm = kNormallyConsolidated;
  double preconsolidationPressure = 0.0;  // s'p
  double overconsolidationRatio = 1.0;    // OCR
  double preoverburdenPressure = 0.0;     // POP
  double constrainedModulus = 0.0;        // M
  double volumeCompressibility = 0.0;     // mv
  double modulusNumber = 0.0;             // m
  double stressExponent = 0.0;            // a, from 0 (clay-like) to 1 (a constant modulus)
  double referencePressure = 0.0;         // pr; 0 takes 100 kPa or 2.0885 ksf
  double elasticModulus = 0.0;            // E
  double poissonRatio = 0.0;              // from 0 to below 0.5
  // Consolidation in time: c_v (length^2 per unit of time), or, when it is 0, the vertical
  // permeability (length per unit of time) with the compressibility the model gives; a
  // free-draining soil (sand, gravel) settles as it is loaded and drains its neighbours.
  // c_h for drains (0 takes c_v); secondary compression after the end of primary.
  double consolidationCoefficient = 0.0;
  double permeability = 0.0;
  std::int32_t freeDraining = 0;
  double horizontalCoefficient = 0.0;
  std::int32_t secondaryForm = kNoSecondary;
  double secondaryIndex = 0.0;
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
// tangent of its angle to the X axis) or a circle (centre, diameter as its X length). A rigid
// area is a stiff footing: it settles as a plane, its contact pressure redistributed so that
// the pressures carry its load (pressure times area) through its centre.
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
  std::int32_t rigid = 0;  // 1: a rigid footing; 0: flexible
  double applied = 0.0;
  double constructionPeriod = 0.0;
  double removed = 0.0;
  double removalPeriod = 0.0;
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
  double applied = 0.0;
  double constructionPeriod = 0.0;
  double removed = 0.0;
  double removalPeriod = 0.0;
};

// The loads drawn in plan beside the areas and piles, computed in double precision.
inline constexpr std::int32_t kPolygonLoad = 1;     // a uniform pressure over an outline
inline constexpr std::int32_t kFillLoad = 2;        // unit weight x height over an outline
inline constexpr std::int32_t kExcavationLoad = 3;  // the soil above its depth removed
inline constexpr std::int32_t kStripLoad = 4;       // an infinitely long strip
inline constexpr std::int32_t kEmbankmentLoad = 5;  // a fill of trapezoidal cross-section
inline constexpr std::int32_t kPointLoad = 6;       // a force at a point
inline constexpr std::int32_t kLineLoad = 7;        // a force per length along a segment
inline constexpr std::int32_t kLastLoadKind = kLineLoad;

// How the areas' and drawn loads' pressures spread into the ground (Problem::stressMethod);
// the piles keep their own spread.
inline constexpr std::int32_t kBoussinesq = 0;   // an elastic half-space
inline constexpr std::int32_t kWestergaard = 1;  // held against lateral strain by thin layers
inline constexpr std::int32_t kTwoToOne = 2;     // spread 2 vertical to 1 horizontal
inline constexpr std::int32_t kLastStressMethod = kTwoToOne;

// A drawn load and its plane's depth below the ground surface. Each kind reads its own values:
// - polygon, fill, excavation: an outline (a simple polygon, either winding, not closed by a
//   repeated first vertex). A polygon presses its pressure, a fill its unit weight times its
//   height; an excavation removes the total overburden down to its depth.
// - strip: two vertices on its centreline, its width, the pressure on its left edge (seen
//   from the first vertex toward the second) and the rise of the pressure from that edge to
//   the right one (0 for a uniform strip). Plane strain: infinitely long both ways.
// - embankment: two vertices on its crest's centreline, the crest's width, the side slopes
//   (horizontal per vertical), the fill's unit weight and height. Plane strain, or, when
//   finite, a crest between the two vertices with slopes at its ends too.
// - point: one vertex and its force; line: two vertices, the ends of a straight segment, and
//   its force per unit length.
struct DrawnLoad {
  std::string id;  // at most 16 characters
  std::int32_t kind = kPolygonLoad;
  std::vector<PlanVertex> vertices;
  double pressure = 0.0;
  double unitWeight = 0.0;
  double height = 0.0;
  double depth = 0.0;
  double width = 0.0;
  double pressureRise = 0.0;
  double sideSlope = 0.0;
  double force = 0.0;       // kip or kN; per ft or m along a line
  std::int32_t finite = 0;  // 1: an embankment of finite length
  double applied = 0.0;
  double constructionPeriod = 0.0;
  double removed = 0.0;
  double removalPeriod = 0.0;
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
  // Groundwater: 1 puts a water table at waterTableDepth below the ground surface, with
  // hydrostatic pore pressure beneath it in every layer that has no level of its own.
  std::int32_t groundwater = 0;
  double waterTableDepth = 0.0;
  double waterUnitWeight = 0.0;  // 0 takes 62.4 lb/ft3 or 9.81 kN/m3
  std::vector<DrawnLoad> drawnLoads;
  std::int32_t stressMethod = kBoussinesq;
  double westergaardPoissonRatio = 0.0;  // from 0 up to, not including, 0.5
  TimeRequest time;
  std::vector<DrainInput> drains;
  std::vector<PlateInput> plates;
  DistortionRequest distortion;
  // Final settlements over a map of plan points, computed as the problem's own points are.
  std::optional<MapRequest> map;
};

inline constexpr std::size_t kTitleLength = 68;
inline constexpr std::size_t kCurveTitleLength = 60;
inline constexpr std::size_t kAreaIdLength = 4;
inline constexpr std::size_t kLoadIdLength = 16;
inline constexpr std::size_t kDrainIdLength = 16;
inline constexpr std::size_t kPlateIdLength = 16;
// The rigid footings of a problem are solved together, their cells sharing one system.
inline constexpr std::int32_t kMostRigidAreas = 24;

}  // namespace veldor
