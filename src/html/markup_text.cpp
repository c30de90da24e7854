#include "html/markup_text.h"

#include <cmath>
#include <cstddef>

#include "report/format/number_text.h"

namespace veldor::html {

std::string fixed(double value, int decimals) {
  const double scale = std::pow(10.0, decimals);
  if (std::round(std::fabs(value) * scale) == 0.0) value = 0.0;
  return fixedText(value, decimals);
}

namespace {

constexpr std::string_view kReplacementCharacter = "\xEF\xBF\xBD";  // U+FFFD in UTF-8

// The bytes of a well-formed UTF-8 sequence that starts at text[at] (the Unicode standard's
// table of well-formed byte sequences: no overlong forms, no surrogates, nothing beyond
// U+10FFFF); 0 and in `invalid` the bytes to replace by one U+FFFD where it is ill-formed:
// the lead byte and the continuation bytes that fitted it before the first that does not.
std::size_t wellFormedLength(std::string_view text, std::size_t at, std::size_t& invalid) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(at);
  invalid = 1;
  if (lead < 0x80) return 1;
  std::size_t length = 0;
  unsigned char low = 0x80;  // the range of the second byte; the others lie in 80..BF
  unsigned char high = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return 0;  // a byte that starts no sequence
  }
  for (std::size_t i = 1; i < length; ++i) {
    const bool fits = at + i < text.size() && byte(at + i) >= (i == 1 ? low : 0x80) &&
                      byte(at + i) <= (i == 1 ? high : 0xBF);
    if (!fits) {
      invalid = i;
      return 0;
    }
  }
  return length;
}

}  // namespace

std::string escaped(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t at = 0; at < text.size();) {
    std::size_t invalid = 0;
    const std::size_t length = wellFormedLength(text, at, invalid);
    if (length == 0) {
      out += kReplacementCharacter;
      at += invalid;
      continue;
    }
    if (length > 1) {
      out.append(text.substr(at, length));
      at += length;
      continue;
    }
    const char c = text[at++];
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      case '\'':
        out += "&#39;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

std::string_view trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(" \t\r\n");
  return text.substr(first, last - first + 1);
}

int decimalsForStep(double step) {
  for (int decimals = 0; decimals < 6; ++decimals) {
    const double scaled = step * std::pow(10.0, decimals);
    if (std::fabs(scaled - std::round(scaled)) < 1e-6 * scaled) return decimals;
  }
  return 6;
}

std::string loadText(float value, std::string_view unit) {
  const double magnitude = std::fabs(value);
  const int decimals = magnitude >= 100 ? 0 : magnitude >= 10 ? 1 : 2;
  return fixed(value, decimals) + " " + std::string(unit);
}

}  // namespace veldor::html
