#include "input/load_checks.h"

#include <cmath>
#include <cstddef>
#include <string>
#include <utility>

#include "model/value_text.h"
#include "veldor/veldor.h"

namespace veldor {

namespace {

// The issues of one drawn load, by its 0-based position.
class LoadChecks {
 public:
  LoadChecks(std::vector<Issue>& issues, std::size_t position)
      : issues_(issues), index_(static_cast<std::int32_t>(position + 1)) {}

  void add(std::string field, std::string value, std::string message) {
    issues_.push_back({VELDOR_STATUS_INPUT_OUT_OF_RANGE, ItemKind::kLoad, index_, std::move(field),
                       std::move(value), std::move(message)});
  }

 private:
  std::vector<Issue>& issues_;
  std::int32_t index_;
};

double cross(PlanVertex o, PlanVertex a, PlanVertex b) {
  return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// Whether q, on the line through a and b, lies within their bounding box.
bool within(PlanVertex a, PlanVertex b, PlanVertex q) {
  return std::fmin(a.x, b.x) <= q.x && q.x <= std::fmax(a.x, b.x) && std::fmin(a.y, b.y) <= q.y &&
         q.y <= std::fmax(a.y, b.y);
}

// Whether the closed segments a-b and c-d share a point.
bool segmentsMeet(PlanVertex a, PlanVertex b, PlanVertex c, PlanVertex d) {
  const double d1 = cross(c, d, a);
  const double d2 = cross(c, d, b);
  const double d3 = cross(a, b, c);
  const double d4 = cross(a, b, d);
  if (((d1 > 0.0 && d2 < 0.0) || (d1 < 0.0 && d2 > 0.0)) &&
      ((d3 > 0.0 && d4 < 0.0) || (d3 < 0.0 && d4 > 0.0)))
    return true;
  return (d1 == 0.0 && within(c, d, a)) || (d2 == 0.0 && within(c, d, b)) ||
         (d3 == 0.0 && within(a, b, c)) || (d4 == 0.0 && within(a, b, d));
}

std::string vertexText(PlanVertex vertex) {
  std::string text = "[";
  return text.append(valueText(vertex.x)).append(", ").append(valueText(vertex.y)).append("]");
}

std::string vertexField(std::size_t k) { return "vertices/" + std::to_string(k); }

// A simple polygon: three vertices or more, finite, no two in the same place, no edges that
// meet but neighbours at their shared vertex, and an area. Each outline gets one issue, its
// first fault.
void checkOutline(const DrawnLoad& load, LoadChecks& checks) {
  const auto& v = load.vertices;
  const std::size_t n = v.size();
  if (n < 3) {
    checks.add("vertices", std::to_string(n) + " vertices",
               "an outline needs three vertices or more");
    return;
  }
  for (std::size_t k = 0; k < n; ++k)
    if (!std::isfinite(v[k].x) || !std::isfinite(v[k].y)) {
      checks.add(vertexField(k), vertexText(v[k]), "is not a pair of finite numbers");
      return;
    }
  for (std::size_t i = 0; i < n; ++i)
    for (std::size_t j = i + 1; j < n; ++j)
      if (v[i].x == v[j].x && v[i].y == v[j].y) {
        checks.add(vertexField(j), vertexText(v[j]),
                   "lies where vertex " + std::to_string(i) +
                       " lies: an outline passes each place once (and is not closed by "
                       "repeating its first vertex)");
        return;
      }
  for (std::size_t i = 0; i < n; ++i) {
    const PlanVertex a = v[i];
    const PlanVertex b = v[(i + 1) % n];
    // The next edge shares b: it may only meet this one there, which it does unless it
    // folds back along it.
    const PlanVertex c = v[(i + 2) % n];
    if (cross(a, b, c) == 0.0 && (c.x - b.x) * (a.x - b.x) + (c.y - b.y) * (a.y - b.y) > 0.0) {
      checks.add(vertexField((i + 2) % n), vertexText(c),
                 "turns back along the edge before it: the outline is no simple polygon");
      return;
    }
    for (std::size_t j = i + 2; j < n; ++j) {
      if (i == 0 && j == n - 1) continue;  // neighbours across the closing vertex
      if (segmentsMeet(a, b, v[j], v[(j + 1) % n])) {
        checks.add("vertices", "edges " + std::to_string(i) + " and " + std::to_string(j),
                   "cross or touch: the outline is no simple polygon (edge k runs from vertex "
                   "k to the next)");
        return;
      }
    }
  }
  double twiceArea = 0.0;
  for (std::size_t k = 0; k < n; ++k) twiceArea += cross({0.0, 0.0}, v[k], v[(k + 1) % n]);
  if (twiceArea == 0.0) checks.add("vertices", "area 0", "the outline encloses no area");
}

// Two distinct points with finite coordinates: `what` they give.
void checkAxis(const DrawnLoad& load, LoadChecks& checks, const char* what) {
  const auto& v = load.vertices;
  if (v.size() != 2) {
    checks.add("vertices", std::to_string(v.size()) + " vertices",
               std::string(what) + " is given by two points");
    return;
  }
  for (std::size_t k = 0; k < 2; ++k)
    if (!std::isfinite(v[k].x) || !std::isfinite(v[k].y)) {
      checks.add(vertexField(k), vertexText(v[k]), "is not a pair of finite numbers");
      return;
    }
  if (v[0].x == v[1].x && v[0].y == v[1].y)
    checks.add("vertices/1", vertexText(v[1]),
               "lies where vertex 0 lies: " + std::string(what) + " needs two distinct points");
}

// One vertex with finite coordinates: a point load's position.
void checkPosition(const DrawnLoad& load, LoadChecks& checks) {
  const auto& v = load.vertices;
  if (v.size() != 1)
    checks.add("vertices", std::to_string(v.size()) + " vertices",
               "a point load stands at one vertex");
  else if (!std::isfinite(v[0].x) || !std::isfinite(v[0].y))
    checks.add("vertices/0", vertexText(v[0]), "is not a pair of finite numbers");
}

void checkValue(LoadChecks& checks, const char* field, double value, bool notNegative,
                const char* what) {
  if (!std::isfinite(value))
    checks.add(field, valueText(value), std::string("is not a finite number: ") + what);
  else if (notNegative && value < 0.0)
    checks.add(field, valueText(value), std::string("is negative: ") + what + " is 0 or more");
}

void checkDepth(const DrawnLoad& load, double profileDepth, LoadChecks& checks) {
  const bool excavation = load.kind == kExcavationLoad;
  if (!std::isfinite(load.depth)) {
    checks.add("depth", valueText(load.depth), "is not a finite number");
  } else if (excavation ? load.depth <= 0.0 : load.depth < 0.0) {
    checks.add("depth", valueText(load.depth),
               excavation ? "is not below the ground: an excavation's depth is above 0"
                          : "lies above the ground: a load's depth is 0 or more");
  } else if (load.depth > profileDepth) {
    checks.add("depth", valueText(load.depth),
               std::string(excavation ? "is deeper than the soil profile, whose bottom lies at "
                                      : "lies below the soil profile, whose bottom lies at ") +
                   valueText(profileDepth));
  }
}

void checkLoad(const DrawnLoad& load, double profileDepth, LoadChecks& checks) {
  if (load.id.size() > kLoadIdLength)
    checks.add("id", load.id,
               "is " + std::to_string(load.id.size()) + " characters long, more than the " +
                   std::to_string(kLoadIdLength) + " a load's identifier holds");
  switch (load.kind) {
    case kPolygonLoad:
      checkValue(checks, "pressure", load.pressure, false, "the pressure");
      break;
    case kFillLoad:
      checkValue(checks, "unit_weight", load.unitWeight, true, "the fill's unit weight");
      checkValue(checks, "height", load.height, true, "the fill's height");
      break;
    case kExcavationLoad:
      break;
    case kStripLoad:
      checkValue(checks, "pressure", load.pressure, false, "the pressure");
      checkValue(checks, "pressure_rise", load.pressureRise, false, "the rise in pressure");
      checkValue(checks, "width", load.width, true, "the strip's width");
      if (load.width == 0.0) checks.add("width", "0", "is zero: a strip has a width above 0");
      break;
    case kEmbankmentLoad:
      checkValue(checks, "unit_weight", load.unitWeight, true, "the fill's unit weight");
      checkValue(checks, "height", load.height, true, "the embankment's height");
      checkValue(checks, "width", load.width, true, "the crest's width");
      checkValue(checks, "side_slope", load.sideSlope, true, "the side slope");
      if (load.finite != 0 && load.finite != 1)
        checks.add("finite", valueText(load.finite),
                   "is neither 0 nor 1: whether the embankment is of finite length");
      if (load.width == 0.0 && load.sideSlope * load.height == 0.0)
        checks.add("width", "0",
                   "is zero and so is the width of the side slopes: the embankment covers no "
                   "ground");
      break;
    case kPointLoad:
    case kLineLoad:
      checkValue(checks, "force", load.force, false, "the force");
      break;
    default:
      checks.add("kind", valueText(load.kind),
                 "is not a kind of load: 1 (polygon), 2 (fill), 3 (excavation), 4 (strip), 5 "
                 "(embankment), 6 (point) or 7 (line)");
      return;
  }
  checkDepth(load, profileDepth, checks);
  switch (load.kind) {
    case kStripLoad:
    case kEmbankmentLoad:
      checkAxis(load, checks, "a strip's or an embankment's centreline");
      break;
    case kLineLoad:
      checkAxis(load, checks, "a line load");
      break;
    case kPointLoad:
      checkPosition(load, checks);
      break;
    default:
      checkOutline(load, checks);
  }
}

// Whether the problem's stress method spreads a load of this kind, and the kinds it spreads.
const char* kindsNotSpread(const DrawnLoad& load, std::int32_t method) {
  switch (method) {
    case kWestergaard:
      if (load.kind == kEmbankmentLoad || (load.kind == kStripLoad && load.pressureRise != 0.0))
        return "Westergaard's method spreads outlines, uniform strips, points and lines";
      return nullptr;
    case kTwoToOne:
      if (load.kind != kStripLoad || load.pressureRise != 0.0)
        return "the 2:1 method spreads rectangles, circles and uniform strips only";
      return nullptr;
    default:
      return nullptr;
  }
}

void checkStressMethod(const Problem& problem, std::vector<Issue>& issues) {
  const auto add = [&](const char* field, std::string value, std::string message) {
    issues.push_back({VELDOR_STATUS_INPUT_OUT_OF_RANGE, ItemKind::kProblem, 0, field,
                      std::move(value), std::move(message)});
  };
  if (problem.stressMethod < kBoussinesq || problem.stressMethod > kLastStressMethod)
    add("stress_method", valueText(problem.stressMethod),
        "is not a stress method: 0 (Boussinesq), 1 (Westergaard) or 2 (2:1)");
  const double nu = problem.westergaardPoissonRatio;
  if (problem.stressMethod == kWestergaard && !(nu >= 0.0 && nu < 0.5))
    add("westergaard_poisson_ratio", valueText(nu),
        "is out of range: Westergaard's Poisson's ratio must be from 0 up to, not including, "
        "0.5");
}

}  // namespace

std::vector<Issue> drawnLoadIssues(const Problem& problem) {
  std::vector<Issue> issues;
  checkStressMethod(problem, issues);
  double profileDepth = 0.0;
  for (const LayerInput& layer : problem.layers)
    profileDepth = std::fmax(profileDepth, static_cast<double>(layer.depthToBottom));
  for (std::size_t i = 0; i < problem.drawnLoads.size(); ++i) {
    LoadChecks checks(issues, i);
    const DrawnLoad& load = problem.drawnLoads[i];
    checkLoad(load, profileDepth, checks);
    if (const char* spread = kindsNotSpread(load, problem.stressMethod))
      checks.add("kind", valueText(load.kind),
                 std::string("is not spread by the problem's ") + "stress method: " + spread);
  }
  return issues;
}

std::vector<Issue> rigidAreaIssues(const Problem& problem) {
  std::vector<Issue> issues;
  std::int32_t rigidCount = 0;
  for (std::size_t i = 0; i < problem.areas.size(); ++i) {
    const AreaInput& area = problem.areas[i];
    const auto add = [&](std::string message) {
      issues.push_back({VELDOR_STATUS_INPUT_OUT_OF_RANGE, ItemKind::kArea,
                        static_cast<std::int32_t>(i + 1), "rigid", valueText(area.rigid),
                        std::move(message)});
    };
    if (area.rigid != 0 && area.rigid != 1)
      add("is neither 0 nor 1: whether the area is a rigid footing");
    else if (area.rigid == 1 && area.shape == kCircle && problem.stressMethod == kTwoToOne)
      add("makes a circle rigid: the 2:1 spread takes no rigid circle, only rigid rectangles");
    else if (area.rigid == 1 && ++rigidCount == kMostRigidAreas + 1)
      add("makes a rigid footing beyond the " + valueText(kMostRigidAreas) +
          " a problem takes, which are solved together");
  }
  return issues;
}

}  // namespace veldor
