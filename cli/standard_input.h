#pragma once

#include <string>

// Reads the whole of standard input, as bytes, into text. False with the reason when it
// holds more than any input data file needs (a device such as /dev/zero never ends).
bool readStandardInput(std::string& text, std::string& reason);
