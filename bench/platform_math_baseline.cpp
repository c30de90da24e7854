#include "platform_math_baseline.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <span>

#include "model/capacities.h"
#include "report/stress_step_lines.h"
#include "stress/corner_superposition.h"
#include "stress/pile_load.h"
#include "stress/rectangle_load.h"
#include "stress/stress_loads.h"

namespace veldor::bench {

namespace {

// --- CornerInfluence and the rectangle's depth loop, with the C library's atanf ---

float influenceOfCorner(float m, float n) {
  constexpr float kPiLiteral = 3.141593f;
  constexpr float kFourPiLiteral = 12.56637f;
  const float v = 2.0f * m * n;
  if (v < 1e-7f) return 0.0f;
  const float s = 1.0f + m * m + n * n;
  const float p = m * m * (n * n);
  const float w = v * std::sqrt(s);
  float angle = std::atan(w / (s - p));
  if (angle < 0.0f) angle = angle + kPiLiteral;
  return (w * (1.0f + s) / ((p + s) * s) + angle) / kFourPiLiteral;
}

float valueOfCorner(float a, float b, float z) {
  if (z == 0.0f) return cornerValueAtLoadedLevel(a, b);
  return influenceOfCorner(a / z, b / z);
}

float influenceOfRectangle(const CornerRectangles& r, float z) {
  const float i11 = valueOfCorner(r.a1, r.b1, z);
  const float i12 = valueOfCorner(r.a1, r.b2, z);
  const float i21 = valueOfCorner(r.a2, r.b1, z);
  const float i22 = valueOfCorner(r.a2, r.b2, z);
  return combineCornerValues(r.positionCase, i11, i12, i21, i22);
}

void addRectangle(const LoadedArea& area, const RectanglePlan& plan, const SettlementPoint& point,
                  std::span<const float> depths, std::span<float> stress) {
  const CornerRectangles corners = cornerRectanglesAt(plan, point.x, point.y);
  const float loadScaled = 0.00001f * area.load;
  for (std::size_t k = 0; k < depths.size(); ++k) {
    const float z = depths[k] - area.elevation;
    if (z < 0.0f) continue;
    stress[k] += loadScaled * std::trunc(100000.0f * influenceOfRectangle(corners, z));
  }
}

// --- CircleInfluence and its quadratures, with the C library's sin and atan2 ---

constexpr int kIntervals = 12;
constexpr std::array<double, kIntervals + 1> kWeddleWeights{1, 5, 1, 6, 1, 5, 2, 5, 1, 6, 1, 5, 1};
constexpr double kWeddleFactor = static_cast<double>(0.3f);
constexpr double kPi = 3.141592653589793;
constexpr double kHalfPi = 1.5707963267948966;

using SineSquares = std::array<double, kIntervals + 1>;

SineSquares sineSquares(double step) {
  SineSquares squares;
  for (int i = 0; i <= kIntervals; ++i) {
    const double sine = std::sin(i * step);
    squares[i] = sine * sine;
  }
  return squares;
}

struct Integrals {
  double secondKind;
  double firstKind;
};

Integrals weddleRule(double step, const SineSquares& squares, double m) {
  double ordinateSum = 0.0;
  double reciprocalSum = 0.0;
  for (int i = 0; i <= kIntervals; ++i) {
    const double ordinate = std::sqrt(1.0 - m * squares[i]);
    const double reciprocal = ordinate == 0.0 ? 1.0E35 : 1.0 / ordinate;
    ordinateSum += kWeddleWeights[i] * ordinate;
    reciprocalSum += kWeddleWeights[i] * reciprocal;
  }
  const double factor = step * kWeddleFactor;
  return {factor * ordinateSum, factor * reciprocalSum};
}

float circleInfluence(float radius, float offset, float depth) {
  static const SineSquares completeSquares = sineSquares(kHalfPi / kIntervals);
  const double R = radius;
  const double r = offset;
  const double z = depth;
  if (r < 1e-6) {
    const double c = z * z / (R * R + z * z);
    return static_cast<float>(1.0 - c * std::sqrt(c));
  }
  const double d = R - r;
  const double rho1 = d != 0.0 ? std::sqrt(d * d + z * z) : z;
  if (rho1 < 1e-6) return 0.5f;
  const double far = R + r;
  const double rho2 = std::sqrt(far * far + z * z);
  const double ratio = rho1 / rho2;
  const double complementary = ratio * ratio;
  const Integrals complete = weddleRule(kHalfPi / kIntervals, completeSquares, 1.0 - complementary);
  double amplitude = kHalfPi;
  if (z != rho1) {
    const double sine = z / rho1;
    amplitude = std::atan2(sine, std::sqrt(1.0 - sine * sine));
  }
  const double step = amplitude / kIntervals;
  const Integrals incomplete = weddleRule(step, sineSquares(step), complementary);
  const double lambda = (incomplete.secondKind * complete.firstKind -
                         (complete.firstKind - complete.secondKind) * incomplete.firstKind) /
                        kPi;
  const double areaTerm = d < 0.0 ? lambda : (d > 0.0 ? 1.0 - lambda : 0.5);
  return static_cast<float>(areaTerm - z * ((z * z - R * R + r * r) / (rho2 * rho1)) *
                                           complete.secondKind / (rho1 * kPi));
}

void addCircle(const LoadedArea& area, const SettlementPoint& point, std::span<const float> depths,
               std::span<float> stress) {
  const float dx = area.x - point.x;
  const float dy = area.y - point.y;
  const float distance = std::sqrt(dx * dx + dy * dy);
  const float radius = 0.5f * area.xLength;
  const float offset = std::fabs(radius - distance) < 1e-5f ? radius : distance;
  const float loadScaled = 0.00001f * area.load;
  for (std::size_t k = 0; k < depths.size(); ++k) {
    float z = depths[k] - area.elevation;
    if (std::fabs(z) < 1e-5f) z = 0.0f;
    if (z < 0.0f) continue;
    stress[k] += loadScaled * std::trunc(100000.0f * circleInfluence(radius, offset, z));
  }
}

}  // namespace

void computeStressIncreaseWithPlatformMath(ProblemData& data, TextOutput& messageFile) {
  const std::int32_t pointCount = std::max(data.pointCount, 0);
  const std::int32_t depthPointCount = std::max(data.depthPointCount, 0);
  data.stressIncrease.resize(pointCount, depthPointCount);
  const StressLoads loads = takeStressLoads(data);
  writeStressStepLines(data, loads, messageFile);
  const std::int32_t loadCount = loads.count;
  const auto depths = std::span<const float>(data.depthPoints.fromFirst(),
                                             static_cast<std::size_t>(depthPointCount));
  for (std::int32_t i = 1; i <= loadCount; ++i) {
    const LoadedArea& load = data.loads[i];
    const PileLoad pile(load, data.pileLoadDepthMode);
    const RectanglePlan plan = planOfRectangle(load);
    for (std::int32_t p = 1; p <= pointCount; ++p) {
      const auto stress =
          std::span<float>(&data.stressIncrease[p][1], static_cast<std::size_t>(depthPointCount));
      if (load.shape == kCircle) {
        addCircle(load, data.points[p], depths, stress);
      } else if (load.shape == kPile) {
        pile.addStressBeneath(data.points[p], depths, stress);
      } else {
        addRectangle(load, plan, data.points[p], depths, stress);
      }
    }
  }
}

}  // namespace veldor::bench
