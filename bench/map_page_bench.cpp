// The settlement map's bands on a synthetic 1000 x 1000 grid (a trough on a slope, turned 15
// degrees), side by side in one benchmark run: the triangles' pieces as the plan's contours
// cut them (the straightforward way, one piece per cut triangle and per run of whole cells)
// against the pieces merged into whole areas, then the page's map section and the GeoJSON
// made from them. Counters give the pieces or rings, their vertices and the text's bytes. Run
// by hand, not a CTest test:
//   map_page_bench --benchmark_repetitions=3 --benchmark_report_aggregates_only=true
#include <benchmark/benchmark.h>

#include <cmath>

#include "html/band_outlines.h"
#include "html/contour_bands.h"
#include "html/map_geojson.h"
#include "html/map_section.h"
#include "html/map_surface.h"

namespace {

using namespace veldor::html;

constexpr int kCount = 1000;
constexpr double kSpacing = 0.1;

double trough(double x, double y) {
  return 20 * std::exp(-((x - 40) * (x - 40) + (y - 50) * (y - 50)) / 400) + 0.05 * x;
}

MapView syntheticMap() {
  MapView map;
  map.countX = map.countY = kCount;
  map.spacingX = map.spacingY = kSpacing;
  map.rotation = 15;
  const double angle = 15 * 3.14159265358979323846 / 180;
  for (int j = 0; j < kCount; ++j) {
    for (int i = 0; i < kCount; ++i) {
      const double u = i * kSpacing, v = j * kSpacing;
      const double x = u * std::cos(angle) - v * std::sin(angle);
      const double y = u * std::sin(angle) + v * std::cos(angle);
      map.x.push_back(static_cast<float>(x));
      map.y.push_back(static_cast<float>(y));
      map.settlement.push_back(trough(x, y));
    }
  }
  map.sections = {{"A", 0, 50, 80, 50}};
  map.worst = {{39, 50, 41, 50, 0.004}};
  return map;
}

const MapView& theMap() {
  static const MapView map = syntheticMap();
  return map;
}

void trianglePieces(benchmark::State& state) {
  const MapView& map = theMap();
  GridField grid{0,      0, static_cast<float>(kSpacing), static_cast<float>(kSpacing), kCount,
                 kCount, {}};
  for (double s : map.settlement) grid.value.push_back(static_cast<float>(s));
  const std::vector<float> levels = mapLevels(map);
  std::size_t pieces = 0, vertices = 0;
  for (auto _ : state) {
    const std::vector<ContourBand> bands = fillBands(grid, levels);
    pieces = vertices = 0;
    for (const ContourBand& band : bands) {
      pieces += band.pieces.size();
      for (const Polygon& piece : band.pieces) vertices += piece.size();
    }
  }
  state.counters["pieces"] = static_cast<double>(pieces);
  state.counters["vertices"] = static_cast<double>(vertices);
}

void mergedOutlines(benchmark::State& state) {
  const MapView& map = theMap();
  const MapSurface surface = mapSurface(map);
  const std::vector<float> levels = mapLevels(map);
  std::size_t rings = 0, vertices = 0;
  for (auto _ : state) {
    const std::vector<BandOutline> bands = bandOutlines(surface, levels);
    rings = vertices = 0;
    for (const BandOutline& band : bands) {
      for (const BandArea& area : band.areas) {
        rings += 1 + area.holes.size();
        vertices += area.outer.size();
        for (const Polygon& hole : area.holes) vertices += hole.size();
      }
    }
  }
  state.counters["rings"] = static_cast<double>(rings);
  state.counters["vertices"] = static_cast<double>(vertices);
}

void mapPageSection(benchmark::State& state) {
  PageData page;
  page.units = {"m", "kPa", "kN", "mm"};
  page.map = theMap();
  std::size_t bytes = 0;
  for (auto _ : state) bytes = mapSection(page).size();
  state.counters["bytes"] = static_cast<double>(bytes);
}

void geoJson(benchmark::State& state) {
  std::size_t bytes = 0;
  for (auto _ : state) bytes = mapGeoJson(theMap(), "mm").size();
  state.counters["bytes"] = static_cast<double>(bytes);
}

}  // namespace

BENCHMARK(trianglePieces)->Unit(benchmark::kMillisecond);
BENCHMARK(mergedOutlines)->Unit(benchmark::kMillisecond);
BENCHMARK(mapPageSection)->Unit(benchmark::kMillisecond);
BENCHMARK(geoJson)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
