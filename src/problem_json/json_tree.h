#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace veldor::problem_json {

struct JsonMember;

// A JSON value as written: numbers keep their text, so that a reader can take them straight
// to the type it needs, and every value knows where it ends in the document.
struct JsonValue {
  enum class Type { kNull, kBoolean, kNumber, kString, kArray, kObject };
  Type type = Type::kNull;
  std::string text;                 // a number's text, a string's content, "true" or "false"
  std::vector<JsonMember> members;  // of an object, in document order
  std::vector<JsonValue> items;     // of an array
  std::size_t end = 0;  // the offset just past the value's last character in the document
};

// A key of an object and its value (a record of its own, not a std::pair: a pair of a type
// still being defined is refused by some standard libraries).
struct JsonMember {
  std::string key;
  JsonValue value;
};

// Where a syntax error lies, 1-based, and what the parser says of it.
struct SyntaxError {
  std::int32_t line = 0;
  std::int32_t column = 0;
  std::string message;
};

// Parses a whole JSON document. An object that names one key twice is a syntax error too:
// which of the two values counts would otherwise be left to chance.
struct ParsedDocument {
  JsonValue root;
  std::optional<SyntaxError> error;
};
ParsedDocument parseJson(std::string_view document);

// The 1-based line and column of the character at offset in document.
std::pair<std::int32_t, std::int32_t> lineAndColumn(std::string_view document, std::size_t offset);

// The type of a value in words, as error messages name it: "a string", "an array", ...
std::string_view typeName(JsonValue::Type type);

}  // namespace veldor::problem_json
