#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "html/page_data.h"

namespace veldor::html {

// The most times the table gives a column each.
inline constexpr std::size_t kTableTimes = 12;

// The indices of the times the table shows: all of at most `most`, else `most` of them
// spread evenly from the first to the last.
std::vector<std::size_t> shownTimes(std::size_t count, std::size_t most = kTableTimes);

// The table of settlement in time ("time-table"), one row per point in input order, the
// largest-settling one marked: its final primary settlement, its settlement at the times
// shown, its degree of consolidation at the last time and its time to each degree asked
// ("never" when it is not reached, "-" when it is not a number). Then a note when it shows
// only some of the times.
std::string timeTable(const PageData& page);

}  // namespace veldor::html
