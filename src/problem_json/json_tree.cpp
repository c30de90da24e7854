#include "problem_json/json_tree.h"

#include <iterator>
#include <nlohmann/json.hpp>

namespace veldor::problem_json {

namespace {

// Reads the document a character at a time, counting the characters the parser has taken:
// at each event of the parser that count lies just past the value it reports (or one
// character of look-ahead beyond a number).
class CountingIterator {
 public:
  using iterator_category = std::input_iterator_tag;
  using value_type = char;
  using difference_type = std::ptrdiff_t;
  using pointer = const char*;
  using reference = const char&;

  CountingIterator(const char* at, std::size_t* taken) : at_(at), taken_(taken) {}
  reference operator*() const { return *at_; }
  CountingIterator& operator++() {
    ++at_;
    ++*taken_;
    return *this;
  }
  CountingIterator operator++(int) {
    CountingIterator before = *this;
    ++*this;
    return before;
  }
  bool operator==(const CountingIterator& other) const { return at_ == other.at_; }
  bool operator!=(const CountingIterator& other) const { return at_ != other.at_; }

 private:
  const char* at_;
  std::size_t* taken_;
};

// A problem document nests five levels deep; far deeper nesting is no problem document, and
// a tree that deep would exhaust the stack as it is taken down.
constexpr std::size_t kDeepest = 64;

// Builds the tree from the parser's events.
class TreeBuilder {
 public:
  TreeBuilder(std::string_view document, const std::size_t& taken)
      : document_(document), taken_(taken) {}

  bool null() { return add(JsonValue::Type::kNull, "null"); }
  bool boolean(bool value) { return add(JsonValue::Type::kBoolean, value ? "true" : "false"); }
  // A whole number's text as written, which keeps the sign of -0.
  bool number_integer(std::int64_t) { return add(JsonValue::Type::kNumber, wholeNumberText()); }
  bool number_unsigned(std::uint64_t) { return add(JsonValue::Type::kNumber, wholeNumberText()); }
  bool number_float(double, const std::string& text) { return add(JsonValue::Type::kNumber, text); }
  bool string(std::string& value) { return add(JsonValue::Type::kString, value); }
  bool binary(nlohmann::json::binary_t&) { return false; }
  bool start_object(std::size_t) { return open(JsonValue::Type::kObject); }
  bool start_array(std::size_t) { return open(JsonValue::Type::kArray); }
  bool end_object() { return close(); }
  bool end_array() { return close(); }
  bool key(std::string& name) {
    JsonValue& object = *open_.back();
    for (const auto& member : object.members) {
      if (member.key == name) {
        const auto [line, column] = lineAndColumn(document_, lastCharacter());
        result.error = SyntaxError{line, column, "the key \"" + name + "\" appears twice"};
        return false;
      }
    }
    key_ = name;
    return true;
  }
  bool parse_error(std::size_t, const std::string&, const nlohmann::json::exception& failure) {
    const auto [line, column] = lineAndColumn(document_, taken_ == 0 ? 0 : taken_ - 1);
    // nlohmann says "[json.exception.parse_error.101] parse error at line 1, column 5: what";
    // the place is given on its own.
    std::string message = failure.what();
    if (const std::size_t colon = message.find(": "); colon != std::string::npos)
      message.erase(0, colon + 2);
    result.error = SyntaxError{line, column, message};
    return false;
  }

  ParsedDocument result;

 private:
  // The last character of the token just read, before any look-ahead blank or punctuation.
  std::size_t lastCharacter() const {
    std::size_t at = taken_ == 0 ? 0 : taken_ - 1;
    while (at > 0 && std::string_view(" \t\r\n,]}:").find(document_[at]) != std::string_view::npos)
      --at;
    return at;
  }

  // The digits and sign of the whole number just read, which ends at the last character.
  std::string wholeNumberText() const {
    const std::size_t last = lastCharacter();
    std::size_t first = last;
    while (first > 0 &&
           std::string_view("0123456789-").find(document_[first - 1]) != std::string_view::npos)
      --first;
    return std::string(document_.substr(first, last + 1 - first));
  }

  JsonValue* place(JsonValue::Type type, std::string text) {
    JsonValue value;
    value.type = type;
    value.text = std::move(text);
    value.end = lastCharacter() + 1;
    if (open_.empty()) {
      result.root = std::move(value);
      return &result.root;
    }
    JsonValue& parent = *open_.back();
    if (parent.type == JsonValue::Type::kObject) {
      parent.members.push_back({std::move(key_), std::move(value)});
      return &parent.members.back().value;
    }
    parent.items.push_back(std::move(value));
    return &parent.items.back();
  }
  bool add(JsonValue::Type type, std::string text) {
    place(type, std::move(text));
    return true;
  }
  bool open(JsonValue::Type type) {
    if (open_.size() >= kDeepest) {
      const auto [line, column] = lineAndColumn(document_, lastCharacter());
      result.error = SyntaxError{
          line, column,
          "arrays and objects nest deeper than " + std::to_string(kDeepest) + " levels"};
      return false;
    }
    open_.push_back(place(type, {}));
    return true;
  }
  bool close() {
    // The closing bracket is the last character taken: no look-ahead follows it.
    open_.back()->end = taken_;
    open_.pop_back();
    return true;
  }

  std::string_view document_;
  const std::size_t& taken_;
  // The arrays and objects being filled, innermost last. A value's address is stable while
  // it is open: only the innermost open value grows.
  std::vector<JsonValue*> open_;
  std::string key_;
};

}  // namespace

ParsedDocument parseJson(std::string_view document) {
  std::size_t taken = 0;
  TreeBuilder builder(document, taken);
  const CountingIterator first(document.data(), &taken);
  const CountingIterator last(document.data() + document.size(), &taken);
  nlohmann::json::sax_parse(first, last, &builder);
  return std::move(builder.result);
}

std::pair<std::int32_t, std::int32_t> lineAndColumn(std::string_view document, std::size_t offset) {
  std::int32_t line = 1;
  std::size_t lineStart = 0;
  for (std::size_t i = 0; i < offset && i < document.size(); ++i) {
    if (document[i] == '\n') {
      ++line;
      lineStart = i + 1;
    }
  }
  return {line, static_cast<std::int32_t>(offset - lineStart + 1)};
}

std::string_view typeName(JsonValue::Type type) {
  switch (type) {
    case JsonValue::Type::kNull:
      return "null";
    case JsonValue::Type::kBoolean:
      return "a boolean";
    case JsonValue::Type::kNumber:
      return "a number";
    case JsonValue::Type::kString:
      return "a string";
    case JsonValue::Type::kArray:
      return "an array";
    case JsonValue::Type::kObject:
      break;
  }
  return "an object";
}

}  // namespace veldor::problem_json
