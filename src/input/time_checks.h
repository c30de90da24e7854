#pragma once

#include <cstdint>
#include <vector>

#include "model/issue.h"
#include "model/problem.h"

namespace veldor {

// The time data of a problem that stop a run (status 15), each named by its item and JSON key:
//  - the time request: an unknown unit or face drainage; more than kMostSeriesTimes listed
//    times or kMostAskedValues isochrone times or degrees; a time, degree or isochrone time
//    that is no finite number or out of range; times not increasing; a logarithmic series
//    whose first time is not above 0, whose last is not above the first, or whose count is
//    negative or beyond 100000; an end-of-primary degree outside (0, 1); and, when times are
//    asked, both faces closed over a profile without a free-draining layer (among the layers
//    that yield sublayers), which leaves its layers no face to drain through;
//  - the loads' timing (areas, piles, drawn loads): a stage before time zero, a negative
//    construction or removal period, a removal before the load is fully applied; and, when
//    times are asked, rigid footings of different timings;
//  - the soils' consolidation data: a negative or non-finite c_v, permeability or c_h, a
//    free-draining flag neither 0 nor 1, an unknown secondary form, a negative secondary
//    index, a void-ratio form without a void ratio above 0, secondary compression in a
//    free-draining soil; and, in a problem that asks for time, a consolidating soil used by a
//    layer with neither c_v nor a permeability above 0;
//  - the drains: an identifier beyond 16 characters, an unknown pattern, a spacing or diameter
//    not above 0, a spacing not above the diameter, a smear ratio or permeability ratio below
//    1, a smear zone as wide as the drain's cell (its influence diameter), a negative discharge
//    capacity, layers that the profile does not have or out of order, drains in a
//    free-draining layer, a discharge capacity through layers that span no depth.
std::vector<Issue> timeIssues(const Problem& problem);

// The issue of consolidating layers firstLayer to lastLayer with no face to drain through:
// the time request's base_drainage, closed like the top.
Issue undrainedLayersIssue(std::int32_t firstLayer, std::int32_t lastLayer);

// The largest number of times in a logarithmic series, and listed.
inline constexpr std::int32_t kMostSeriesTimes = 100000;
// The largest number of isochrone times, and of degrees asked.
inline constexpr std::size_t kMostAskedValues = 100;

}  // namespace veldor
