#include "input/distortion_checks.h"

#include <cmath>
#include <span>
#include <string>
#include <utility>

#include "model/distortion_criteria.h"
#include "model/value_text.h"
#include "veldor/veldor.h"

namespace veldor {

namespace {

class DistortionChecks {
 public:
  DistortionChecks(const Problem& problem, std::vector<Issue>& issues)
      : problem_(problem), issues_(issues) {}

  void add(const std::string& field, std::string value, std::string message) {
    issues_.push_back({VELDOR_STATUS_INPUT_OUT_OF_RANGE, ItemKind::kProblem, 0,
                       "distortion/" + field, std::move(value), std::move(message)});
  }

  void limit(const std::string& at, const DistortionLimit& limit, CriterionMeasure measure) {
    if (limit.value && !limit.criterion.empty()) {
      add(at, valueText(*limit.value), "gives both a value and a criterion: give one");
      return;
    }
    if (limit.value && !(std::isfinite(*limit.value) && *limit.value > 0.0)) {
      add(at, valueText(*limit.value), "is not a finite ratio above 0");
      return;
    }
    if (limit.criterion.empty()) return;
    const auto criterion = criterionNamed(limit.criterion);
    if (!criterion)
      add(at + "/criterion", limit.criterion, "names no published criterion" + namesOf(measure));
    else if (criterion->measure != measure)
      add(at + "/criterion", limit.criterion,
          "is a criterion of another measure" + namesOf(measure));
  }

  // A pair's or a footprint's limits, which have no relative deflection.
  void limits(const std::string& at, const DistortionLimits& limits, bool deflection) {
    limit(at + "/angular_distortion", limits.angularDistortion,
          CriterionMeasure::kAngularDistortion);
    limit(at + "/relative_deflection", limits.relativeDeflection,
          CriterionMeasure::kSaggingDeflection);
    limit(at + "/hogging_deflection", limits.hoggingDeflection,
          CriterionMeasure::kSaggingDeflection);
    if (deflection) return;
    for (const auto& [key, given] :
         {std::pair{"relative_deflection", limits.relativeDeflection.given()},
          std::pair{"hogging_deflection", limits.hoggingDeflection.given()}})
      if (given)
        add(at + "/" + key, "a limit",
            "is a limit of a line's relative deflection: this check "
            "has none");
  }

  template <typename Check>
  void identifiers(const std::string& list, std::span<const Check> checks) {
    for (std::size_t i = 0; i < checks.size(); ++i) {
      const std::string& id = checks[i].id;
      const std::string at = list + "/" + std::to_string(i) + "/id";
      if (id.empty()) add(at, "\"\"", "is empty: each check is named");
      if (id.size() > kDistortionIdLength)
        add(at, id,
            "is " + std::to_string(id.size()) + " characters long, more than the " +
                std::to_string(kDistortionIdLength) + " it may have");
      for (std::size_t k = 0; k < i; ++k)
        if (checks[k].id == id && !id.empty()) {
          add(at, id, "names check " + std::to_string(k + 1) + " of \"" + list + "\" too");
          break;
        }
    }
  }

  // The points of a check: each one the problem has, none named twice, no two at one place.
  // False when any is wrong.
  bool points(const std::string& at, std::span<const std::int32_t> numbers) {
    const auto count = static_cast<std::int32_t>(problem_.points.size());
    for (std::size_t k = 0; k < numbers.size(); ++k) {
      const std::string field = at + "/" + std::to_string(k);
      const std::int32_t number = numbers[k];
      if (number < 1 || number > count) {
        add(field, valueText(number), "names no point: the problem has " + std::to_string(count));
        return false;
      }
      for (std::size_t j = 0; j < k; ++j) {
        if (numbers[j] == number) {
          add(field, valueText(number), "names a point this check names before");
          return false;
        }
        if (samePlace(numbers[j], number)) {
          add(field, valueText(number),
              "is at the place of point " + valueText(numbers[j]) +
                  ": points at one place have no distance between them");
          return false;
        }
      }
    }
    return true;
  }

  // Whether the points lie on one line: the determinant of their spread about their mean,
  // D = Sxx Syy - Sxy^2, at most 1e-12 Sxx Syy, as the footprint's plane needs.
  bool onOneLine(std::span<const std::int32_t> numbers) const {
    double xMean = 0.0;
    double yMean = 0.0;
    for (const std::int32_t number : numbers) {
      xMean += point(number).x;
      yMean += point(number).y;
    }
    xMean /= static_cast<double>(numbers.size());
    yMean /= static_cast<double>(numbers.size());
    double sxx = 0.0;
    double syy = 0.0;
    double sxy = 0.0;
    for (const std::int32_t number : numbers) {
      const double dx = point(number).x - xMean;
      const double dy = point(number).y - yMean;
      sxx += dx * dx;
      syy += dy * dy;
      sxy += dx * dy;
    }
    return sxx * syy - sxy * sxy <= 1e-12 * (sxx * syy);
  }

 private:
  static std::string namesOf(CriterionMeasure measure) {
    std::string names = "; those of this measure are";
    for (const PublishedCriterion& criterion : publishedCriteria())
      if (criterion.measure == measure) names += " \"" + std::string(criterion.name) + "\"";
    return names;
  }
  const PointInput& point(std::int32_t number) const {
    return problem_.points[static_cast<std::size_t>(number - 1)];
  }
  bool samePlace(std::int32_t a, std::int32_t b) const {
    return point(a).x == point(b).x && point(a).y == point(b).y;
  }

  const Problem& problem_;
  std::vector<Issue>& issues_;
};

bool namesFootprint(const DistortionRequest& request, const std::string& id) {
  for (const DistortionPoints& footprint : request.footprints)
    if (footprint.id == id) return true;
  return false;
}

std::string countText(std::size_t count) {
  return std::to_string(count) + (count == 1 ? " point" : " points");
}

}  // namespace

std::vector<Issue> distortionIssues(const Problem& problem) {
  std::vector<Issue> issues;
  const DistortionRequest& request = problem.distortion;
  DistortionChecks checks(problem, issues);
  checks.limits("limits", request.limits, true);
  checks.identifiers<DistortionPair>("pairs", request.pairs);
  checks.identifiers<DistortionPoints>("lines", request.lines);
  checks.identifiers<DistortionPoints>("footprints", request.footprints);
  for (std::size_t i = 0; i < request.pairs.size(); ++i) {
    const DistortionPair& pair = request.pairs[i];
    const std::string at = "pairs/" + std::to_string(i);
    if (pair.points.size() != 2)
      checks.add(at + "/points", countText(pair.points.size()), "are not the two a pair has");
    else
      checks.points(at + "/points", pair.points);
    if (!pair.tiltOf.empty() && !namesFootprint(request, pair.tiltOf))
      checks.add(at + "/tilt_of", pair.tiltOf, "names no footprint of the checks");
    checks.limits(at + "/limits", pair.limits, false);
  }
  for (std::size_t i = 0; i < request.lines.size(); ++i) {
    const DistortionPoints& line = request.lines[i];
    const std::string at = "lines/" + std::to_string(i);
    if (line.points.size() < 2)
      checks.add(at + "/points", countText(line.points.size()),
                 "are fewer than the two a line needs");
    else
      checks.points(at + "/points", line.points);
    checks.limits(at + "/limits", line.limits, true);
  }
  for (std::size_t i = 0; i < request.footprints.size(); ++i) {
    const DistortionPoints& footprint = request.footprints[i];
    const std::string at = "footprints/" + std::to_string(i);
    if (footprint.points.size() < 3)
      checks.add(at + "/points", countText(footprint.points.size()),
                 "are fewer than the three a footprint needs");
    else if (checks.points(at + "/points", footprint.points) && checks.onOneLine(footprint.points))
      checks.add(at + "/points", countText(footprint.points.size()),
                 "lie on one line: they fix no plane of tilt");
    checks.limits(at + "/limits", footprint.limits, false);
  }
  return issues;
}

}  // namespace veldor
