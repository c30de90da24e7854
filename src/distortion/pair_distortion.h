#pragma once

#include <optional>
#include <variant>

#include "distortion/settled_point.h"
#include "model/issue.h"

// Two points' differential settlement and angular distortion. The angular distortion beta of
// Skempton and MacDonald (1956) is the differential settlement over the distance between the
// points; with a plane's tilt removed (the building's rigid-body tilt, fitted to its outline),
// it is the relative rotation of the building's own deformation.
namespace veldor::distortion {

struct PairDistortion {
  double differential;       // s_b - s_a, less the settlement the removed tilt adds from a to b
  double distance;           // between the points in plan, sqrt(dx^2 + dy^2)
  double angularDistortion;  // |differential| / distance
};

// For points already checked: finite, and apart.
PairDistortion distortionOf(const SettledPoint& a, const SettledPoint& b,
                            const std::optional<PlaneTilt>& removed = std::nullopt);

// Errors: a coordinate or settlement not finite ("points/1/x", ...), a tilt not finite
// ("tilt"), and points at one place or too far apart for their distance to be a finite number
// ("distance"), or a differential settlement too large to be finite ("differential").
std::variant<PairDistortion, Issue> distortionBetween(
    const SettledPoint& a, const SettledPoint& b,
    const std::optional<PlaneTilt>& removed = std::nullopt);

}  // namespace veldor::distortion
