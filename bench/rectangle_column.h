#pragma once

#include <array>
#include <functional>
#include <vector>

#include "stress/stress_options.h"

// The classic rectangle beside the polygon. Its own file, since the classic rectangle and the
// polygon each name a plan point of their own.
namespace veldor::bench {

// The corners of an unturned rectangle centred on the origin as the stress step places them,
// anticlockwise from (-x/2, -y/2).
std::array<std::array<double, 2>, 4> rectangleCorners(float xLength, float yLength);

// What the stress step does for that rectangle at one settlement point: the corner rectangles,
// then the depth loop of the given instruction set over the depths, adding to a column of
// stresses. The depths are kept by the caller.
std::function<void(float*)> rectangleColumn(float xLength, float yLength, float pointX,
                                            float pointY, const std::vector<float>& depths,
                                            InstructionSet set);

}  // namespace veldor::bench
