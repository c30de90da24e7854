/*
 * Builds the text that summaryText returns for standard output from one run's RunReport and the
 * library's run handle. The status line, any stop message, the data places and checks, and the
 * written files come from the report. The points table, the warnings, the distortion exceedances
 * and the map judgement are read from the run, and only once its summary stage is
 * VELDOR_STAGE_ANALYSED. Each writer reads its records through allRecords or a two-call getter and
 * appends to one shared ostringstream in a fixed order. The warnings are fetched once and split
 * between the curve-range writer and the soil writer.
 */
#include "run_summary.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "report/format/number_text.h"
#include "run_handle.h"

namespace {

// Text right-aligned in a column width wide, with at least two blanks before it however wide
// the value, so that columns never run into one another.
std::string padded(const std::string& text, std::size_t width) {
  constexpr std::size_t kGap = 2;
  // Example: "12.345" in width 12 gets 6 blanks, making exactly 12 characters; an 11-character
  // text in width 12 gets 2 blanks, since 11 + 2 >= 12, and the cell grows to 13.
  return std::string(text.size() + kGap >= width ? kGap : width - text.size(), ' ') + text;
}

// Writes one row per settlement point: its number, X, Y and total settlement to three decimals,
// with the single largest settlement flagged.
void writePoints(const veldor_run* run, const veldor_units& units, std::ostream& out) {
  const std::vector<veldor_point> points = allRecords(run, veldor_get_points);
  // An empty point list gives one line and no header.
  if (points.empty()) {
    out << "  no settlement points\n";
    return;
  }
  // std::max_element returns the first of equal maxima, so when several points tie for the largest
  // settlement, only the earliest is marked.
  const auto largest = std::max_element(points.begin(), points.end(),
                                        [](const veldor_point& a, const veldor_point& b) {
                                          return a.total_settlement < b.total_settlement;
                                        });
  // The header widths of 8, 12, 12 and 18 match the row cells below; "   point" is itself 8
  // characters wide.
  out << "   point" << padded(std::string("X (") + units.length + ")", 12)
      << padded(std::string("Y (") + units.length + ")", 12)
      << padded(std::string("settlement (") + units.settlement + ")", 18) << '\n';
  for (auto point = points.begin(); point != points.end(); ++point) {
    out << padded(std::to_string(point->number), 8) << padded(veldor::fixedText(point->x, 3), 12)
        << padded(veldor::fixedText(point->y, 3), 12)
        << padded(veldor::fixedText(point->total_settlement, 3), 18)
        << (point == largest ? "  largest" : "") << '\n';
  }
}

// Only these two kinds are curve-range warnings; every other kind is reported by
// writeSoilWarnings.
bool ofRange(const veldor_warning& warning) {
  return warning.kind == VELDOR_WARNING_BELOW_RANGE || warning.kind == VELDOR_WARNING_ABOVE_RANGE;
}

// The warnings of one curve at one of its ends.
struct WarningGroup {
  int count = 0;
  float limit = 0.0f;
  float farthest = 0.0f;
};

// Groups the range warnings by curve and by end, and prints one line per group plus a line on what
// it means; std::map orders the groups by curve index, then by kind.
void writeRangeWarnings(const std::vector<veldor_warning>& warnings, const veldor_units& units,
                        std::ostream& out) {
  std::map<std::pair<int, int>, WarningGroup> groups;
  std::size_t total = 0;
  for (const veldor_warning& warning : warnings) {
    if (!ofRange(warning)) continue;
    ++total;
    WarningGroup& group = groups[{warning.curve_index, warning.kind}];
    const bool above = warning.kind == VELDOR_WARNING_ABOVE_RANGE;
    // The first warning of a group seeds farthest; after it, above-range groups keep the highest
    // final pressure and below-range groups the lowest. Example: above-range pressures 210, 250
    // and 230 leave 250.
    if (group.count == 0 ||
        (above ? warning.final_pressure > group.farthest : warning.final_pressure < group.farthest))
      group.farthest = warning.final_pressure;
    // Each warning overwrites the limit, so the group prints the limit of its last warning.
    group.limit = warning.limit;
    ++group.count;
  }
  if (total == 0) {
    out << "  no curve-range warnings\n";
    return;
  }
  // total counts warnings, not groups, so three warnings on one curve end print "3 curve-range
  // warnings" over one group line.
  out << "  " << total << " curve-range warning" << (total == 1 ? "" : "s") << ":\n";
  const std::string unit = std::string(" ") + units.pressure;
  for (const auto& [key, group] : groups) {
    const bool above = key.second == VELDOR_WARNING_ABOVE_RANGE;
    out << "    curve " << key.first << ": " << group.count << " final pressure"
        << (group.count == 1 ? "" : "s")
        << (above ? " above its last pressure " : " below its first pressure ")
        << veldor::plainText(group.limit) << unit << (above ? ", up to " : ", down to ")
        << veldor::plainText(group.farthest) << unit << '\n';
    if (above) {
      out << "      strains held at the curve's last value: the settlement is underestimated; "
             "extend the curve\n";
    } else {
      out << "      strains held at the curve's first value: the compression below that "
             "pressure is not counted; extend the curve to lower pressures\n";
    }
  }
}

// The warnings about the soil in place of one sublayer, which repeat beneath every point
// that reaches it.
struct SoilWarningGroup {
  // The first warning of the group, whose values are the ones printed.
  veldor_warning first{};
  // The number of warnings in the group, printed as a number of points.
  int points = 0;
};

// Nothing for a run without them (every classic problem).
void writeSoilWarnings(const std::vector<veldor_warning>& warnings, const veldor_units& units,
                       std::ostream& out) {
  // Keyed by sublayer, kind and curve, so repeats of one sublayer's warning under many points
  // collapse into one line.
  std::map<std::tuple<int, int, int>, SoilWarningGroup> groups;
  std::size_t total = 0;
  for (const veldor_warning& warning : warnings) {
    if (ofRange(warning)) continue;
    ++total;
    SoilWarningGroup& group = groups[{warning.sublayer, warning.kind, warning.curve_index}];
    // The post-increment tests the count before adding one, so only the group's first warning is
    // stored.
    if (group.points++ == 0) group.first = warning;
  }
  // Unlike the range warnings, no line at all is written when there are none.
  if (total == 0) return;
  out << "  " << total << " soil warning" << (total == 1 ? "" : "s") << ":\n";
  const std::string unit = std::string(" ") + units.pressure;
  for (const auto& [key, group] : groups) {
    const veldor_warning& w = group.first;
    out << "    sublayer " << w.sublayer << " (curve " << w.curve_index << "), " << group.points
        << " point" << (group.points == 1 ? "" : "s") << ": ";
    // Any non-range kind other than this one is printed as an effective stress not above zero.
    if (w.kind == VELDOR_WARNING_PRECONSOLIDATION_BELOW_OVERBURDEN) {
      out << "preconsolidation pressure given " << veldor::plainText(w.limit) << unit
          << ", effective stress " << veldor::plainText(w.final_pressure) << unit
          << "\n      taken as normally consolidated\n";
    } else {
      out << "effective stress " << veldor::plainText(w.final_pressure) << unit
          << ", not above 0\n      check the water table and the piezometric levels\n";
    }
  }
}

// Reads the warnings once; each writer then picks its own kinds from the same list.
void writeWarnings(const veldor_run* run, const veldor_units& units, std::ostream& out) {
  const std::vector<veldor_warning> warnings = allRecords(run, veldor_get_warnings);
  writeRangeWarnings(warnings, units, out);
  writeSoilWarnings(warnings, units, out);
}

// Asks with a null buffer for the number of checks of one kind, then fills a vector of that size.
std::vector<veldor_distortion_check> distortionChecks(const veldor_run* run, std::int32_t kind) {
  std::vector<veldor_distortion_check> checks(
      static_cast<std::size_t>(veldor_get_distortion_checks(run, kind, nullptr, 0)));
  veldor_get_distortion_checks(run, kind, checks.data(), static_cast<std::int32_t>(checks.size()));
  return checks;
}

// A ratio as a decimal and as "1/N".
std::string ratioText(double value) {
  // The negated test also catches zero, negatives and NaN, so 1.0 / value is never worked for
  // them. Example: 0.002 gives "0.002000 (1/500)" if fixedText prints six decimals as asked.
  if (!(value > 0.0)) return veldor::fixedText(value, 6);
  return veldor::fixedText(value, 6) + " (1/" + veldor::fixedText(1.0 / value, 0) + ")";
}

// The distortion checks' values above their limits, worst first; nothing for a problem
// without checks.
void writeDistortion(const veldor_run* run, std::ostream& out) {
  // Only the first characters of the distortion document are read into this small buffer: a
  // document that is exactly "{}\n" means the problem has no checks, so nothing is written.
  char none[8] = {};
  veldor_distortion_json_text(run, none, sizeof none);
  if (std::string(none) == "{}\n") return;
  const std::vector<veldor_distortion_check> kinds[] = {
      distortionChecks(run, VELDOR_DISTORTION_PAIR), distortionChecks(run, VELDOR_DISTORTION_LINE),
      distortionChecks(run, VELDOR_DISTORTION_FOOTPRINT)};
  // Checks are set up but none of the three kinds has any result.
  if (kinds[0].empty() && kinds[1].empty() && kinds[2].empty()) {
    out << "  distortion checks not worked: the results document says why\n";
    return;
  }
  const std::vector<veldor_distortion_exceedance> worst =
      allRecords(run, veldor_get_distortion_worst);
  if (worst.empty()) {
    out << "  distortion checks: no value exceeds its limit\n";
    return;
  }
  out << "  distortion checks: " << worst.size() << " value" << (worst.size() == 1 ? "" : "s")
      << " above " << (worst.size() == 1 ? "its limit" : "their limits") << ", worst first:\n";
  const char* kindNames[] = {"pair", "line", "footprint"};
  for (const veldor_distortion_exceedance& over : worst) {
    // The kind's offset from VELDOR_DISTORTION_PAIR gives the index into kinds and kindNames,
    // which list pair, line and footprint in that order.
    const auto kind = static_cast<std::size_t>(over.kind - VELDOR_DISTORTION_PAIR);
    const std::string measure = over.measure == VELDOR_DISTORTION_SAGGING   ? "sagging"
                                : over.measure == VELDOR_DISTORTION_HOGGING ? "hogging"
                                                                            : "angular distortion";
    // over.check counts from 1 within its kind, hence the minus one; a second point of 0 marks a
    // value at one point rather than between two.
    out << "    " << kindNames[kind] << ' '
        << kinds[kind][static_cast<std::size_t>(over.check - 1)].id << ", " << measure
        << (over.second_point == 0 ? " at point " : " between points ") << over.first_point;
    if (over.second_point != 0) out << " and " << over.second_point;
    out << ": " << ratioText(over.value) << ", limit " << ratioText(over.limit) << ", ratio "
        << veldor::fixedText(over.ratio, 3) << '\n';
  }
}

// A grid map's neighbouring pairs against the problem's limit of angular distortion; nothing
// without a limit or a grid.
void writeMapJudgement(const veldor_run* run, std::ostream& out) {
  veldor_map_judgement judged{};
  // Any answer but 1 from the getter, as for a run without a limit or a grid, leaves the map line
  // out.
  if (veldor_get_map_judgement(run, &judged) != 1) return;
  constexpr std::size_t kAll = 3;
  // A grid with no pairs gives a share of zero rather than a division by zero. Example: 12 of 480
  // pairs over the limit print "2.5 %".
  const double share = judged.pairs[kAll] == 0 ? 0.0
                                               : static_cast<double>(judged.over_limit[kAll]) /
                                                     static_cast<double>(judged.pairs[kAll]);
  out << "  map grid: " << judged.over_limit[kAll] << " of " << judged.pairs[kAll]
      << " neighbouring pairs (" << veldor::fixedText(100.0 * share, 1)
      << " %) above the angular distortion limit " << ratioText(judged.limit);
  if (judged.criterion[0] != '\0') out << ", " << judged.criterion;
  out << "; worst ratio " << veldor::fixedText(judged.worst_ratio[kAll], 3) << '\n';
}

// Prints the run's error message line by line, indented, dropping lines that are empty or only
// blanks.
void writeStop(const veldor_run* run, std::ostream& out) {
  veldor_error_info error{};
  veldor_error(run, &error);
  std::istringstream lines(error.message);
  for (std::string line; std::getline(lines, line);)
    if (line.find_first_not_of(' ') != std::string::npos) out << "  " << line << '\n';
}

}  // namespace

// The status word and its text always come first; the remaining sections depend on the status and
// on how far the run got.
std::string summaryText(const veldor_run* run, const RunReport& report) {
  std::ostringstream out;
  out << report.problem << ": status " << report.status << ": " << veldor_status_text(report.status)
      << '\n';
  veldor_summary summary{};
  veldor_get_summary(run, &summary);
  // The stop message is written only for a run that did not complete.
  if (report.status != VELDOR_STATUS_COMPLETED) writeStop(run, out);
  for (const std::string& place : report.places) out << "  at " << place << '\n';
  for (const std::string& check : report.checks) out << "  warning: " << check << '\n';
  // The result sections need a completed analysis; a run stopped during reading or checking has no
  // points to show.
  if (summary.stage == VELDOR_STAGE_ANALYSED) {
    veldor_units units{};
    veldor_get_units(run, &units);
    writePoints(run, units, out);
    writeWarnings(run, units, out);
    writeDistortion(run, out);
    writeMapJudgement(run, out);
  }
  for (const std::string& file : report.written) out << "  " << file << '\n';
  return out.str();
}
