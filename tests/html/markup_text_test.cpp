#include "html/markup_text.h"

#include <gtest/gtest.h>

#include <string>

namespace veldor::html {
namespace {

// The page declares UTF-8: well-formed sequences pass, every maximal ill-formed part becomes
// one U+FFFD (the Unicode standard's table of well-formed sequences and its recommended
// practice for replacement), and the markup characters become references.
TEST(EscapedText, KeepsWellFormedUtf8AndReplacesEachIllFormedPartOnce) {
  const std::string fffd = "\xEF\xBF\xBD";
  struct Case {
    std::string text;
    std::string shown;
  };
  const Case cases[] = {
      {"Caf\xC3\xA9 <b> & 'x' \"y\"", "Caf\xC3\xA9 &lt;b&gt; &amp; &#39;x&#39; &quot;y&quot;"},
      {"\xE2\x82\xAC \xF0\x9F\x98\x80 \xF4\x8F\xBF\xBF",
       "\xE2\x82\xAC \xF0\x9F\x98\x80 \xF4\x8F\xBF\xBF"},
      {"Stra\xDF"
       "e",
       "Stra" + fffd + "e"},  // Latin-1: a lead byte without continuation
      {"A\xFF"
       "B\x80",
       "A" + fffd + "B" + fffd},  // bytes that start no sequence
      {"\xE2\x82"
       "A\xC3",
       fffd + "A" + fffd},                              // cut sequences, one U+FFFD each
      {"\xC0\xAF", fffd + fffd},                        // an overlong '/'
      {"\xED\xA0\x80", fffd + fffd + fffd},             // a surrogate
      {"\xF4\x90\x80\x80", fffd + fffd + fffd + fffd},  // beyond U+10FFFF
  };
  for (const Case& c : cases) EXPECT_EQ(escaped(c.text), c.shown) << c.shown;
}

}  // namespace
}  // namespace veldor::html
