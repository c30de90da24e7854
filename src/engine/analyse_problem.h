#pragma once

#include <cstdint>
#include <istream>
#include <vector>

#include "model/issue.h"
#include "model/problem.h"
#include "model/problem_data.h"
#include "model/run_stop.h"
#include "report/format/text_output.h"

namespace veldor {

// Reads the input data into data, checks the loaded areas and builds the soil profile,
// writing to outputs what a run writes there: the trace to the console, the stop's
// messages to the report, the message file and the console. given receives the records as
// written, as far as the read went. Returns no stop, or the stop: status 11, 12, 14 or 15.
RunStop readProblem(Problem& given, ProblemData& data, std::istream& input,
                    const RunOutputs& outputs);

// The same for a problem built as a model (through the library or from a JSON document),
// checked by checkProblem first: fills data from problem and builds the soil profile, bound
// by memory alone. A problem with issues stops on the first, its message written as the
// reader writes a data error (and the area checks as the reader writes them); the issues go
// to `issues`. Returns no stop, or a stop of status 12 or 15.
RunStop prepareProblem(const Problem& problem, ProblemData& data, const RunOutputs& outputs,
                       std::vector<Issue>& issues);

// The rest of a run after a read without a stop: Tables 1 to 5, the stress increases, the
// averages, Table 6, the settlements, Table 7 with the plot records, and the final page
// break. Returns no stop, or the stop: 13, 15 (also for a stress increase or a settlement
// that is no finite number), or 18 when the observer stopped it. With stressKept
// the stress increases already in data are kept (the same loads, points and depths, from an
// analysis that completed) and only averaged again, and only the step's lines are written.
RunStop analyseReadProblem(ProblemData& data, const RunOutputs& outputs, bool stressKept = false);

// Both steps, as one run performs them between opening its files and closing them.
std::int32_t analyseProblem(ProblemData& data, std::istream& input, const RunOutputs& outputs);

}  // namespace veldor
