#include "engine/drawn_load_step.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <span>
#include <vector>

#include "footing/rigid_footings.h"
#include "settlement/drawn_load_pressure.h"
#include "stress/drawn_load_stress.h"
#include "stress/embankment_pieces.h"

namespace veldor {

namespace {

// A drawn load as the stress step takes it.
PressedLoad pressedLoadOf(const DrawnLoad& load, const Problem& soil) {
  PressedLoad pressed{DrawnShape::kOutline, load.vertices, drawnLoadPressure(load, soil),
                      load.depth};
  switch (load.kind) {
    case kStripLoad:
      pressed.shape = DrawnShape::kStrip;
      pressed.width = load.width;
      pressed.pressureRise = load.pressureRise;
      break;
    case kEmbankmentLoad:
      pressed.shape = DrawnShape::kEmbankment;
      pressed.section =
          embankmentSectionOfSlopes(load.width, load.sideSlope, load.sideSlope, load.height);
      break;
    case kPointLoad:
      pressed.shape = DrawnShape::kPoint;
      pressed.pressure = load.force;
      break;
    case kLineLoad:
      pressed.shape = DrawnShape::kLine;
      pressed.pressure = load.force;
      break;
    default:
      break;
  }
  return pressed;
}

// An area as the double-precision stress step takes it: a circle's centre, a rectangle's
// corners (kept in `corners`) on its own axes turned to its slope.
PressedLoad pressedAreaOf(const LoadedArea& area, std::array<PlanVertex, 4>& corners) {
  const PlanVertex centre{area.x, area.y};
  if (area.shape == kCircle) {
    corners[0] = centre;
    return {DrawnShape::kCircle, std::span(corners).first(1), area.load, area.elevation,
            area.xLength};
  }
  const double slope = area.slope;
  const double cosine = 1.0 / std::sqrt(1.0 + slope * slope);
  const double sine = slope * cosine;
  const double hx = 0.5 * static_cast<double>(area.xLength);
  const double hy = 0.5 * static_cast<double>(area.yLength);
  const double signs[4][2] = {{-1.0, -1.0}, {1.0, -1.0}, {1.0, 1.0}, {-1.0, 1.0}};
  for (std::size_t c = 0; c < 4; ++c) {
    const double u = signs[c][0] * hx;
    const double v = signs[c][1] * hy;
    corners[c] = {centre.x + u * cosine - v * sine, centre.y + u * sine + v * cosine};
  }
  return {DrawnShape::kRectangle, corners,      area.load, area.elevation,
          area.xLength,           area.yLength, slope};
}

// A finite embankment's graded pieces (kept in `pieces`) as the stress step takes them.
void addEmbankmentPieces(const DrawnLoad& load, double crestPressure,
                         std::vector<GradedPiece>& pieces, std::vector<PressedLoad>& loads) {
  pieces = finiteEmbankmentPieces(load.vertices[0], load.vertices[1], load.width,
                                  load.sideSlope * load.height, crestPressure);
  for (const GradedPiece& piece : pieces) {
    PressedLoad pressed{DrawnShape::kGraded, piece.vertices, piece.pressure, load.depth};
    pressed.reference = piece.reference;
    pressed.gradient = piece.gradient;
    loads.push_back(pressed);
  }
}

}  // namespace

RunStop addDrawnLoads(ProblemData& data) {
  const bool areas = data.stressMethod != kBoussinesq;
  if (data.drawnLoads.empty() && !areas && data.rigidAreas.empty()) return {};
  std::vector<PressedLoad> loads;
  std::vector<std::array<PlanVertex, 4>> corners(
      static_cast<std::size_t>(areas ? std::max(data.areaCount, 0) : 0));
  for (std::size_t i = 0; i < corners.size(); ++i) {
    const auto number = static_cast<std::int32_t>(i + 1);
    if (std::ranges::find(data.rigidAreas, number) != data.rigidAreas.end()) continue;
    loads.push_back(pressedAreaOf(data.loads[number], corners[i]));
  }
  std::vector<std::vector<GradedPiece>> pieces(data.drawnLoads.size());
  for (std::size_t i = 0; i < data.drawnLoads.size(); ++i) {
    const DrawnLoad& load = data.drawnLoads[i];
    const PressedLoad pressed = pressedLoadOf(load, *data.describedSoil);
    if (load.kind == kEmbankmentLoad && load.finite == 1)
      addEmbankmentPieces(load, pressed.pressure, pieces[i], loads);
    else
      loads.push_back(pressed);
  }
  const StressMethod method{data.stressMethod, data.westergaardPoissonRatio};
  if (!data.rigidAreas.empty()) {
    if (RunStop stop = findRigidFootings(data, loads, method)) return stop;
    const std::vector<PressedLoad> contact = contactLoads(data, method);
    loads.insert(loads.end(), contact.begin(), contact.end());
  }
  addDrawnLoadStress(data, loads, method, StressOptions{data.threads});
  return {};
}

}  // namespace veldor
