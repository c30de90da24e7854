#pragma once

// The strips' stress (strip_stress.h) split into what depends on the plan point, worked out
// once, and what changes with the depth, written once for a depth (T = double) and for lanes
// of depths (T a GCC vector of doubles): both evaluate the same IEEE operations in the same
// order and give the same bits. The arctangent is elementary::kernels::faithfulAtan2, the
// same bits everywhere. Where the scalar function branches on the depth, every lane takes
// both sides and selects, which changes no bits.

#include <cmath>
#include <numbers>

#include "elementary/faithful_atan2.h"
#include "stress/strip_stress.h"

namespace veldor::strip_lanes {

// A uniform strip's edges seen from the point: their offsets offset +- width / 2.
struct UniformStripEdges {
  double far;
  double near;
};

inline UniformStripEdges uniformStripEdges(double offset, double width) {
  const double halfWidth = width / 2.0;
  return {offset + halfWidth, offset - halfWidth};
}

// A linear strip seen from the point, in widths: x = offset / width, x (x - 1) and the
// stress at the surface. A strip of no width carries nothing (width 0, the rest unset).
struct LinearStripPlace {
  double width;
  double x;
  double xTimesXLessOne;
  double surface;
};

inline LinearStripPlace linearStripPlace(double offset, double width) {
  if (width == 0.0) return {0.0, 0.0, 0.0, 0.0};
  const double x = offset / width;
  const double surface = x > 0.0 && x < 1.0 ? x : (x == 1.0 ? 0.5 : 0.0);
  return {width, x, x * (x - 1.0), surface};
}

// An embankment's crest and slopes seen from the point. The distance from the crest's edge
// comes first, exactly 0 at the edge, so that a point there lands on the slope's full edge.
struct EmbankmentPlace {
  UniformStripEdges crest;
  LinearStripPlace leftSlope;
  LinearStripPlace rightSlope;
};

inline EmbankmentPlace embankmentPlace(const EmbankmentSection& section, double offset) {
  const double halfCrest = section.crestWidth / 2.0;
  const double fromLeftToe = (offset + halfCrest) + section.leftToeWidth;
  const double fromRightToe = (halfCrest - offset) + section.rightToeWidth;
  return {uniformStripEdges(offset, section.crestWidth),
          linearStripPlace(fromLeftToe, section.leftToeWidth),
          linearStripPlace(fromRightToe, section.rightToeWidth)};
}

// Unnamed, like all the lane code: each kernel file gets its own copy, compiled with that
// file's instruction set.
namespace {

// value in every lane, -0 kept (adding +0 would turn it into +0).
template <class T>
__attribute__((always_inline)) inline T splat(double value) {
  return value - T{};
}

// sin(2a) / 2 = u z / (u^2 + z^2) for the angle a = atan2(u, z) from the vertical, divided
// through by the larger square so that neither square under- nor overflows; 0 at the surface.
// The lanes pick the quotient's operands, then divide once.
template <class T>
__attribute__((always_inline)) inline T halfSineOfTwiceAngle(double u, T z) {
  const T across = splat<T>(u);
  const auto steep = splat<T>(std::fabs(u)) <= z;
  const T ratio = (steep ? across : z) / (steep ? z : across);
  const T half = ratio / (1.0 + ratio * ratio);
  return z == 0.0 ? T{} : half;
}

// Uniform pressure, with a1, a2 the angles from the vertical to the near and far edges:
// [a2 - a1 + sin(2 a2) / 2 - sin(2 a1) / 2] / pi.
template <class T>
__attribute__((always_inline)) inline T uniformStrip(const UniformStripEdges& edges, T depth) {
  // At depth 0 the angles are +-pi/2, or 0 on an edge (atan2(0, -0) would be pi: hence +0),
  // and the sines vanish.
  const T z = depth == 0.0 ? T{} : depth;
  const T subtended = elementary::kernels::faithfulAtan2(splat<T>(edges.far), z) -
                      elementary::kernels::faithfulAtan2(splat<T>(edges.near), z);
  const T sines = halfSineOfTwiceAngle(edges.far, z) - halfSineOfTwiceAngle(edges.near, z);
  return (subtended + sines) / std::numbers::pi;
}

// Pressure rising from 0 to 1 across the strip. The angle the strip subtends is taken in one
// arctangent (the tangent of the difference of the edges' angles) rather than as that
// difference, whose rounding the factor x would magnify far from a narrow strip.
template <class T>
__attribute__((always_inline)) inline T linearStrip(const LinearStripPlace& place, T depth) {
  if (place.width == 0.0) return T{};
  const T z = depth / place.width;
  const T subtended = elementary::kernels::faithfulAtan2(z, z * z + place.xTimesXLessOne);
  const T value = (place.x * subtended - halfSineOfTwiceAngle(place.x - 1.0, z)) / std::numbers::pi;
  return z == 0.0 ? splat<T>(place.surface) : value;
}

template <class T>
__attribute__((always_inline)) inline T embankment(const EmbankmentPlace& place, T depth) {
  return uniformStrip(place.crest, depth) + linearStrip(place.leftSlope, depth) +
         linearStrip(place.rightSlope, depth);
}

}  // namespace
}  // namespace veldor::strip_lanes
