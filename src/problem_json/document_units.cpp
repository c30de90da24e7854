#include "problem_json/document_units.h"

#include "model/problem.h"
#include "model/unit_system.h"

namespace veldor::problem_json {

namespace {
constexpr DocumentUnits kUsUnits{"ft", "ksf", "lb/ft3", "kip", "percent"};
constexpr DocumentUnits kSiUnits{"m", "kPa", "kN/m3", "kN", "percent"};
}  // namespace

std::string_view unitSystemName(std::int32_t unitSystem) {
  if (unitSystem == kUsGravitational) return "US";
  if (unitSystem == kSiAbsolute) return "SI";
  return {};
}

std::int32_t unitSystemNamed(std::string_view name) {
  if (name == "US") return kUsGravitational;
  if (name == "SI") return kSiAbsolute;
  return 0;
}

const DocumentUnits& documentUnits(std::int32_t unitSystem) {
  return unitSystem == kSiAbsolute ? kSiUnits : kUsUnits;
}

std::string_view shapeName(std::int32_t shape) {
  if (shape == kRectangle) return "rectangle";
  if (shape == kCircle) return "circle";
  return {};
}

std::int32_t shapeNamed(std::string_view name) {
  if (name == "rectangle") return kRectangle;
  if (name == "circle") return kCircle;
  return 0;
}

}  // namespace veldor::problem_json
