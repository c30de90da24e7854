#pragma once

#include <array>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "distortion/requested_checks.h"
#include "model/issue.h"
#include "model/problem.h"
#include "model/rigid_footing.h"
#include "model/run_observer.h"
#include "model/time_data.h"
#include "model/time_results.h"

namespace veldor::html {

// Everything the report page shows, in plain values: the problem as read, the results of
// its own run and the settlement field of the grid runs. Lengths are in the run's length
// unit, pressures in its pressure unit, settlements in its settlement unit.

struct UnitNames {
  std::string length;      // "ft" or "m"
  std::string pressure;    // "ksf" or "kPa"
  std::string force;       // "kips" or "kN"
  std::string settlement;  // "in" or "mm"
};

enum class AreaShape { kRectangle, kCircle };

struct LoadedAreaView {
  std::string id;
  AreaShape shape = AreaShape::kRectangle;
  float x = 0, y = 0;
  float xLength = 0;  // the diameter of a circle
  float yLength = 0;
  float slope = 0;  // tangent of a rectangle's angle to the X axis
  float load = 0;   // a pressure
  float elevation = 0;
  bool rigid = false;  // a rigid footing: its contact pressures are in PageData::rigidFootings
};

struct PileGroupView {
  int index = 0;  // 1-based, in input order
  float x = 0, y = 0;
  float xLength = 0, yLength = 0;  // the footprint from which the load spreads
  float load = 0;                  // a force
  float elevation = 0, topDepth = 0, tipDepth = 0;
};

// A load drawn in plan as the problem gives it (its vertices in the length unit, its values
// in the problem's units), with the pressure it puts on its plane: the same the analysis uses.
struct DrawnLoadView {
  DrawnLoad load;
  double planePressure = 0;
};

// A soil layer at the depths the input gives it, and where the analysis uses its soil: from
// the top of its first sublayer to the bottom of its last. The sublayers are stacked from the
// ground surface, so a layer whose thickness is not a whole number of sublayers moves every
// deeper layer up; one that yields no sublayer is used nowhere.
struct SoilLayerView {
  int number = 0;  // 1-based position
  float top = 0, bottom = 0;
  bool analysed = false;  // it yields at least one sublayer
  float analysedTop = 0, analysedBottom = 0;
  int curveIndex = 0;
  std::string curveTitle;
};

struct SublayerView {
  float top = 0, bottom = 0;
  float overburden = 0;
  int curveIndex = 0;
  int layer = 0;  // the soil layer it was cut from
};

// One sublayer beneath a point in a soil described by models, at its centre: the vertical
// stresses in place, the preconsolidation pressure (the effective stress for a model without
// one) and the effective stress after loading.
struct SublayerStressView {
  double depth = 0, thickness = 0;
  double totalStress = 0;
  double porePressure = 0;
  double effectiveStress = 0;
  double preconsolidation = 0;
  double finalEffectiveStress = 0;
};

// One settlement point with its results: per sublayer (same order as PageData::sublayers)
// the average stress increase and the settlement, and the sublayers whose final pressure
// fell outside their curve; for a soil described by models, the stresses of the sublayers
// from its first down.
struct PointView {
  int number = 0;
  float x = 0, y = 0;
  float total = 0;
  std::vector<float> averageStressIncrease;
  std::vector<float> settlement;
  std::vector<int> outOfRangeSublayers;               // 0-based sublayer indices
  int startSublayer = 1;                              // the first sublayer of its sum
  std::vector<SublayerStressView> stressStates = {};  // empty for a soil of curves alone
};

// A warning of the run: a final pressure beyond one end of its curve, or the soil in place
// (a given preconsolidation pressure below the effective stress, no effective stress).
struct RangeWarningView {
  int pointNumber = 0;
  int sublayer = 0;  // 1-based
  int curveIndex = 0;
  float finalPressure = 0;  // the effective stress in place for the soil kinds
  float curveLimit = 0;     // the smallest or largest pressure of the curve; the given s'p
  WarningKind kind = WarningKind::kBelowRange;

  bool ofRange() const {
    return kind == WarningKind::kBelowRange || kind == WarningKind::kAboveRange;
  }
};

// A value the engine accepts but that probably gives a meaningless result (a check of the
// data), in the words of the library's findings.
struct FindingView {
  std::string item;     // "layer 2"
  std::string field;    // "DEPTH TO BOTTOM"; empty when no single field applies
  std::string value;    // the value found, with its unit
  std::string message;  // what the value does to the results
};

// Total settlement on a regular grid: value[j * nx + i] at (x0 + i dx, y0 + j dy).
struct GridField {
  float x0 = 0, y0 = 0, dx = 0, dy = 0;
  int nx = 0, ny = 0;
  std::vector<float> value;

  bool empty() const { return nx < 2 || ny < 2; }
  float at(int i, int j) const { return value[static_cast<std::size_t>(j) * nx + i]; }
};

// Total settlement at settlement points that all start at one sublayer, linear on the
// Delaunay triangles between them: the contours when no affordable grid resolves the
// smallest load.
struct PointField {
  std::vector<float> x, y, value;
  std::vector<std::array<int, 3>> triangles;
  int startSublayer = 1;

  bool empty() const { return triangles.empty(); }
};

// The answer of a problem that asks for time: its results (one entry per settlement point, in
// the order of PageData::points), the unit of time ("day" or "year"), the degrees of
// consolidation asked (fractions), the isochrones' times and the depths (length unit) at which
// each isochrone gives the excess pore pressure (pressure unit); the settlement plates as
// given, in the order of TimeResults::plates.
struct TimeView {
  std::string unit;
  TimeResults results;
  std::vector<double> degrees;
  std::vector<double> isochroneTimes;
  std::vector<double> depths;
  std::vector<PlateInput> plates;
};

// A settlement map as the page draws it: its points' plan positions row-major (i fastest) and
// their total settlements in the settlement unit, non-finite where a point has none. A grid
// gives its geometry (the node (i, j) at the origin plus i spacingX along the grid's X axis and
// j spacingY along its Y axis, both turned by rotation degrees counter-clockwise); a list of
// points has counts 0 and is drawn on the Delaunay triangles of its points.
struct MapSectionView {
  std::string id;
  double fromX = 0, fromY = 0, toX = 0, toY = 0;
};

// A pair of map points and the angular distortion between them (a slope), above the limit
// of angular distortion or not (not without one).
struct MapPairView {
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0, value = 0;
  bool overLimit = false;
};

// A grid's neighbouring pairs against the problem's limit of angular distortion: the limit
// (a slope) and the published criterion it comes from ("" for a value set), the pairs
// compared and those above the limit along x, along y and on the diagonals, and the largest
// angular distortion over the limit.
struct MapJudgementView {
  double limit = 0;
  std::string criterion;
  std::size_t pairs[3] = {}, overLimit[3] = {};
  double worstRatio = 0;
};

struct MapView {
  int countX = 0, countY = 0;
  double originX = 0, originY = 0, spacingX = 0, spacingY = 0, rotation = 0;
  std::vector<float> x, y;
  std::vector<double> settlement;
  std::vector<MapSectionView> sections;
  std::vector<MapPairView> worst;             // the worst angular distortions, worst first
  std::optional<MapJudgementView> judgement;  // none without a limit or for a list

  bool grid() const { return countX > 0 && countY > 0; }
};

struct PageData {
  std::string sourceName;  // the input data file, as named on the command line
  std::string title1, title2;
  UnitNames units;
  std::vector<LoadedAreaView> areas;
  std::vector<PileGroupView> piles;
  std::vector<DrawnLoadView> drawnLoads;
  // The rigid areas once analysed, in input order: each names its area (areas[area - 1]), its
  // cells' outlines in the length unit and pressures in the pressure unit, its settlement at
  // the centre in the settlement unit and its tilts (dimensionless slopes).
  std::vector<RigidFooting> rigidFootings;
  std::vector<SoilLayerView> layers;
  std::vector<SublayerView> sublayers;
  std::vector<PointView> points;
  std::vector<RangeWarningView> warnings;
  std::vector<FindingView> findings;
  GridField grid;                // the contoured field: the grid runs' nodes,
  PointField pointField;         // or the problem's own points; both empty without contours
  std::optional<TimeView> time;  // none for a problem that asks for no time
  std::optional<MapView> map;    // none for a problem without a settlement map
  // The distortion checks worked, or the issue that stopped them; none for a problem without
  // checks.
  std::optional<std::variant<distortion::DistortionResults, Issue>> distortion;
};

}  // namespace veldor::html
