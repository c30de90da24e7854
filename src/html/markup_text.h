#pragma once

#include <string>
#include <string_view>

namespace veldor::html {

// A number with a fixed count of decimals, written without the C locale; "-0" comes out as
// "0".
std::string fixed(double value, int decimals);

// Text made safe inside HTML or SVG elements and attribute values.
std::string escaped(std::string_view text);

// Text without its leading and trailing blanks.
std::string_view trimmed(std::string_view text);

// A load with its unit, to about three figures: no decimals from 100, one from 10, else two.
std::string loadText(float value, std::string_view unit);

// Decimals that show a step of this size (0.25 needs 2, 5 needs 0).
int decimalsForStep(double step);

}  // namespace veldor::html
