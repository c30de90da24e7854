#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "distortion/footprint_plane.h"
#include "distortion/line_distortion.h"
#include "distortion/pair_distortion.h"
#include "model/distortion_request.h"
#include "model/issue.h"

// The distortion checks a problem names, worked from its points' settlements and judged
// against their limits.
//
// The points' coordinates are in the problem's unit of length (ft or m), their settlements in
// the results' unit (inches or millimetres): the coordinates are taken into the settlements'
// unit before any ratio is formed, so that differentials, residuals and deflections stay in
// the settlements' unit, as given, and distances and lengths are given back in the unit of
// length.
namespace veldor::distortion {

// A settlement point of the problem: where it is (unit of length) and its total settlement.
struct ProblemPoint {
  double x = 0.0;
  double y = 0.0;
  double settlement = 0.0;
};

// A value against its limit: none when neither the check nor the problem gives one.
struct Judged {
  double value = 0.0;
  std::optional<double> limit;
  std::string criterion;  // the published criterion's name; "" for a value set
  double ratio = 0.0;     // value / limit; 0 without a limit
  bool exceeds = false;   // value > limit
};

struct PairCheck {
  std::string id;
  std::vector<std::int32_t> points;  // the two, by their 1-based positions
  std::string tiltOf;                // the footprint whose tilt is removed; "" for none
  PairDistortion distortion;
  Judged angularDistortion;
};

struct LineCheck {
  std::string id;
  std::vector<std::int32_t> points;
  LineDistortion distortion;
  Judged angularDistortion;  // of the worst span
  Judged sagging;            // Delta/L below the chord
  Judged hogging;            // Delta/L above it
};

struct FootprintCheck {
  std::string id;
  std::vector<std::int32_t> points;
  FootprintDistortion distortion;
  std::size_t largestResidual = 0;  // the first point of the largest |residual|, 0-based
  Judged angularDistortion;         // of the worst side, the tilt removed
};

enum class CheckKind { kPair, kLine, kFootprint };
enum class JudgedMeasure { kAngularDistortion, kSagging, kHogging };

// A value above its limit, and the points where it lies: a pair's two, a span's or a side's
// two, the point of a line's largest deflection.
struct Exceedance {
  CheckKind kind = CheckKind::kPair;
  std::size_t check = 0;  // 0-based among the checks of its kind
  JudgedMeasure measure = JudgedMeasure::kAngularDistortion;
  std::vector<std::int32_t> points;
  double value = 0.0;
  double limit = 0.0;
  double ratio = 0.0;
};

struct DistortionResults {
  std::vector<PairCheck> pairs;
  std::vector<LineCheck> lines;
  std::vector<FootprintCheck> footprints;
  // Every value above its limit, the largest ratio to its limit first; equal ratios in the
  // order of the checks (pairs, lines, footprints; a line's span, sagging, hogging).
  std::vector<Exceedance> worst;
};

// Errors: a point the problem does not have, a criterion the table does not name, and the
// faults of the points the measures find, each named below "distortion/" as in the problem
// document. settlementPerLength is the settlements' unit in one unit of length: 12 inches
// to the foot, 1000 millimetres to the metre.
std::variant<DistortionResults, Issue> checkDistortion(const DistortionRequest& request,
                                                       std::span<const ProblemPoint> points,
                                                       double settlementPerLength);

}  // namespace veldor::distortion
