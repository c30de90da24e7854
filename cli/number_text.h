#pragma once

#include <string>

// A value with a fixed number of decimals, as the report prints it: "2.282".
std::string fixedText(float value, int decimals);

// A value to at most three decimals without trailing zeros: "0.3", "10", "163.25".
std::string plainText(float value);
