#include "distortion/settled_point.h"

#include <cmath>
#include <utility>

#include "model/value_text.h"

namespace veldor::distortion {

Issue distortionIssue(std::string field, std::string value, std::string message) {
  return Issue{kOutOfRange,      ItemKind::kProblem, 0,
               std::move(field), std::move(value),   std::move(message)};
}

std::string pointField(std::size_t position, const char* part) {
  std::string field = "points/";
  field.append(std::to_string(position + 1));
  if (part != nullptr) field.append("/").append(part);
  return field;
}

std::optional<Issue> checkPoints(std::span<const SettledPoint> points, std::size_t least) {
  if (points.size() < least) {
    std::string message = "at least ";
    message.append(std::to_string(least)).append(" points are needed");
    return distortionIssue("points", std::to_string(points.size()), std::move(message));
  }
  for (std::size_t i = 0; i < points.size(); ++i) {
    const SettledPoint& point = points[i];
    const std::pair<const char*, double> values[] = {
        {"x", point.x}, {"y", point.y}, {"settlement", point.settlement}};
    for (const auto& [part, value] : values) {
      if (!std::isfinite(value)) {
        return distortionIssue(pointField(i, part), valueText(value),
                               "a point's coordinates and settlement are finite numbers");
      }
    }
  }
  return std::nullopt;
}

}  // namespace veldor::distortion
