/*
 * Turns a position on a colour scale into a CSS hex colour by linear interpolation between fixed,
 * evenly spaced stops. One scale is for settlement bands and one for contact pressures, and both
 * share the same interpolation routine.
 */
#include "html/palette.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

namespace veldor::html {

namespace {

struct Rgb {
  // Channels run from 0 to 255 and are kept as doubles, so the interpolation in colourAt rounds
  // only once.
  double r, g, b;
};

// Nine evenly spaced stops of the viridis scale, light yellow first.
constexpr std::array<Rgb, 9> kViridis{{{253, 231, 37},
                                       {170, 220, 50},
                                       {92, 200, 99},
                                       {39, 173, 129},
                                       {33, 144, 141},
                                       {44, 113, 142},
                                       {59, 81, 139},
                                       {71, 44, 122},
                                       {68, 1, 84}}};

// ColorBrewer's nine-class sequential Oranges, the lightest first.
constexpr std::array<Rgb, kPressureStops + 1> kOranges{{{255, 245, 235},
                                                        {254, 230, 206},
                                                        {253, 208, 162},
                                                        {253, 174, 107},
                                                        {253, 141, 60},
                                                        {241, 105, 19},
                                                        {217, 72, 1},
                                                        {166, 54, 3},
                                                        {127, 39, 4}}};

// The colour at position t (0 to 1) of a scale linear between its evenly spaced stops.
template <std::size_t N>
std::string colourAt(const std::array<Rgb, N>& stops, double t) {
  // t must lie between 0 and 1. With nine stops, t = 0.3 gives position 2.4, so stops 2 and 3 are
  // mixed with weight 0.4 on the upper one. t = 1 gives position 8, where high stays on the last
  // stop and w is 0.
  const double position = t * (stops.size() - 1);
  const std::size_t low = static_cast<std::size_t>(std::floor(position));
  const std::size_t high = low + 1 < stops.size() ? low + 1 : low;
  const double w = position - low;
  auto mix = [&](double a, double b) { return static_cast<int>(std::lround(a + w * (b - a))); };
  // Seven characters for #rrggbb, plus the terminating null.
  char text[8];
  std::snprintf(text, sizeof text, "#%02x%02x%02x", mix(stops[low].r, stops[high].r),
                mix(stops[low].g, stops[high].g), mix(stops[low].b, stops[high].b));
  return text;
}

}  // namespace

std::string bandColour(int index, int count) {
  // Bands spread over the whole scale: with count 8, index 3 sits at t = 3/7, about 0.43. A single
  // band takes the first stop.
  return colourAt(kViridis, count > 1 ? static_cast<double>(index) / (count - 1) : 0.0);
}

// Clamping keeps a pressure outside its span on the end stops instead of indexing past the array.
std::string pressureColour(double t) { return colourAt(kOranges, std::clamp(t, 0.0, 1.0)); }

}  // namespace veldor::html
