#pragma once

#include <cstdint>
#include <string_view>

namespace veldor::problem_json {

inline constexpr std::string_view kFormatName = "veldor-problem";
inline constexpr std::int32_t kFormatVersion = 1;

// The units in which a document gives its values, by the names of its "units" object.
struct DocumentUnits {
  std::string_view length;
  std::string_view pressure;
  std::string_view unitWeight;
  std::string_view pileLoad;
  std::string_view strain;
};

// The name of a unit system in the document ("US", "SI"); empty for a number that names none.
std::string_view unitSystemName(std::int32_t unitSystem);
// The unit system a name gives; 0 for a name that gives none.
std::int32_t unitSystemNamed(std::string_view name);

// The units of unit system 1 or 2.
const DocumentUnits& documentUnits(std::int32_t unitSystem);

// The keys of the "units" object with the unit each names in units, in document order.
struct UnitEntry {
  std::string_view key;
  std::string_view DocumentUnits::*unit;
};
inline constexpr UnitEntry kUnitEntries[] = {
    {"length", &DocumentUnits::length},          {"pressure", &DocumentUnits::pressure},
    {"unit_weight", &DocumentUnits::unitWeight}, {"pile_load", &DocumentUnits::pileLoad},
    {"strain", &DocumentUnits::strain},
};

// The names of the area shapes in the document; empty for a shape that has none.
std::string_view shapeName(std::int32_t shape);
// The shape a name gives; 0 for a name that gives none.
std::int32_t shapeNamed(std::string_view name);

}  // namespace veldor::problem_json
