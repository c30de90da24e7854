#include "report/format/number_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace veldor {
namespace {

// Every expected text is worked out by hand from the value's binary form: 0.3f is
// 0.300000011920929..., 163.25, 10, 1e9 and 999999936 (the float below 1e9) are exact.
TEST(NumberText, PlainTextQuotesAtMostThreeDecimalsAndLargeValuesShortest) {
  struct Case {
    float value;
    const char* text;
  } const cases[] = {
      {0.3f, "0.3"},       {10.0f, "10"},      {163.25f, "163.25"},
      {-2.5f, "-2.5"},     {0.0004f, "0"},     {-0.0004f, "0"},
      {-0.0f, "0"},        {0.0005f, "0.001"}, {999999936.0f, "999999936"},
      {1e9f, "1e+09"},     {-1e20f, "-1e+20"}, {INFINITY, "inf"},
      {-INFINITY, "-inf"},
  };
  for (const Case& c : cases) EXPECT_EQ(plainText(c.value), c.text) << c.value;
  EXPECT_EQ(plainText(NAN), "nan");
}

TEST(NumberText, FixedTextKeepsEveryDecimalAndTheSign) {
  EXPECT_EQ(fixedText(0.3f, 3), "0.300");
  EXPECT_EQ(fixedText(-0.0001f, 3), "-0.000");
  EXPECT_EQ(fixedText(2.5, 0), "2");    // a tie goes to even, as printf's %.0f
  EXPECT_EQ(fixedText(1e300, 2), "?");  // 301 digits do not fit
}

TEST(NumberText, ShortestTextReadsBackToTheSameFloat) {
  EXPECT_EQ(shortestText(0.3f), "0.3");
  EXPECT_EQ(shortestText(1e20f), "1e+20");
  EXPECT_EQ(shortestText(16777216.0f), "16777216");
}

}  // namespace
}  // namespace veldor
