#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "model/issue.h"

// The settlement of points in plan, settlement counted positive downwards, coordinates and
// settlements in one unit of length (millimetres for both, say), so that a difference of
// settlements over a distance is a pure number.
namespace veldor::distortion {

struct SettledPoint {
  double x;
  double y;
  double settlement;
};

// The slopes of a plane of settlement s = a + alongX x + alongY y: the settlement it adds per
// unit of length along x and along y.
struct PlaneTilt {
  double alongX;
  double alongY;

  // The settlement the plane adds from one point to another, (dx, dy) apart.
  double change(double dx, double dy) const { return alongX * dx + alongY * dy; }
};

// The status of every fault in what the distortion checks are given: input out of range. Each
// is an issue of the problem, its field naming the value, e.g. "points/3/x" (points numbered
// from 1), "limit" or "dx".
inline constexpr std::int32_t kOutOfRange = 15;

Issue distortionIssue(std::string field, std::string value, std::string message);

// "points/3/settlement" for the point at 0-based position 2; "points/3" without a part.
std::string pointField(std::size_t position, const char* part = nullptr);

// At least `least` points, every coordinate and settlement finite; otherwise the first fault.
std::optional<Issue> checkPoints(std::span<const SettledPoint> points, std::size_t least);

}  // namespace veldor::distortion
