#include "model/issue.h"

#include <utility>

#include "veldor/veldor.h"

namespace veldor {

void FirstRefusal::refuse(ItemKind kind, std::size_t position, std::string field, std::string value,
                          std::string message) {
  if (issue) return;
  issue = Issue{VELDOR_STATUS_INPUT_OUT_OF_RANGE,
                kind,
                kind == ItemKind::kProblem || kind == ItemKind::kMap
                    ? 0
                    : static_cast<std::int32_t>(position + 1),
                std::move(field),
                std::move(value),
                std::move(message)};
}

RunStop stopOf(const Issue& issue) {
  RunStop stop;
  stop.status = issue.status;
  stop.kind = issue.status == VELDOR_STATUS_AREA_CHECKS_FAILED ? StopKind::kAreaChecks
                                                               : StopKind::kModelValue;
  stop.record = itemName(issue.kind);
  for (char& c : stop.record)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  stop.recordNumber = issue.index;
  stop.fieldName = issue.field;
  stop.found = issue.value;
  stop.what = "which ";
  stop.what.append(issue.message);
  return stop;
}

}  // namespace veldor
