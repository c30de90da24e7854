#include "api/stop_details.h"

#include <algorithm>

#include "report/stop_message.h"

namespace veldor::api {

veldor_error_info describeStop(const RunStop& stop, const ProblemData& data) {
  veldor_error_info info{};
  info.status = stop.status;
  info.line = static_cast<std::int32_t>(std::clamp<std::int64_t>(stop.line, 0, INT32_MAX));
  info.record_number = stop.recordNumber;
  info.field_number = stop.field;
  copyText(info.record_name, stop.record);
  copyText(info.field_name, stop.fieldName);
  copyText(info.found, shownFound(stop));
  const std::string message = stopMessage(stop, data);
  copyText(info.message, message.empty() ? veldor_status_text(stop.status) : message);
  return info;
}

veldor_error_info describeFailure(std::int32_t status, std::string_view message) {
  veldor_error_info info{};
  info.status = status;
  copyText(info.message, message);
  return info;
}

}  // namespace veldor::api
