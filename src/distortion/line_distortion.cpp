#include "distortion/line_distortion.h"

#include <cmath>

#include "model/value_text.h"

namespace veldor::distortion {

namespace {

void keepLarger(Deflection& deflection, double displacement, std::size_t point) {
  if (displacement > deflection.displacement) {
    deflection.displacement = displacement;
    deflection.point = point;
  }
}

}  // namespace

std::variant<LineDistortion, Issue> distortionAlong(std::span<const SettledPoint> points) {
  if (auto issue = checkPoints(points, 2)) return *issue;
  LineDistortion line;
  line.spans.reserve(points.size() - 1);
  // The distance of each point from the first along the line.
  std::vector<double> along(points.size(), 0.0);
  for (std::size_t i = 0; i + 1 < points.size(); ++i) {
    const PairDistortion span = distortionOf(points[i], points[i + 1]);
    if (!(span.distance > 0.0)) {
      return distortionIssue(pointField(i + 1), valueText(span.distance),
                             "a point of a line lies apart from the one before it");
    }
    if (!std::isfinite(span.differential)) {
      return distortionIssue(pointField(i + 1, "settlement"), valueText(span.differential),
                             "the differential settlement of a span is a finite number");
    }
    line.spans.push_back(span);
    along[i + 1] = along[i] + span.distance;
  }
  for (std::size_t i = 1; i < line.spans.size(); ++i) {
    if (line.spans[i].angularDistortion > line.spans[line.worstSpan].angularDistortion) {
      line.worstSpan = i;
    }
  }
  line.length = along.back();
  if (!std::isfinite(line.length)) {
    return distortionIssue("points", valueText(line.length),
                           "the length of a line is a finite number");
  }
  const double first = points.front().settlement;
  const double rise = points.back().settlement - first;
  if (!std::isfinite(rise)) {
    return distortionIssue(pointField(points.size() - 1, "settlement"), valueText(rise),
                           "the differential settlement of a line's ends is a finite number");
  }
  for (std::size_t i = 1; i + 1 < points.size(); ++i) {
    const double chord = first + rise * (along[i] / line.length);
    const double displacement = points[i].settlement - chord;
    keepLarger(line.sagging, displacement, i);
    keepLarger(line.hogging, -displacement, i);
  }
  line.sagging.ratio = line.sagging.displacement / line.length;
  line.hogging.ratio = line.hogging.displacement / line.length;
  return line;
}

}  // namespace veldor::distortion
