#include "model/issue.h"

#include "veldor/veldor.h"

namespace veldor {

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
