#include "problem_json/document_names.h"

#include <array>

#include "model/problem.h"

namespace veldor::problem_json {

namespace {

constexpr std::array<NamedValue, 7> kSoilModels{{
    {kCurveModel, "curve"},
    {kCompressionIndices, "compression_indices"},
    {kCompressionRatios, "compression_ratios"},
    {kConstrainedModulus, "constrained_modulus"},
    {kVolumeCompressibility, "volume_compressibility"},
    {kModulusNumber, "modulus_number"},
    {kElasticModulus, "elastic_modulus"},
}};
static_assert(kSoilModels.size() == kLastSoilModel + 1);

constexpr std::array<NamedValue, 4> kPreconsolidationForms{{
    {kNormallyConsolidated, "normally_consolidated"},
    {kPreconsolidationPressure, "pressure"},
    {kOverconsolidationRatio, "overconsolidation_ratio"},
    {kPreoverburdenPressure, "preoverburden_pressure"},
}};
static_assert(kPreconsolidationForms.size() == kLastPreconsolidationForm + 1);

constexpr std::array<NamedValue, 7> kLoadKinds{{
    {kPolygonLoad, "polygon"},
    {kFillLoad, "fill"},
    {kExcavationLoad, "excavation"},
    {kStripLoad, "strip"},
    {kEmbankmentLoad, "embankment"},
    {kPointLoad, "point"},
    {kLineLoad, "line"},
}};
static_assert(kLoadKinds.size() == kLastLoadKind);

constexpr std::array<NamedValue, 3> kStressMethods{{
    {kBoussinesq, "boussinesq"},
    {kWestergaard, "westergaard"},
    {kTwoToOne, "two_to_one"},
}};
static_assert(kStressMethods.size() == kLastStressMethod + 1);

constexpr std::array<NamedValue, 2> kTimeUnits{{{kDays, "day"}, {kYears, "year"}}};
constexpr std::array<NamedValue, 2> kFaces{{{kOpenFace, "open"}, {kClosedFace, "closed"}}};
constexpr std::array<NamedValue, 3> kSecondaryForms{{
    {kNoSecondary, "none"},
    {kVoidRatioSecondary, "void_ratio"},
    {kStrainSecondary, "strain"},
}};
constexpr std::array<NamedValue, 2> kDrainPatterns{{
    {kSquarePattern, "square"},
    {kTriangularPattern, "triangular"},
}};

}  // namespace

std::span<const NamedValue> namesOfKey(std::string_view key) {
  if (key == "model") return kSoilModels;
  if (key == "preconsolidation") return kPreconsolidationForms;
  if (key == "kind") return kLoadKinds;
  if (key == "stress_method") return kStressMethods;
  if (key == "unit") return kTimeUnits;
  if (key == "top_drainage" || key == "base_drainage") return kFaces;
  if (key == "secondary_compression") return kSecondaryForms;
  if (key == "pattern") return kDrainPatterns;
  return {};
}

bool isFlagKey(std::string_view key) {
  return key == "groundwater" || key == "own_piezometric_level" || key == "finite" ||
         key == "rigid" || key == "free_draining" || key == "fit_rate" ||
         key == "fit_compressibility";
}

std::optional<std::string_view> nameOf(std::span<const NamedValue> names, std::int32_t value) {
  for (const NamedValue& named : names)
    if (named.value == value) return named.name;
  return std::nullopt;
}

std::optional<std::int32_t> valueNamed(std::span<const NamedValue> names, std::string_view name) {
  for (const NamedValue& named : names)
    if (named.name == name) return named.value;
  return std::nullopt;
}

std::string listOf(std::span<const NamedValue> names) {
  std::string list;
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (i > 0) list += i + 1 == names.size() ? " or " : ", ";
    list += '"';
    list += names[i].name;
    list += '"';
  }
  return list;
}

}  // namespace veldor::problem_json
