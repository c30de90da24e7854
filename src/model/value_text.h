#pragma once

#include <cstdint>
#include <string>

namespace veldor {

// A number as messages and free-format records write it: an integer in decimal, a real in
// its shortest form that reads back to the same float (double), "NaN", "Infinity" or
// "-Infinity".
std::string valueText(std::int32_t value);
std::string valueText(float value);
std::string valueText(double value);

}  // namespace veldor
