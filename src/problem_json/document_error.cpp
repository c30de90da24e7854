#include "problem_json/document_error.h"

#include <charconv>

namespace veldor::problem_json {

std::string DocumentError::text() const {
  std::string place;
  if (line > 0) place = "line " + std::to_string(line) + ", column " + std::to_string(column);
  if (!pointer.empty()) place += (place.empty() ? "" : ", ") + pointer;
  return place.empty() ? message : place + ": " + message;
}

std::string pointerStep(std::string_view key) {
  std::string step;
  for (const char c : key) {
    if (c == '~')
      step += "~0";
    else if (c == '/')
      step += "~1";
    else
      step += c;
  }
  return step;
}

namespace {

// An issue numbers the pairs of a curve from 1, as the report does ("pairs/3/pressure");
// the document's arrays count from 0.
std::string documentField(const std::string& field) {
  constexpr std::string_view kPairs = "pairs/";
  if (!field.starts_with(kPairs)) return field;
  const char* first = field.data() + kPairs.size();
  const char* last = field.data() + field.size();
  long long pair = 0;
  const auto [end, status] = std::from_chars(first, last, pair);
  if (status != std::errc() || pair < 1) return field;
  return std::string(kPairs) + std::to_string(pair - 1) + std::string(end, last);
}

}  // namespace

std::string pointerOf(const Issue& issue) {
  // Appended piece by piece: GCC 12 warns falsely (-Wrestrict) on a literal + std::string&&.
  std::string pointer = "/";
  if (issue.kind == ItemKind::kProblem) return pointer.append(issue.field);
  // The time request and the map are single objects, not lists: "/time/base_drainage".
  if (issue.kind == ItemKind::kTime || issue.kind == ItemKind::kMap)
    return pointer.append(listKey(issue.kind)).append("/").append(issue.field);
  pointer.append(listKey(issue.kind)).append("/").append(std::to_string(issue.index - 1));
  return pointer.append("/").append(documentField(issue.field));
}

}  // namespace veldor::problem_json
