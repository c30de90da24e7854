#pragma once

#include <string>
#include <utility>
#include <vector>

#include "html/chart_axes.h"

namespace veldor::html {

// The pieces the depth charts draw with: coordinates to a tenth of a pixel, lines and text
// with a style class, lines thinned to what the eye can see, and their axes.

std::string px(double value);

void line(std::string& svg, double x1, double y1, double x2, double y2, const char* cls);

void text(std::string& svg, double x, double y, const std::string& content, const char* cls,
          const char* anchor = "start");

using PixelLine = std::vector<std::pair<double, double>>;

// The vertices that keep the line within a quarter of a pixel of its drawing at full detail
// (Ramer and Douglas's simplification), ends included. Hundreds of sublayers on a 340-pixel
// depth axis would otherwise draw several vertices on every pixel.
PixelLine simplified(const PixelLine& xy);

// The simplified line as a polyline of class cls.
std::string polyline(const PixelLine& xy, const char* cls);

// A value axis along the bottom (y = bottom) of a panel reaching up to y = top: gridlines,
// ticks and their labels, and its title.
void valueAxis(std::string& svg, const AxisMap& map, const Ticks& ticks, const std::string& title,
               double top, double bottom);

// Depth ticks along the left edge of a panel, labelled with their depths, and the axis title
// turned upright at height middle.
void depthAxis(std::string& svg, const AxisMap& depth, const Ticks& ticks, double left,
               const std::string& unit, double middle);

}  // namespace veldor::html
