#pragma once

#include <string>

#include "veldor/veldor_api.h"

// The map of an analysed run as CSV: a header "x,y,settlement", then one row per map point in
// the map's order (a grid's x index fastest), the positions in the length unit and the final
// settlement in the settlement unit, each the shortest text that reads back to the same
// double. Only the header when the run holds no map results.
std::string mapCsvText(const veldor_run* run);
