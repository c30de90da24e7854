#pragma once

#include <vector>

#include "html/page_data.h"

namespace veldor::html {

struct PlanXY {
  double x;
  double y;
};

using Polygon = std::vector<PlanXY>;

// The part of the plan where the field lies between two levels, as a set of convex pieces
// that together cover it without overlap.
struct ContourBand {
  float lower;
  float upper;
  std::vector<Polygon> pieces;
};

struct IsoSegment {
  PlanXY from;
  PlanXY to;
};

// Where the field equals one level.
struct IsoLine {
  float level;
  std::vector<IsoSegment> segments;
};

// Band boundaries at a round step (1, 2, 2.5 or 5 times a power of ten) that enclose
// [minimum, maximum] in about targetBands bands; at least two levels. A field without range
// gets one band of one step around its value.
std::vector<float> bandLevels(float minimum, float maximum, int targetBands);

// Filled bands between consecutive levels. The field is taken as linear on the two
// triangles of each grid cell (split along the diagonal from (i, j) to (i + 1, j + 1)), so
// each boundary is exact for a plane field. Values outside the levels fall in no band.
std::vector<ContourBand> fillBands(const GridField& field, const std::vector<float>& levels);

// The lines of the given levels, on the same triangles as fillBands.
std::vector<IsoLine> isoLines(const GridField& field, const std::vector<float>& levels);

// The same on the triangles of scattered points.
std::vector<ContourBand> fillBands(const PointField& field, const std::vector<float>& levels);
std::vector<IsoLine> isoLines(const PointField& field, const std::vector<float>& levels);

// The area of a polygon (positive whatever its orientation).
double polygonArea(const Polygon& polygon);

}  // namespace veldor::html
