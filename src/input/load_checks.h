#pragma once

#include <vector>

#include "model/issue.h"
#include "model/problem.h"

namespace veldor {

// The drawn loads' values that stop a run (status 15), each named by its load and JSON key:
// an identifier longer than 16 characters, an unknown kind, an outline that is no simple
// polygon (fewer than three vertices, a coordinate that is no finite number, two vertices in
// the same place, edges that cross or touch, no area), a centreline that is not two distinct
// points, a load plane above the ground or below the profile, and the values of each kind out
// of range (a pressure no finite number; a fill's or embankment's unit weight or height
// negative; a strip of no width; an embankment of no width at all; an excavation not below
// the ground or deeper than the profile, a point load not at one vertex, a line load not
// between two distinct ones); then the kinds the problem's stress method does not spread.
// The stress method and Westergaard's Poisson's ratio are checked first, as the problem's.
std::vector<Issue> drawnLoadIssues(const Problem& problem);

// The rigid footings' values that stop a run (status 15), each named by its area and the key
// "rigid": a rigidity neither 0 nor 1, a rigid circle under the 2:1 stress method, which
// takes rigid rectangles only, and the first rigid area beyond kMostRigidAreas.
std::vector<Issue> rigidAreaIssues(const Problem& problem);

}  // namespace veldor
