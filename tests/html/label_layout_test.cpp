#include "html/label_layout.h"

#include <gtest/gtest.h>

namespace veldor::html {
namespace {

TEST(TextExtent, WidthsOfDejaVuSansAroundTheAnchorWithAPixelSpare) {
  // "12" at 10 px: two digits of 0.64 em, 12.8 px, and a pixel each side; 0.93 em above the
  // baseline, 0.24 em below.
  const LabelBox start = textExtent(100, 50, "12", 10, false, TextAnchor::kStart);
  EXPECT_DOUBLE_EQ(start.x0, 99);
  EXPECT_DOUBLE_EQ(start.x1, 113.8);
  EXPECT_DOUBLE_EQ(start.y0, 50 - 9.3 - 1);
  EXPECT_DOUBLE_EQ(start.y1, 50 + 2.4 + 1);
  const LabelBox end = textExtent(100, 50, "12", 10, true, TextAnchor::kEnd);  // 0.70 em bold
  EXPECT_DOUBLE_EQ(end.x0, 100 - 14 - 1);
  const LabelBox middle = textExtent(100, 50, "12", 10, false, TextAnchor::kMiddle);
  EXPECT_DOUBLE_EQ(middle.x0, 100 - 6.4 - 1);
}

TEST(LabelLayout, PlacesOnlyInsideTheFrameAndClearOfEverythingTaken) {
  LabelLayout layout({0, 0, 100, 50});
  layout.reserve({40, 20, 44, 24});  // a marker
  EXPECT_FALSE(layout.place({30, 15, 41, 21})) << "covers the marker";
  EXPECT_TRUE(layout.place({45, 20, 60, 30})) << "touches the marker's edge only";
  EXPECT_FALSE(layout.place({55, 25, 70, 35})) << "covers the label placed";
  EXPECT_FALSE(layout.fits({90, 10, 101, 20})) << "leaves the frame";
  EXPECT_TRUE(layout.place({60, 20, 100, 30}));
}

}  // namespace
}  // namespace veldor::html
