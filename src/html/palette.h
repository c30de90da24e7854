#pragma once

#include <string>

namespace veldor::html {

// Colour of band index (0 = lowest values) out of count, from a perceptually uniform
// sequential scale whose lightness falls steadily from the lowest band to the highest, so
// that the order reads for colour-blind readers and in grey print.
std::string bandColour(int index, int count);

}  // namespace veldor::html
