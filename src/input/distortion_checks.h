#pragma once

#include <vector>

#include "model/issue.h"
#include "model/problem.h"

namespace veldor {

// The distortion checks of a problem that stop a run (status 15), each an issue of the problem
// whose field is the JSON key below "distortion", e.g. "distortion/pairs/1/points/0":
//  - limits (the problem's and each check's own): a value that is not a finite number above
//    0, a criterion the published table does not name or one of another measure, both a
//    value and a criterion; a relative-deflection limit on a pair or a footprint, which have
//    none;
//  - every check: an identifier empty, beyond 16 characters, or repeated among the checks
//    of its kind; a point the problem does not have; a point named twice; two points at one
//    place;
//  - a pair of other than two points, or a tilt taken from a footprint the problem does not
//    name; a line of fewer than two points; a footprint of fewer than three, or with all of
//    them on one line.
std::vector<Issue> distortionIssues(const Problem& problem);

}  // namespace veldor
