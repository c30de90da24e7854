#include "settlement/sublayer_stop.h"

#include <utility>

#include "model/value_text.h"
#include "veldor/veldor.h"

namespace veldor {

std::string pointPlace(const ProblemData& data, std::int32_t point, std::string_view place) {
  std::string text = "SETTLEMENT POINT ";
  text.append(valueText(point))
      .append(" (POINT NO. ")
      .append(valueText(data.points[point].number))
      .append("), ")
      .append(place);
  return text;
}

RunStop sublayerStop(const ProblemData& data, std::int32_t point, std::int32_t sublayer,
                     std::string what) {
  RunStop stop;
  stop.status = VELDOR_STATUS_INPUT_OUT_OF_RANGE;
  stop.kind = StopKind::kDataError;
  stop.record = pointPlace(data, point, "SUBLAYER " + valueText(sublayer));
  stop.what = std::move(what);
  return stop;
}

}  // namespace veldor
