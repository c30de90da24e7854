#pragma once

#include <string>

namespace veldor::html {

// Colour of band index (0 = lowest values) out of count, from a perceptually uniform
// sequential scale whose lightness falls steadily from the lowest band to the highest, so
// that the order reads for colour-blind readers and in grey print.
std::string bandColour(int index, int count);

// Colour of a contact pressure at position t of its scale (0 the least, 1 the largest): a
// second sequential scale, of one hue (orange, nearly white to dark brown) whose lightness
// falls steadily, so that it reads apart from the settlement bands beneath and in grey print.
std::string pressureColour(double t);

// The pressure scale is linear between this many intervals of its stops: a gradient with a
// stop at each k / kPressureStops draws it exactly.
inline constexpr int kPressureStops = 8;

}  // namespace veldor::html
