/*
 * Builds a MapView whose nodes lie on a grid turned by rotation degrees counter-clockwise about
 * the origin. Each node's settlement is f at its plan position. Nodes are stored row by row with i
 * fastest, so node (i, j) sits at index j × countX + i. For 11 × 11 nodes, (5, 5) is index 60.
 * Positions are narrowed to float, but f gets the double values.
 */
#pragma once

#include <cmath>
#include <functional>

#include "html/page_data.h"

namespace veldor::html {

using PlanField = std::function<double(double, double)>;

// A grid map whose settlements are a field of plan position, with its nodes' plan positions.
inline MapView gridMap(double originX, double originY, double spacingX, double spacingY, int countX,
                       int countY, double rotation, const PlanField& f) {
  MapView map;
  map.countX = countX;
  map.countY = countY;
  map.originX = originX;
  map.originY = originY;
  map.spacingX = spacingX;
  map.spacingY = spacingY;
  map.rotation = rotation;
  const double angle = rotation * 3.14159265358979323846 / 180.0;
  for (int j = 0; j < countY; ++j) {
    for (int i = 0; i < countX; ++i) {
      const double u = i * spacingX, v = j * spacingY;
      const double x = originX + u * std::cos(angle) - v * std::sin(angle);
      const double y = originY + u * std::sin(angle) + v * std::cos(angle);
      map.x.push_back(static_cast<float>(x));
      map.y.push_back(static_cast<float>(y));
      map.settlement.push_back(f(x, y));
    }
  }
  return map;
}

}  // namespace veldor::html
