#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace veldor::problem_json {

// A whole-number value that the document writes as a name.
struct NamedValue {
  std::int32_t value;
  std::string_view name;
};

// The names of the values of a key that the document writes as names (a curve's "model" and
// "preconsolidation", a drawn load's "kind"); empty for any other key.
std::span<const NamedValue> namesOfKey(std::string_view key);

// Whether the document writes a key's 0 and 1 as false and true ("groundwater",
// "own_piezometric_level", a drawn load's "finite", an area's "rigid").
bool isFlagKey(std::string_view key);

// The name of a value among names; nothing for a value that has none.
std::optional<std::string_view> nameOf(std::span<const NamedValue> names, std::int32_t value);
// The value a name gives among names; nothing for a name that gives none.
std::optional<std::int32_t> valueNamed(std::span<const NamedValue> names, std::string_view name);
// The names as a message lists them: "\"a\", \"b\" or \"c\"".
std::string listOf(std::span<const NamedValue> names);

}  // namespace veldor::problem_json
