#pragma once

#include <string_view>

namespace veldor::html {

// The style sheet of the report page, for screen, phone and A4 print.
extern const std::string_view kPageStyle;

// The rules of the stress chart of a soil described by models, added only to a page that
// draws one.
extern const std::string_view kStressChartStyle;

// The rules of the rigid footings' marks on the plan, added only to a page that has one.
extern const std::string_view kRigidFootingStyle;

// The rules of the settlement in time, added only to a page of a problem that asks for time.
extern const std::string_view kTimeStyle;

// The rules of the settlement plates, added only to a page that has one.
extern const std::string_view kPlateStyle;

// The rules of the settlement map and its sections, added only to a page that has a map.
extern const std::string_view kMapStyle;

}  // namespace veldor::html
