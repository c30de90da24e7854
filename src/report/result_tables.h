#pragma once

#include <cstdint>

#include "model/problem_data.h"
#include "report/format/text_output.h"

namespace veldor {

// Table 6, the average stress increases, block by block and page by page. The blocks of a
// large table are formatted on every hardware thread (threads = 0) or on the given number of
// threads; the lines are the same.
void writeTable6(const ProblemData& data, TextOutput& report, std::int32_t threads = 0);

// Table 7, the settlements, each block followed by its points' records in the plot file;
// threads as for Table 6.
void writeTable7(const ProblemData& data, TextOutput& report, TextOutput& plot,
                 std::int32_t threads = 0);

}  // namespace veldor
