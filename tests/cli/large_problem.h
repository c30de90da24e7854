#pragma once

#include <sstream>
#include <string>

namespace veldor::testing {

// A problem whose stress step takes a while: circles of 10 ft diameter loaded with 1 ksf on a
// grid, as many points beneath them, one layer depth ft deep on an F-log P slope.
inline std::string largeProblem(int loads, int points, int depth) {
  std::ostringstream text;
  text << "LARGE PROBLEM\n\n1\n1 1 " << points << ' ' << loads << "\n1 " << depth
       << " 120.0 1 1.0\n1 0\nSLOPE\n1.0\n";
  for (int p = 1; p <= points; ++p)
    text << p << ' ' << 3 * (p % 20) << ' ' << 3 * (p / 20) << " 1\n";
  for (int i = 1; i <= loads; ++i)
    text << 'C' << i << "\n2 " << 4 * (i % 15) << ' ' << 4 * (i / 15) << " 10 10 0 1 0\n";
  text << "0\n1\n";
  return text.str();
}

}  // namespace veldor::testing
