#include "input/map_checks.h"

#include <cmath>
#include <string>
#include <utility>

#include "input/map_layout.h"
#include "model/value_text.h"
#include "veldor/veldor.h"

namespace veldor {

namespace {

class MapChecks {
 public:
  explicit MapChecks(std::vector<Issue>& issues) : issues_(issues) {}

  void add(std::string field, std::string value, std::string message) {
    issues_.push_back({VELDOR_STATUS_INPUT_OUT_OF_RANGE, ItemKind::kMap, 0, std::move(field),
                       std::move(value), std::move(message)});
  }
  bool finite(const std::string& field, double value) {
    if (std::isfinite(value)) return true;
    add(field, valueText(value), "is not a finite number");
    return false;
  }
  bool floatFinite(const std::string& field, double value) {
    if (!finite(field, value)) return false;
    if (std::isfinite(static_cast<float>(value))) return true;
    add(field, valueText(value), "is beyond the range of a 32-bit float, as a point's position is");
    return false;
  }

 private:
  std::vector<Issue>& issues_;
};

bool checkGrid(MapChecks& checks, const MapRequest& map) {
  bool good = checks.finite("grid/origin/0", map.originX);
  good = checks.finite("grid/origin/1", map.originY) && good;
  good = checks.finite("grid/rotation", map.rotation) && good;
  const double spacings[2] = {map.spacingX, map.spacingY};
  const std::int32_t counts[2] = {map.countX, map.countY};
  for (int axis = 0; axis < 2; ++axis) {
    const std::string at = std::string("/") + std::to_string(axis);
    if (!(std::isfinite(spacings[axis]) && spacings[axis] > 0.0)) {
      checks.add("grid/spacing" + at, valueText(spacings[axis]), "is not a finite spacing above 0");
      good = false;
    }
    if (counts[axis] < 1) {
      checks.add("grid/counts" + at, valueText(counts[axis]), "is not a count of 1 or more");
      good = false;
    }
  }
  return good;
}

// The grid's four corners, where its positions are largest, must be floats.
void checkGridExtent(MapChecks& checks, const MapRequest& map) {
  const MapLayout layout(map);
  const std::int64_t last = layout.count() - 1;
  const std::int64_t corners[4] = {0, layout.columns() - 1, last - (layout.columns() - 1), last};
  for (const std::int64_t corner : corners) {
    const MapPosition position = layout.at(corner);
    if (std::isfinite(position.x) && std::isfinite(position.y)) continue;
    checks.add("grid", std::string("point ") + std::to_string(corner + 1),
               "lies beyond the range of a 32-bit float, as a point's position is: the grid "
               "reaches too far");
    return;
  }
}

bool checkList(MapChecks& checks, const MapRequest& map) {
  if (map.points.empty()) {
    checks.add("points", "0 points", "holds no point: a list map needs at least one");
    return false;
  }
  for (std::size_t k = 0; k < map.points.size(); ++k) {
    const std::string at = std::string("points/") + std::to_string(k);
    if (!checks.floatFinite(at + "/0", map.points[k].x) ||
        !checks.floatFinite(at + "/1", map.points[k].y))
      return false;
  }
  return true;
}

void checkSections(MapChecks& checks, const MapRequest& map) {
  for (std::size_t k = 0; k < map.sections.size(); ++k) {
    const MapSection& section = map.sections[k];
    const std::string at = std::string("sections/") + std::to_string(k);
    if (section.id.empty()) checks.add(at + "/id", "\"\"", "is empty: a section needs a name");
    if (section.id.size() > kMapSectionIdLength)
      checks.add(at + "/id", section.id,
                 std::string("is ") + std::to_string(section.id.size()) +
                     " characters long, more than the " + std::to_string(kMapSectionIdLength) +
                     " it may have");
    for (std::size_t before = 0; before < k; ++before) {
      if (map.sections[before].id != section.id) continue;
      checks.add(at + "/id", section.id,
                 std::string("names section ") + std::to_string(before) +
                     " too: each section needs its own");
      break;
    }
    const bool finiteEnds = checks.finite(at + "/from/0", section.from.x) &&
                            checks.finite(at + "/from/1", section.from.y) &&
                            checks.finite(at + "/to/0", section.to.x) &&
                            checks.finite(at + "/to/1", section.to.y);
    if (finiteEnds && section.from.x == section.to.x && section.from.y == section.to.y)
      checks.add(at + "/to", valueText(section.to.x) + ", " + valueText(section.to.y),
                 "is its start too: a section needs two different ends");
  }
}

}  // namespace

std::vector<Issue> mapIssues(const Problem& problem) {
  std::vector<Issue> issues;
  if (!problem.map) return issues;
  const MapRequest& map = *problem.map;
  MapChecks checks(issues);
  bool positioned = false;
  if (map.kind == kMapGrid) {
    positioned = checkGrid(checks, map);
  } else if (map.kind == kMapList) {
    positioned = checkList(checks, map);
  } else {
    checks.add("kind", valueText(map.kind), "is neither 1 (a grid) nor 2 (a list of points)");
  }
  const std::int64_t count = mapPointCount(map);
  if (positioned && count > kMostMapPoints) {
    checks.add(
        map.kind == kMapGrid ? "grid/counts" : "points", std::to_string(count) + " points",
        std::string("are more than the ") + std::to_string(kMostMapPoints) + " a map may have");
  } else if (positioned && map.kind == kMapGrid) {
    checkGridExtent(checks, map);
  }
  const auto layers = static_cast<std::int32_t>(problem.layers.size());
  if (map.startLayer < 1 || map.startLayer > layers)
    checks.add("start_layer", valueText(map.startLayer),
               std::string("names no layer: the problem has ") + std::to_string(layers));
  checkSections(checks, map);
  return issues;
}

}  // namespace veldor
