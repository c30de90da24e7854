/*
 * Makes found values printable on one message line: visibleText keeps printable bytes and turns
 * control bytes into a name from controlName or a hex form, and quotedValue quotes that text,
 * shortened when needed.
 */
#include "report/found_value.h"

#include <charconv>

namespace veldor {

namespace {

std::string_view controlName(unsigned char c) {
  switch (c) {
    case 0x00:
      return "<NUL>";
    case '\t':
      return "<TAB>";
    case '\n':
      return "<LF>";
    case '\r':
      return "<CR>";
    case 0x1B:
      return "<ESC>";
    case 0x7F:
      return "<DEL>";
    default:
      return {};
  }
}

}  // namespace

std::string visibleText(std::string_view text) {
  constexpr char kHexDigits[] = "0123456789ABCDEF";
  std::string shown;
  shown.reserve(text.size());
  for (const char ch : text) {
    const auto c = static_cast<unsigned char>(ch);
    // Bytes from 0x20 up pass unchanged, except DEL, so bytes above 0x7F, such as parts of UTF-8
    // characters, stay as they are.
    if (c >= 0x20 && c != 0x7F) {
      shown.push_back(ch);
      continue;
    }
    const std::string_view name = controlName(c);
    if (!name.empty()) {
      shown.append(name);
      continue;
    }
    // A control byte without a name shows its high then its low hex digit: 0x01 becomes <0x01>.
    shown.append("<0x");
    shown.push_back(kHexDigits[c >> 4]);
    shown.push_back(kHexDigits[c & 0xF]);
    shown.push_back('>');
  }
  return shown;
}

std::string quotedValue(std::string_view value, std::uint64_t fullLength) {
  std::string quoted(1, '"');
  // A value held only in part takes the shortened form even when it is short.
  if (fullLength <= kShownValueLength && value.size() == fullLength) {
    quoted.append(visibleText(value));
    quoted.push_back('"');
    return quoted;
  }
  char digits[24];
  const auto end = std::to_chars(digits, digits + sizeof digits, fullLength).ptr;
  quoted.append(visibleText(value.substr(0, kShownValueLength)));
  quoted.append("...\" (");
  quoted.append(digits, end);
  quoted.append(" CHARACTERS)");
  return quoted;
}

}  // namespace veldor
