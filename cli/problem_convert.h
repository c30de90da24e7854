#pragma once

#include <ostream>
#include <string>

// Whether a name is that of a JSON problem document (it ends in .json, in any case); every
// other name is that of an input data file.
bool namesJsonProblem(const std::string& name);

// Reads the problem of input (a JSON problem document or an input data file, by its name)
// through the library and writes it to output in the format its name gives. An input that
// stops on its read, or a problem the output's format cannot hold, writes nothing. Prints
// what it did to out and why it failed to err; returns the exit status: 0, or the status of
// the read's stop or of the write.
int convertProblem(const std::string& input, const std::string& output, std::ostream& out,
                   std::ostream& err);
