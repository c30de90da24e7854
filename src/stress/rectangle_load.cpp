#include "stress/rectangle_load.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "model/rectangle_corners.h"
#include "stress/corner_superposition.h"
#include "stress/influence_factors.h"

namespace veldor {

namespace {

// Absolute tolerance (length unit) of the position tests.
constexpr float kPositionTolerance = 0.05f;
// Beyond this distance a float's spacing (1/128 and more) is no longer small beside the
// tolerance, and the sums of the position tests can round either way: the position case
// then comes from the point's coordinates on the rectangle's axes instead.
constexpr float kLongestTestedDistance = 65536.0f;

float truncatedTo3Decimals(float length) { return std::trunc(1000.0f * length) / 1000.0f; }

float distance(PlanPoint from, PlanPoint to) {
  const float dx = to.x - from.x;
  const float dy = to.y - from.y;
  return std::sqrt(dx * dx + dy * dy);
}

bool withinTolerance(float value) { return std::fabs(value) <= kPositionTolerance; }

// The six position tests: whether the point lies between the sides c1c4 and c2c3 (x) or
// c1c2 and c3c4 (y), or beyond one of them, each within the position tolerance.
struct PositionTests {
  bool xWithin;
  bool yWithin;
  bool beyondPlusX;
  bool beyondMinusX;
  bool beyondPlusY;
  bool beyondMinusY;
};

std::int32_t positionCaseOf(const PositionTests& t) {
  if (t.xWithin && t.yWithin) return 9;
  if (t.beyondPlusY) return t.beyondPlusX ? 3 : (t.xWithin ? 2 : 4);
  if (t.beyondMinusY) return t.beyondPlusX ? 6 : (t.beyondMinusX ? 7 : 5);
  return t.beyondMinusX ? 8 : 1;
}

// The tests on the distances to the sides, as the classical arithmetic forms them.
PositionTests testsOfDistances(const CornerRectangles& r) {
  return {withinTolerance(r.a1 + (r.a2 - r.sideA)), withinTolerance(r.b2 - (r.sideB - r.b1)),
          withinTolerance((r.sideA + r.a2) - r.a1), withinTolerance(r.a1 - (r.a2 - r.sideA)),
          withinTolerance((r.sideB - r.b1) + r.b2), withinTolerance((r.sideB + r.b1) - r.b2)};
}

// The same tests on the point's coordinates (u, v) on the rectangle's own axes, in double
// precision. Each sum that a test on the distances compares with the tolerance is twice the
// point's distance from a side, so the tolerance on a coordinate is half of it.
PositionTests testsOnAxes(const RectanglePlan& plan, float pointX, float pointY) {
  const double alongX = static_cast<double>(plan.c2.x) - plan.c1.x;
  const double alongY = static_cast<double>(plan.c2.y) - plan.c1.y;
  const double acrossX = static_cast<double>(plan.c4.x) - plan.c1.x;
  const double acrossY = static_cast<double>(plan.c4.y) - plan.c1.y;
  const double sideA = std::sqrt(alongX * alongX + alongY * alongY);
  const double sideB = std::sqrt(acrossX * acrossX + acrossY * acrossY);
  const double dx = pointX - 0.5 * (static_cast<double>(plan.c1.x) + plan.c3.x);
  const double dy = pointY - 0.5 * (static_cast<double>(plan.c1.y) + plan.c3.y);
  const double u = (dx * alongX + dy * alongY) / sideA;
  const double v = (dx * acrossX + dy * acrossY) / sideB;
  const double tolerance = 0.5 * static_cast<double>(kPositionTolerance);
  const double hx = 0.5 * sideA;
  const double hy = 0.5 * sideB;
  return {std::fabs(u) <= hx + tolerance,
          std::fabs(v) <= hy + tolerance,
          u >= hx - tolerance,
          u <= tolerance - hx,
          v >= hy - tolerance,
          v <= tolerance - hy};
}

float cornerValue(float a, float b, float z) {
  if (z == 0.0f) return cornerValueAtLoadedLevel(a, b);
  return CornerInfluence(a / z, b / z);
}

}  // namespace

RectanglePlan planOfRectangle(const LoadedArea& area) {
  const auto c =
      rectangleCornersOf<PlanPoint>(area.x, area.y, area.xLength, area.yLength, area.slope);
  return {area.slope, c[0], c[1], c[2], c[3]};
}

CornerRectangles cornerRectanglesAt(const RectanglePlan& plan, float pointX, float pointY) {
  const PlanPoint& c1 = plan.c1;
  const PlanPoint& c2 = plan.c2;
  const PlanPoint& c3 = plan.c3;
  const PlanPoint& c4 = plan.c4;
  CornerRectangles r{};
  if (plan.slope == 0.0f) {
    r.a1 = std::fabs(c1.x - pointX);
    r.a2 = std::fabs(c2.x - pointX);
    r.b1 = std::fabs(pointY - c2.y);
    r.b2 = std::fabs(c3.y - pointY);
    r.sideA = std::fabs(c2.x - c1.x);
    r.sideB = std::fabs(c1.y - c4.y);
  } else {
    // Feet of the perpendiculars from the point: f1 on the line c1c2 (slope t), f2 on the
    // line c2c3 (slope p = -1/t).
    const float t = plan.slope;
    const float p = -1.0f / t;
    const float interceptC1 = c1.y - t * c1.x;
    const float interceptP = pointY - p * pointX;
    const float f1x = (interceptP - interceptC1) / (t - p);
    const PlanPoint f1{f1x, t * f1x + interceptC1};
    const float interceptQ = pointY - t * pointX;
    const float interceptC2 = c2.y - p * c2.x;
    const float f2x = (interceptC2 - interceptQ) / (t - p);
    const PlanPoint f2{f2x, p * f2x + interceptC2};
    r.a1 = distance(c1, f1);
    r.a2 = distance(c2, f1);
    r.b1 = distance(c2, f2);
    r.b2 = distance(c3, f2);
    r.sideA = distance(c1, c2);
    r.sideB = distance(c1, c4);
  }
  r.a1 = truncatedTo3Decimals(r.a1);
  r.a2 = truncatedTo3Decimals(r.a2);
  r.b1 = truncatedTo3Decimals(r.b1);
  r.b2 = truncatedTo3Decimals(r.b2);
  r.sideA = truncatedTo3Decimals(r.sideA);
  r.sideB = truncatedTo3Decimals(r.sideB);
  const bool distancesHold =
      std::max({r.a1, r.a2, r.b1, r.b2, r.sideA, r.sideB}) < kLongestTestedDistance;
  r.positionCase =
      positionCaseOf(distancesHold ? testsOfDistances(r) : testsOnAxes(plan, pointX, pointY));
  return r;
}

float rectangleInfluence(const CornerRectangles& r, float z) {
  const float i11 = cornerValue(r.a1, r.b1, z);
  const float i12 = cornerValue(r.a1, r.b2, z);
  const float i21 = cornerValue(r.a2, r.b1, z);
  const float i22 = cornerValue(r.a2, r.b2, z);
  return combineCornerValues(r.positionCase, i11, i12, i21, i22);
}

RectangleLoad::RectangleLoad(const LoadedArea& area)
    : plan_(planOfRectangle(area)), loadScaled_(0.00001f * area.load), elevation_(area.elevation) {}

void RectangleLoad::addStressBeneath(const SettlementPoint& point,
                                     std::span<const float> depthPoints,
                                     std::span<float> stressIncrease) const {
  const CornerRectangles corners = cornerRectanglesAt(plan_, point.x, point.y);
  const float elevation = elevation_;
  const float loadScaled = loadScaled_;
  for (std::size_t k = 0; k < depthPoints.size(); ++k) {
    const float z = depthPoints[k] - elevation;
    if (z < 0.0f) continue;
    stressIncrease[k] += loadScaled * std::trunc(100000.0f * rectangleInfluence(corners, z));
  }
}

}  // namespace veldor
