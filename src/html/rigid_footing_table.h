#pragma once

#include <string>

#include "html/page_data.h"

namespace veldor::html {

// The section of the rigid footings (table "rigid-footings-table"): per footing its id, area,
// settlement at the centre, tilts along X and Y, total tilt as "1 in N" and least, mean and
// largest contact pressure. Empty for a page without rigid footings.
std::string rigidFootingSection(const PageData& page);

}  // namespace veldor::html
