#include "report/stop_message.h"

#include <string_view>

#include "model/value_text.h"
#include "report/found_value.h"
#include "report/input_tables.h"

namespace veldor {

namespace {

constexpr std::string_view kDataErrorHeader = "************ INPUT DATA ERROR ************";
constexpr std::string_view kZeroPressureHeader = "************ERROR**************";

std::string upper(std::string text) {
  for (char& c : text)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return text;
}

// "SOIL LAYER RECORD 3, FIELD 2 (DEPTH TO BOTTOM)", "LAYER 2, CURVE", or a place off the
// input as it is.
std::string recordAndField(const RunStop& stop) {
  std::string place = stop.record;
  if (stop.recordNumber > 0) place.append(" ").append(valueText(stop.recordNumber));
  if (stop.field > 0)
    place.append(", FIELD ")
        .append(valueText(stop.field))
        .append(" (")
        .append(stop.fieldName)
        .append(")");
  else if (stop.kind == StopKind::kModelValue)
    place.append(", ").append(stop.fieldName);
  return place;
}

std::string placeLine(const RunStop& stop) {
  std::string place;
  if (stop.line > 0) place.append("LINE ").append(std::to_string(stop.line)).append(", ");
  place.append(recordAndField(stop)).append(":");
  return stop.kind == StopKind::kModelValue ? upper(std::move(place)) : place;
}

// FOUND "1O.5", WHICH IS NOT A REAL NUMBER; or what is wrong alone when no value is named.
std::string valueLine(const RunStop& stop) {
  if (stop.found.empty() && !stop.quoted) return stop.what;
  std::string line = "FOUND ";
  line.append(stop.quoted ? quotedValue(stop.found, stop.foundLength) : stop.found)
      .append(", ")
      .append(stop.what);
  return stop.kind == StopKind::kModelValue ? upper(std::move(line)) : line;
}

// The block's lines between its two empty lines.
std::vector<std::string> blockLines(const RunStop& stop) {
  const auto indented = [](std::string_view text) { return std::string(1, ' ').append(text); };
  std::vector<std::string> lines{std::string(kDataErrorHeader), indented(placeLine(stop)),
                                 indented(valueLine(stop))};
  if (!stop.note.empty()) lines.push_back(indented(stop.note));
  return lines;
}

void writeBlock(TextOutput& output, const std::vector<std::string>& lines) {
  output.writeLine("");
  for (const std::string& line : lines) output.writeLine(line);
  output.writeLine("");
}

std::string joined(const std::vector<std::string>& lines) {
  std::string text;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) text += '\n';
    text += lines[i];
  }
  return text;
}

// The lines of one output kept in order.
class CollectedLines final : public TextOutput {
 public:
  void writeLine(std::string_view line) override { lines.emplace_back(line); }
  std::vector<std::string> lines;
};

// The area lists of the message file without the empty lines around them.
std::string areaCheckMessage(const ProblemData& data) {
  CollectedLines message;
  writeAreaCheckBlocks(data, message);
  std::vector<std::string>& lines = message.lines;
  while (!lines.empty() && lines.back().empty()) lines.pop_back();
  std::size_t first = 0;
  while (first < lines.size() && lines[first].empty()) ++first;
  lines.erase(lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(first));
  return joined(lines);
}

}  // namespace

void writeStop(const RunStop& stop, const ProblemData& data, const RunOutputs& outputs) {
  switch (stop.kind) {
    case StopKind::kDataError:
    case StopKind::kModelValue: {
      const std::vector<std::string> lines = blockLines(stop);
      writeBlock(outputs.report, lines);
      writeBlock(outputs.message, lines);
      writeBlock(outputs.console, lines);
      return;
    }
    case StopKind::kAreaChecks:
      writeDataCheckMessages(data, outputs);
      return;
    case StopKind::kNone:
    case StopKind::kLongCurve:
    case StopKind::kZeroPressure:
      return;
  }
}

std::string stopMessage(const RunStop& stop, const ProblemData& data) {
  switch (stop.kind) {
    case StopKind::kDataError:
    case StopKind::kModelValue:
      return joined(blockLines(stop));
    case StopKind::kAreaChecks:
      return areaCheckMessage(data);
    case StopKind::kLongCurve: {
      std::string message = recordAndField(stop);
      message.append(": ").append(valueLine(stop));
      return message;
    }
    case StopKind::kZeroPressure: {
      std::string message(kZeroPressureHeader);
      message.append("\n").append(stop.what);
      return message;
    }
    case StopKind::kNone:
      break;
  }
  return {};
}

std::string shownFound(const RunStop& stop) {
  if (!stop.quoted) return stop.found;
  std::string shown = visibleText(std::string_view(stop.found).substr(0, kShownValueLength));
  if (stop.foundLength > kShownValueLength || stop.found.size() < stop.foundLength)
    shown.append("...");
  return shown;
}

}  // namespace veldor
