#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The distortion checks a problem names on its settlement points: pairs, lines and footprints,
// each judged against a limit once the settlements are known. Points are named by their
// 1-based position among the problem's points, as the settlement plates name theirs.
namespace veldor {

// A limit: a value the engineer sets (a ratio above 0, e.g. 0.002), or a published criterion
// picked by its name (model/distortion_criteria.h). Neither given: no limit.
struct DistortionLimit {
  std::optional<double> value;
  std::string criterion;

  bool given() const { return value.has_value() || !criterion.empty(); }
  friend bool operator==(const DistortionLimit&, const DistortionLimit&) = default;
};

// The limits of the checks: the angular distortion of pairs, of a line's spans and of a
// footprint's sides once its tilt is removed; a line's relative deflection Delta/L when it
// sags and when it hogs (hogging takes the sagging limit unless it has its own). A check's own
// limits take the place of the problem's, measure by measure.
struct DistortionLimits {
  DistortionLimit angularDistortion;
  DistortionLimit relativeDeflection;
  DistortionLimit hoggingDeflection;

  friend bool operator==(const DistortionLimits&, const DistortionLimits&) = default;
};

// Two points; with tiltOf naming a footprint, the tilt of that footprint's plane is removed
// from their differential settlement.
struct DistortionPair {
  std::string id;                    // at most 16 characters
  std::vector<std::int32_t> points;  // two
  std::string tiltOf;
  DistortionLimits limits;
};

// A line of two or more points in order (a wall, a section), or a footprint of three or more
// points in order around a building's outline, not all on one line.
struct DistortionPoints {
  std::string id;  // at most 16 characters
  std::vector<std::int32_t> points;
  DistortionLimits limits;
};

struct DistortionRequest {
  DistortionLimits limits;
  std::vector<DistortionPair> pairs;
  std::vector<DistortionPoints> lines;
  std::vector<DistortionPoints> footprints;

  bool empty() const { return pairs.empty() && lines.empty() && footprints.empty(); }
};

inline constexpr std::size_t kDistortionIdLength = 16;
inline constexpr std::size_t kCriterionNameLength = 64;

}  // namespace veldor
