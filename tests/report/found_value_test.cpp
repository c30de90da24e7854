#include "report/found_value.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <string_view>

namespace veldor {
namespace {

// The pieces joined into one string.
std::string joined(std::initializer_list<std::string_view> pieces) {
  std::string text;
  for (const std::string_view piece : pieces) text.append(piece);
  return text;
}

std::string repeated(std::string_view piece, int count) {
  std::string text;
  for (int i = 0; i < count; ++i) text.append(piece);
  return text;
}

TEST(FoundValue, ShowsControlCharactersAndCutsLongValues) {
  struct Case {
    std::string value;
    std::uint64_t length;
    std::string shown;
  };
  const std::string fortyOne = joined({repeated("a", 40), "b"});
  const Case cases[] = {
      {"2.O", 3, "\"2.O\""},
      {"", 0, "\"\""},
      {std::string("1\r\n\t\0", 5), 5, "\"1<CR><LF><TAB><NUL>\""},
      {"\x1B\x7F\x1F\x01", 4, "\"<ESC><DEL><0x1F><0x01>\""},
      {"caf\xC3\xA9", 5, "\"caf\xC3\xA9\""},  // UTF-8 text is no control character
      {repeated("a", 40), 40, joined({"\"", repeated("a", 40), "\""})},
      {fortyOne, 41, joined({"\"", repeated("a", 40), "...\" (41 CHARACTERS)"})},
      // Only the characters kept of a value are at hand; its full length is told.
      {repeated("7", 1024), 50'000'000,
       joined({"\"", repeated("7", 40), "...\" (50000000 CHARACTERS)"})},
      {joined({repeated("\r", 40), "x"}), 41,
       joined({"\"", repeated("<CR>", 40), "...\" (41 CHARACTERS)"})},
  };
  for (const Case& c : cases) EXPECT_EQ(quotedValue(c.value, c.length), c.shown) << c.shown;
}

}  // namespace
}  // namespace veldor
