#pragma once

#include <nlohmann/json.hpp>
#include <span>

#include "api/api_run.h"

namespace veldor::api {

// The map of an analysed problem that has one: its layout, the smallest and largest
// settlement and where they are, for a grid the worst differential settlement and angular
// distortion between neighbours (along x, along y, on the diagonals and the worst pairs), and
// the settlements, a grid's as rows of countX values, a list's with the points' positions.
// Settlements in the settlement unit, positions in the length unit.
nlohmann::ordered_json mapResultsJson(const veldor_run& run);
// The same for the settlements of the problem's map given in the map's order (as many as
// the map has points): the map put together from tasks that each computed some of them.
nlohmann::ordered_json mapResultsJson(const Problem& problem, std::span<const double> settlements);

}  // namespace veldor::api
