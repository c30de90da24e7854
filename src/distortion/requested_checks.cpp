#include "distortion/requested_checks.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "model/distortion_criteria.h"
#include "model/value_text.h"

namespace veldor::distortion {

namespace {

// A limit and its key in the problem document.
struct ChosenLimit {
  const DistortionLimit& limit;
  std::string field;
};

// The check's own limit of a measure where it gives one, else the problem's.
ChosenLimit limitOf(const std::string& at, const DistortionLimits& own,
                    const DistortionLimits& problem, DistortionLimit DistortionLimits::*measure,
                    const char* key) {
  if ((own.*measure).given()) return {own.*measure, at + "/limits/" + key};
  return {problem.*measure, std::string("limits/") + key};
}

class Work {
 public:
  Work(const DistortionRequest& request, std::span<const ProblemPoint> points, double scale)
      : request_(request), points_(points), scale_(scale) {}

  std::optional<Issue> issue;
  DistortionResults results;

  // The settled points of a check, coordinates in the settlements' unit; empty on an issue.
  std::vector<SettledPoint> settled(const std::string& at, std::span<const std::int32_t> numbers) {
    std::vector<SettledPoint> found;
    for (std::size_t k = 0; k < numbers.size(); ++k) {
      const std::int32_t number = numbers[k];
      if (number < 1 || static_cast<std::size_t>(number) > points_.size()) {
        fail(at + "/points/" + std::to_string(k), valueText(number), "names no point");
        return {};
      }
      const ProblemPoint& point = points_[static_cast<std::size_t>(number - 1)];
      found.push_back({point.x * scale_, point.y * scale_, point.settlement});
    }
    return found;
  }

  // The value of a measure, or the issue it makes named below the check's key.
  template <typename Value>
  std::optional<Value> valueOf(const std::string& at, std::variant<Value, Issue> made) {
    if (auto* value = std::get_if<Value>(&made)) return std::move(*value);
    Issue& failed = std::get<Issue>(made);
    failed.field = "distortion/" + at + "/" + failed.field;
    if (!issue) issue = std::move(failed);
    return std::nullopt;
  }

  Judged judge(double value, const ChosenLimit& chosen) {
    const DistortionLimit& limit = chosen.limit;
    const std::string& at = chosen.field;
    Judged judged;
    judged.value = value;
    judged.limit = limitRatio(limit);
    if (!limit.value && !limit.criterion.empty()) {
      if (!judged.limit) {
        fail(at + "/criterion", limit.criterion, "names no published criterion");
        return judged;
      }
      judged.criterion = limit.criterion;
    }
    if (!judged.limit) return judged;
    if (!(std::isfinite(*judged.limit) && *judged.limit > 0.0)) {
      fail(at, valueText(*judged.limit), "is not a finite ratio above 0");
      return judged;
    }
    judged.ratio = value / *judged.limit;
    judged.exceeds = value > *judged.limit;
    return judged;
  }

  void note(CheckKind kind, std::size_t check, JudgedMeasure measure, const Judged& judged,
            std::vector<std::int32_t> points) {
    if (!judged.exceeds) return;
    results.worst.push_back(
        {kind, check, measure, std::move(points), judged.value, *judged.limit, judged.ratio});
  }

  void fail(const std::string& field, std::string value, std::string message) {
    if (!issue)
      issue = distortionIssue("distortion/" + field, std::move(value), std::move(message));
  }

  // Distances of a measure in the settlements' unit, given back in the unit of length.
  double length(double inSettlementUnit) const { return inSettlementUnit / scale_; }

  const DistortionRequest& request_;

 private:
  std::span<const ProblemPoint> points_;
  double scale_;
};

void checkFootprints(Work& work) {
  const DistortionRequest& request = work.request_;
  const DistortionLimits& general = request.limits;
  for (std::size_t i = 0; i < request.footprints.size() && !work.issue; ++i) {
    const DistortionPoints& given = request.footprints[i];
    const std::string at = "footprints/" + std::to_string(i);
    const std::vector<SettledPoint> points = work.settled(at, given.points);
    if (work.issue) return;
    auto fitted = work.valueOf(at, fitFootprint(points));
    if (!fitted) return;
    FootprintCheck check{given.id, given.points, std::move(*fitted), 0, {}};
    for (PairDistortion& side : check.distortion.sides) side.distance = work.length(side.distance);
    const std::vector<double>& residuals = check.distortion.residuals;
    for (std::size_t k = 1; k < residuals.size(); ++k)
      if (std::fabs(residuals[k]) > std::fabs(residuals[check.largestResidual]))
        check.largestResidual = k;
    const std::size_t side = check.distortion.worstSide;
    check.angularDistortion =
        work.judge(check.distortion.sides[side].angularDistortion,
                   limitOf(at, given.limits, general, &DistortionLimits::angularDistortion,
                           "angular_distortion"));
    work.note(CheckKind::kFootprint, i, JudgedMeasure::kAngularDistortion, check.angularDistortion,
              {given.points[side], given.points[(side + 1) % given.points.size()]});
    work.results.footprints.push_back(std::move(check));
  }
}

void checkPairs(Work& work) {
  const DistortionRequest& request = work.request_;
  for (std::size_t i = 0; i < request.pairs.size() && !work.issue; ++i) {
    const DistortionPair& given = request.pairs[i];
    const std::string at = "pairs/" + std::to_string(i);
    const std::vector<SettledPoint> points = work.settled(at, given.points);
    if (work.issue) return;
    if (points.size() != 2) {
      work.fail(at + "/points", std::to_string(points.size()) + " points",
                "are not the two a pair has");
      return;
    }
    std::optional<PlaneTilt> tilt;
    if (!given.tiltOf.empty()) {
      for (std::size_t f = 0; f < request.footprints.size(); ++f)
        if (request.footprints[f].id == given.tiltOf)
          tilt = work.results.footprints[f].distortion.tilt;
      if (!tilt) {
        work.fail(at + "/tilt_of", given.tiltOf, "names no footprint of the checks");
        return;
      }
    }
    auto made = work.valueOf(at, distortionBetween(points[0], points[1], tilt));
    if (!made) return;
    made->distance = work.length(made->distance);
    PairCheck check{given.id, given.points, given.tiltOf, *made, {}};
    check.angularDistortion =
        work.judge(made->angularDistortion,
                   limitOf(at, given.limits, request.limits, &DistortionLimits::angularDistortion,
                           "angular_distortion"));
    work.note(CheckKind::kPair, i, JudgedMeasure::kAngularDistortion, check.angularDistortion,
              given.points);
    work.results.pairs.push_back(std::move(check));
  }
}

void checkLines(Work& work) {
  const DistortionRequest& request = work.request_;
  const DistortionLimits& general = request.limits;
  for (std::size_t i = 0; i < request.lines.size() && !work.issue; ++i) {
    const DistortionPoints& given = request.lines[i];
    const std::string at = "lines/" + std::to_string(i);
    const std::vector<SettledPoint> points = work.settled(at, given.points);
    if (work.issue) return;
    auto made = work.valueOf(at, distortionAlong(points));
    if (!made) return;
    LineCheck check{given.id, given.points, std::move(*made), {}, {}, {}};
    LineDistortion& line = check.distortion;
    for (PairDistortion& span : line.spans) span.distance = work.length(span.distance);
    line.length = work.length(line.length);
    const ChosenLimit sagging = limitOf(
        at, given.limits, general, &DistortionLimits::relativeDeflection, "relative_deflection");
    const ChosenLimit hogging = limitOf(at, given.limits, general,
                                        &DistortionLimits::hoggingDeflection, "hogging_deflection");
    const std::size_t span = line.worstSpan;
    check.angularDistortion =
        work.judge(line.spans[span].angularDistortion,
                   limitOf(at, given.limits, general, &DistortionLimits::angularDistortion,
                           "angular_distortion"));
    check.sagging = work.judge(line.sagging.ratio, sagging);
    // Hogging takes the sagging limit unless one of its own is given.
    check.hogging = work.judge(line.hogging.ratio, hogging.limit.given() ? hogging : sagging);
    work.note(CheckKind::kLine, i, JudgedMeasure::kAngularDistortion, check.angularDistortion,
              {given.points[span], given.points[span + 1]});
    work.note(CheckKind::kLine, i, JudgedMeasure::kSagging, check.sagging,
              {given.points[line.sagging.point]});
    work.note(CheckKind::kLine, i, JudgedMeasure::kHogging, check.hogging,
              {given.points[line.hogging.point]});
    work.results.lines.push_back(std::move(check));
  }
}

// The order of the worst list: the kinds as the results list them.
int rankOf(CheckKind kind) {
  return kind == CheckKind::kPair ? 0 : kind == CheckKind::kLine ? 1 : 2;
}

}  // namespace

std::variant<DistortionResults, Issue> checkDistortion(const DistortionRequest& request,
                                                       std::span<const ProblemPoint> points,
                                                       double settlementPerLength) {
  Work work(request, points, settlementPerLength);
  // The footprints first: a pair may take away the tilt of one.
  checkFootprints(work);
  checkPairs(work);
  checkLines(work);
  if (work.issue) return std::move(*work.issue);
  std::vector<Exceedance>& worst = work.results.worst;
  std::stable_sort(worst.begin(), worst.end(), [](const Exceedance& a, const Exceedance& b) {
    return rankOf(a.kind) < rankOf(b.kind);
  });
  std::stable_sort(worst.begin(), worst.end(),
                   [](const Exceedance& a, const Exceedance& b) { return a.ratio > b.ratio; });
  return std::move(work.results);
}

}  // namespace veldor::distortion
