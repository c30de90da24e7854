/*
 * Validates a parsed JSON document against a schema held by value, collecting every violation as a
 * message instead of stopping at the first. violations starts a recursive check at the root with
 * the path "$". check first swaps a "$ref" for the schema it points to inside the held root,
 * applies each keyword it knows to the value, then descends into objects through checkObject and
 * into arrays through "items", extending the path with ".name" or "[i]". The only state is the
 * schema, so one validator can check any number of documents.
 */
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace veldor::testing {

// Checks a document against the subset of JSON Schema that the results and problem schemas
// use: type (one or a list), const, enum, minimum, maximum, maxLength (in bytes), minItems,
// maxItems, required, properties, additionalProperties: false, items, oneOf and $ref to
// "#/$defs/...". Collects one message per violation, with its path.
class SchemaValidator {
 public:
  explicit SchemaValidator(nlohmann::json schema) : root_(std::move(schema)) {}

  std::vector<std::string> violations(const nlohmann::json& document) const {
    std::vector<std::string> found;
    check(root_, document, "$", found);
    return found;
  }

 private:
  // "integer" accepts only values nlohmann stores as integers, so 3.0 read from text fails it,
  // while "number" accepts both kinds. Any other type name matches nothing.
  static bool hasType(const nlohmann::json& value, const std::string& type) {
    if (type == "object") return value.is_object();
    if (type == "array") return value.is_array();
    if (type == "string") return value.is_string();
    if (type == "integer") return value.is_number_integer();
    if (type == "number") return value.is_number();
    if (type == "boolean") return value.is_boolean();
    if (type == "null") return value.is_null();
    return false;
  }

  // Follows a single level of reference: a target that holds its own "$ref" is returned as it is.
  // Any keywords beside "$ref" are ignored, because the caller uses the target in their place.
  // substr(1) drops the leading '#', so "#/$defs/x" becomes the pointer "/$defs/x".
  const nlohmann::json& resolve(const nlohmann::json& schema) const {
    if (!schema.contains("$ref")) return schema;
    const std::string ref = schema["$ref"];
    return root_.at(nlohmann::json::json_pointer(ref.substr(1)));
  }

  void check(const nlohmann::json& given, const nlohmann::json& value, const std::string& path,
             std::vector<std::string>& found) const {
    const nlohmann::json& schema = resolve(given);
    if (schema.contains("type")) {
      const nlohmann::json& type = schema["type"];
      bool matches = false;
      // A string type is tested directly; an array of types matches when any member matches.
      if (type.is_string()) matches = hasType(value, type);
      for (const auto& one : type.is_array() ? type : nlohmann::json::array())
        matches = matches || hasType(value, one);
      if (!matches) found.push_back(path + ": not of type " + type.dump());
    }
    if (schema.contains("const") && value != schema["const"])
      found.push_back(path + ": not " + schema["const"].dump());
    if (schema.contains("enum")) {
      const auto& options = schema["enum"];
      if (std::find(options.begin(), options.end(), value) == options.end())
        found.push_back(path + ": " + value.dump() + " not among " + options.dump());
    }
    // The limits apply only to numbers. A non-number is left to the "type" keyword, so it is not
    // reported twice.
    if (schema.contains("minimum") && value.is_number() && value < schema["minimum"])
      found.push_back(path + ": below " + schema["minimum"].dump());
    if (schema.contains("maximum") && value.is_number() && value > schema["maximum"])
      found.push_back(path + ": above " + schema["maximum"].dump());
    if (schema.contains("maxLength") && value.is_string() &&
        value.get<std::string>().size() > schema["maxLength"].get<std::size_t>())
      found.push_back(path + ": longer than " + schema["maxLength"].dump());
    if (schema.contains("minItems") && value.is_array() && value.size() < schema["minItems"])
      found.push_back(path + ": fewer items than " + schema["minItems"].dump());
    if (schema.contains("maxItems") && value.is_array() && value.size() > schema["maxItems"])
      found.push_back(path + ": more items than " + schema["maxItems"].dump());
    // Each branch reports into its own list, so a failing branch leaves no message in found. Only
    // the count of clean branches matters, and it must be exactly one: a value that satisfies two
    // branches gives "matches 2 of oneOf".
    if (schema.contains("oneOf")) {
      int matching = 0;
      for (const auto& option : schema["oneOf"]) {
        std::vector<std::string> failures;
        check(option, value, path, failures);
        if (failures.empty()) ++matching;
      }
      if (matching != 1)
        found.push_back(path + ": matches " + std::to_string(matching) + " of oneOf");
    }
    // An object goes through checkObject even when the schema lists no "required" or "properties",
    // so "additionalProperties": false alone still reports every member.
    if (value.is_object()) checkObject(schema, value, path, found);
    if (value.is_array() && schema.contains("items"))
      for (std::size_t i = 0; i < value.size(); ++i)
        check(schema["items"], value[i], path + "[" + std::to_string(i) + "]", found);
  }

  void checkObject(const nlohmann::json& schema, const nlohmann::json& value,
                   const std::string& path, std::vector<std::string>& found) const {
    for (const auto& name : schema.value("required", nlohmann::json::array()))
      if (!value.contains(name)) found.push_back(path + ": lacks " + name.dump());
    const nlohmann::json properties = schema.value("properties", nlohmann::json::object());
    // A member named in "properties" is checked against its subschema. Any other member is
    // reported only when "additionalProperties" is false, which defaults to true when absent.
    for (const auto& [name, member] : value.items()) {
      if (properties.contains(name))
        check(properties[name], member, path + "." + name, found);
      else if (schema.value("additionalProperties", true) == false)
        found.push_back(path + ": unexpected member " + name);
    }
  }

  nlohmann::json root_;
};

}  // namespace veldor::testing
