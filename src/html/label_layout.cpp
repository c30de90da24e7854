#include "html/label_layout.h"

namespace veldor::html {

namespace {

// Advance widths in ems of DejaVu Sans, rounded up by class of character.
double characterWidth(char c, bool bold) {
  if (c == ' ') return 0.32;
  if (c == '.' || c == ',' || c == '-' || c == ':' || c == '(' || c == ')') return 0.40;
  if (c >= '0' && c <= '9') return bold ? 0.70 : 0.64;
  if (c == 'm' || c == 'w' || c == 'M' || c == 'W') return bold ? 1.10 : 1.0;
  if (c >= 'a' && c <= 'z') return bold ? 0.72 : 0.64;
  return bold ? 0.88 : 0.80;  // capitals and anything else, a UTF-8 byte counted alone
}

}  // namespace

LabelBox textExtent(double x, double baseline, std::string_view text, double fontSize, bool bold,
                    TextAnchor anchor) {
  constexpr double kAscent = 0.93, kDescent = 0.24, kSpare = 1.0;
  double width = 0;
  for (char c : text) width += characterWidth(c, bold) * fontSize;
  const double left = anchor == TextAnchor::kStart    ? x
                      : anchor == TextAnchor::kMiddle ? x - width / 2
                                                      : x - width;
  return {left - kSpare, baseline - kAscent * fontSize - kSpare, left + width + kSpare,
          baseline + kDescent * fontSize + kSpare};
}

bool LabelLayout::fits(const LabelBox& box) const {
  if (box.x0 < frame_.x0 || box.x1 > frame_.x1 || box.y0 < frame_.y0 || box.y1 > frame_.y1) {
    return false;
  }
  for (const LabelBox& other : taken_) {
    if (box.overlaps(other)) return false;
  }
  return true;
}

bool LabelLayout::place(const LabelBox& box) {
  if (!fits(box)) return false;
  taken_.push_back(box);
  return true;
}

}  // namespace veldor::html
