#pragma once

#include <cstdint>
#include <istream>
#include <vector>

#include "model/issue.h"
#include "model/problem.h"
#include "model/problem_data.h"
#include "report/format/text_output.h"

namespace veldor {

// Reads the input data into data, checks the loaded areas and builds the soil profile,
// writing to outputs what a run writes there: the trace to the console, data-error and
// data-check messages to the report and the message file. given receives the records as
// written, as far as the read went. linesRead receives the number of input lines read.
// Returns 0, or the status of the stop: 11, 12, 14 or 15.
std::int32_t readProblem(Problem& given, ProblemData& data, std::istream& input,
                         const RunOutputs& outputs, std::int64_t& linesRead);

// The same for a problem built as a model (through the library or from a JSON document),
// checked by checkProblem first: fills data from problem and builds the soil profile, bound
// by memory alone. A problem with issues stops with the status of the first, its message
// written as the reader writes a data error (and the area checks as the reader writes
// them); the issues go to `issues`. Returns 0, 12 or 15.
std::int32_t prepareProblem(const Problem& problem, ProblemData& data, const RunOutputs& outputs,
                            std::vector<Issue>& issues);

// The rest of a run after a read without a stop: Tables 1 to 5, the stress increases, the
// averages, Table 6, the settlements, Table 7 with the plot records, and the final page
// break. Returns 0, or the status of the stop: 13, 15 (also for a stress increase or a
// settlement that is no finite number), or 18 when the observer stopped it. With stressKept
// the stress increases already in data are kept (the same loads, points and depths), and
// only the step's lines are written.
std::int32_t analyseReadProblem(ProblemData& data, const RunOutputs& outputs,
                                bool stressKept = false);

// Both steps, as one run performs them between opening its files and closing them.
std::int32_t analyseProblem(ProblemData& data, std::istream& input, const RunOutputs& outputs);

}  // namespace veldor
