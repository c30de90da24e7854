#include "html/svg_parts.h"

#include <algorithm>
#include <cmath>

#include "html/markup_text.h"

namespace veldor::html {

namespace {

void keepVertices(const PixelLine& xy, std::size_t first, std::size_t last,
                  std::vector<bool>& kept) {
  constexpr double kTolerance = 0.25;
  const auto [x0, y0] = xy[first];
  const auto [x1, y1] = xy[last];
  const double length = std::hypot(x1 - x0, y1 - y0);
  double farthest = 0;
  std::size_t at = first;
  for (std::size_t k = first + 1; k < last; ++k) {
    const auto [x, y] = xy[k];
    const double off = length > 0 ? std::fabs((x1 - x0) * (y0 - y) - (x0 - x) * (y1 - y0)) / length
                                  : std::hypot(x - x0, y - y0);
    if (off > farthest) {
      farthest = off;
      at = k;
    }
  }
  if (farthest <= kTolerance) return;
  kept[at] = true;
  keepVertices(xy, first, at, kept);
  keepVertices(xy, at, last, kept);
}

}  // namespace

std::string px(double value) { return fixed(value, 1); }

void line(std::string& svg, double x1, double y1, double x2, double y2, const char* cls) {
  svg += "<line class=\"" + std::string(cls) + "\" x1=\"" + px(x1) + "\" y1=\"" + px(y1) +
         "\" x2=\"" + px(x2) + "\" y2=\"" + px(y2) + "\"/>";
}

void text(std::string& svg, double x, double y, const std::string& content, const char* cls,
          const char* anchor) {
  svg += "<text class=\"" + std::string(cls) + "\" x=\"" + px(x) + "\" y=\"" + px(y) +
         "\" text-anchor=\"" + anchor + "\">" + escaped(content) + "</text>";
}

PixelLine simplified(const PixelLine& xy) {
  if (xy.empty()) return xy;
  std::vector<bool> kept(xy.size(), false);
  kept.front() = kept.back() = true;
  keepVertices(xy, 0, xy.size() - 1, kept);
  PixelLine out;
  for (std::size_t k = 0; k < xy.size(); ++k) {
    if (kept[k]) out.push_back(xy[k]);
  }
  return out;
}

std::string polyline(const PixelLine& xy, const char* cls) {
  std::string svg = "<polyline class=\"" + std::string(cls) + "\" points=\"";
  for (const auto& [x, y] : simplified(xy)) svg += px(x) + "," + px(y) + " ";
  return svg + "\"/>";
}

void valueAxis(std::string& svg, const AxisMap& map, const Ticks& ticks, const std::string& title,
               double top, double bottom) {
  const int decimals = std::min(decimalsForStep(ticks.step), 4);
  for (double v : ticks.values) {
    const double x = map(v);
    line(svg, x, top, x, bottom, "gridline");
    line(svg, x, bottom, x, bottom + 5, "tick");
    text(svg, x, bottom + 18, fixed(v, decimals), "tick-label", "middle");
  }
  text(svg, 0.5 * (map.pixelLow + map.pixelHigh), bottom + 38, title, "axis-title", "middle");
}

void depthAxis(std::string& svg, const AxisMap& depth, const Ticks& ticks, double left,
               const std::string& unit, double middle) {
  const int decimals = std::min(decimalsForStep(ticks.step), 3);
  for (double v : ticks.values) {
    const double y = depth(v);
    line(svg, left - 5, y, left, y, "tick");
    text(svg, left - 8, y + 4, fixed(v, decimals), "tick-label", "end");
  }
  svg += "<text class=\"axis-title\" transform=\"translate(16 " + px(middle) +
         ") rotate(-90)\" text-anchor=\"middle\">Depth (" + unit + ")</text>";
}

}  // namespace veldor::html
