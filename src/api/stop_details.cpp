#include "api/stop_details.h"

#include <algorithm>
#include <charconv>

#include "model/capacities.h"
#include "report/format/fixed_line.h"

namespace veldor::api {

namespace {

constexpr std::string_view kDataErrorHeader = "************ INPUT DATA ERROR ************";

std::int32_t leadingNumber(std::string_view text) {
  std::int32_t value = 0;
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

// "SOIL LAYER RECORD 3" names record 3 of "SOIL LAYER RECORD"; "UNIT SYSTEM RECORD" no number.
void setRecord(veldor_error_info& info, std::string_view record) {
  const std::size_t blank = record.rfind(' ');
  const std::string_view last = blank == std::string_view::npos ? "" : record.substr(blank + 1);
  if (!last.empty() &&
      std::all_of(last.begin(), last.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    info.record_number = leadingNumber(last);
    record = record.substr(0, blank);
  }
  copyText(info.record_name, record);
}

// The place line of a data-error block: "LINE 12, SOIL LAYER RECORD 3, FIELD 2 (DEPTH TO
// BOTTOM):", "LINE 14, PILE LOAD DEPTH MODE RECORD:" or a place that names no input line,
// such as "SETTLEMENT POINT 1 (POINT NO. 5), SUBLAYER 3:".
void parsePlace(veldor_error_info& info, std::string_view place) {
  if (!place.empty() && place.back() == ':') place.remove_suffix(1);
  constexpr std::string_view kLine = "LINE ";
  if (place.substr(0, kLine.size()) != kLine) {
    copyText(info.record_name, place);
    return;
  }
  place.remove_prefix(kLine.size());
  info.line = leadingNumber(place);
  const std::size_t comma = place.find(", ");
  if (comma == std::string_view::npos) return;
  place.remove_prefix(comma + 2);
  constexpr std::string_view kField = ", FIELD ";
  const std::size_t field = place.rfind(kField);
  if (field == std::string_view::npos) {
    setRecord(info, place);
    return;
  }
  setRecord(info, place.substr(0, field));
  std::string_view rest = place.substr(field + kField.size());
  info.field_number = leadingNumber(rest);
  const std::size_t open = rest.find(" (");
  if (open != std::string_view::npos && rest.back() == ')')
    copyText(info.field_name, rest.substr(open + 2, rest.size() - open - 3));
}

// The value line: FOUND "1O.5", WHICH IS NOT A REAL NUMBER, or FOUND 31, WHICH IS ABOVE ...
void parseFound(veldor_error_info& info, std::string_view what) {
  constexpr std::string_view kQuoted = "FOUND \"";
  constexpr std::string_view kFound = "FOUND ";
  if (what.substr(0, kQuoted.size()) == kQuoted) {
    const std::size_t end = what.rfind("\", ");
    if (end != std::string_view::npos && end >= kQuoted.size())
      copyText(info.found, what.substr(kQuoted.size(), end - kQuoted.size()));
  } else if (what.substr(0, kFound.size()) == kFound) {
    const std::size_t end = what.find(", ", kFound.size());
    copyText(info.found, what.substr(kFound.size(), end - kFound.size()));
  }
}

// The message lines without the empty lines around them, joined by '\n'.
std::string messageText(const std::vector<std::string>& lines, std::size_t first, std::size_t end) {
  while (first < end && lines[first].empty()) ++first;
  while (end > first && lines[end - 1].empty()) --end;
  std::string text;
  for (std::size_t i = first; i < end; ++i) {
    if (i > first) text += '\n';
    text += lines[i];
  }
  return text;
}

bool describeDataError(veldor_error_info& info, const std::vector<std::string>& lines) {
  const auto header = std::find(lines.rbegin(), lines.rend(), kDataErrorHeader);
  if (header == lines.rend()) return false;
  const std::size_t at = static_cast<std::size_t>(lines.rend() - header) - 1;
  if (at + 2 >= lines.size()) return false;
  const auto withoutBlank = [](std::string_view line) {
    return line.empty() ? line : line.substr(1);
  };
  parsePlace(info, withoutBlank(lines[at + 1]));
  parseFound(info, withoutBlank(lines[at + 2]));
  // The block ends at its empty line; a note may follow the value line.
  std::size_t end = at + 3;
  while (end < lines.size() && !lines[end].empty()) ++end;
  copyText(info.message, messageText(lines, at, end));
  return true;
}

void describeAreaChecks(veldor_error_info& info, const ProblemData& data,
                        const std::vector<std::string>& lines) {
  const bool badShape = data.badShapeAreas.count > 0;
  const AreaList& list = badShape ? data.badShapeAreas : data.offBoundaryAreas;
  if (list.count > 0) {
    const LoadedArea& area = data.loads[list.index[1]];
    info.record_number = list.index[1];
    copyText(info.record_name, "AREA DATA RECORD");
    info.field_number = badShape ? 1 : 8;
    copyText(info.field_name, badShape ? "SHAPE" : "ELEVATION");
    copyText(info.found, badShape ? FreeRecord().add(area.shape).str()
                                  : FreeRecord().add(area.elevation).str());
  }
  copyText(info.message, messageText(lines, 0, lines.size()));
}

void describeLongCurve(veldor_error_info& info, const ProblemData& data, std::int64_t linesRead) {
  const std::int32_t curves = std::clamp(data.curveCount, 0, data.curves.last());
  for (std::int32_t c = 1; c <= curves; ++c) {
    const std::int32_t pairs = data.curves[c].pairCount;
    if (pairs <= kMaxCurvePairs) continue;
    // The run stops right after the curve's title line, which follows its header line.
    info.line = static_cast<std::int32_t>(std::clamp<std::int64_t>(linesRead - 1, 0, INT32_MAX));
    info.record_number = c;
    copyText(info.record_name, "CURVE HEADER RECORD");
    info.field_number = 2;
    copyText(info.field_name, "NUMBER OF PAIRS");
    const std::string found = FreeRecord().add(pairs).str();
    copyText(info.found, found);
    copyText(info.message, FixedLine()
                               .text("CURVE HEADER RECORD ")
                               .text(FreeRecord().add(c))
                               .text(", FIELD 2 (NUMBER OF PAIRS): FOUND ")
                               .text(found)
                               .text(", WHICH IS ABOVE THE CAPACITY OF ")
                               .text(FreeRecord().add(kMaxCurvePairs))
                               .text(" POINTS")
                               .str());
    return;
  }
}

void describeZeroPressure(veldor_error_info& info, const ProblemData& data) {
  const std::int32_t curves = std::clamp(data.curveCount, 0, data.curves.last());
  for (std::int32_t c = 1; c <= curves; ++c) {
    const CompressibilityCurve& curve = data.curves[c];
    for (std::int32_t k = 1; k <= std::min(curve.pairCount, curve.strain.last()); ++k) {
      if (curve.pressure[k] != 0.0f) continue;
      info.record_number = k;
      copyText(info.record_name,
               FixedLine().text("CURVE ").text(FreeRecord().add(c)).text(" PAIR RECORD").str());
      info.field_number = 2;
      copyText(info.field_name, "PRESSURE P");
      copyText(info.found, FreeRecord().add(curve.pressure[k]).str());
      copyText(info.message,
               "************ERROR**************\n"
               "THE VERTICAL PRESSURE SHOULD BE GREATER THAN 0.0");
      return;
    }
  }
}

}  // namespace

veldor_error_info describeStop(std::int32_t status, const ProblemData& data,
                               const std::vector<std::string>& messageLines,
                               std::int64_t linesRead) {
  veldor_error_info info{};
  info.status = status;
  switch (status) {
    case VELDOR_STATUS_TOO_MANY_CURVE_POINTS:
      describeLongCurve(info, data, linesRead);
      break;
    case VELDOR_STATUS_AREA_CHECKS_FAILED:
      describeAreaChecks(info, data, messageLines);
      break;
    case VELDOR_STATUS_ZERO_CURVE_PRESSURE:
      describeZeroPressure(info, data);
      break;
    default:
      if (!describeDataError(info, messageLines))
        copyText(info.message, veldor_status_text(status));
      break;
  }
  return info;
}

veldor_error_info describeIssue(const Issue& issue, const std::vector<std::string>& messageLines) {
  veldor_error_info info{};
  info.status = issue.status;
  info.record_number = issue.index;
  std::string record = issue.item();
  for (char& c : record)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  copyText(info.record_name, record);
  copyText(info.field_name, issue.field);
  copyText(info.found, issue.value);
  std::string message;
  for (const std::string& line : messageLines) {
    if (line.empty()) continue;
    if (!message.empty()) message += '\n';
    message += line;
  }
  copyText(info.message,
           message.empty() ? issue.item() + ", " + issue.field + ": " + issue.message : message);
  return info;
}

veldor_error_info describeFailure(std::int32_t status, std::string_view message) {
  veldor_error_info info{};
  info.status = status;
  copyText(info.message, message);
  return info;
}

}  // namespace veldor::api
