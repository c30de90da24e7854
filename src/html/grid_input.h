#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace veldor::html {

// Where the records that a grid run replaces lie in an input data file, as line ranges
// [first, end): the counts record and the settlement point records.
struct PointRecordLines {
  std::size_t countsFirst = 0, countsEnd = 0;
  std::size_t pointsFirst = 0, pointsEnd = 0;
};

// Follows the record structure of the input data file (two title lines, the unit system,
// the counts, the layers, each curve's header, title and slope or pairs, then the points),
// knowing the counts and each curve's pair count from the problem as read. Nothing when the
// text ends first.
std::optional<PointRecordLines> locatePointRecords(std::string_view text, int layerCount,
                                                   const std::vector<int>& curvePairCounts,
                                                   int pointCount);

struct GridPoint {
  float x;
  float y;
};

// The same input data with its settlement points replaced by the given points, numbered
// from 1, each starting at layer 1; every other record is kept byte for byte.
std::string inputWithPoints(std::string_view text, const PointRecordLines& lines, int layerCount,
                            int curveCount, int areaCount, const std::vector<GridPoint>& points);

}  // namespace veldor::html
