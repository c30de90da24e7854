#include "html/palette.h"

#include <array>
#include <cmath>
#include <cstdio>

namespace veldor::html {

namespace {

struct Rgb {
  double r, g, b;
};

// Nine evenly spaced stops of the viridis scale, light yellow first.
constexpr std::array<Rgb, 9> kStops{{{253, 231, 37},
                                     {170, 220, 50},
                                     {92, 200, 99},
                                     {39, 173, 129},
                                     {33, 144, 141},
                                     {44, 113, 142},
                                     {59, 81, 139},
                                     {71, 44, 122},
                                     {68, 1, 84}}};

}  // namespace

std::string bandColour(int index, int count) {
  const double t = count > 1 ? static_cast<double>(index) / (count - 1) : 0.0;
  const double position = t * (kStops.size() - 1);
  const std::size_t low = static_cast<std::size_t>(std::floor(position));
  const std::size_t high = low + 1 < kStops.size() ? low + 1 : low;
  const double w = position - low;
  auto mix = [&](double a, double b) { return static_cast<int>(std::lround(a + w * (b - a))); };
  char text[8];
  std::snprintf(text, sizeof text, "#%02x%02x%02x", mix(kStops[low].r, kStops[high].r),
                mix(kStops[low].g, kStops[high].g), mix(kStops[low].b, kStops[high].b));
  return text;
}

}  // namespace veldor::html
