#pragma once

#include <string_view>
#include <vector>

namespace veldor::html {

// A box on a drawing, in pixels (y downward).
struct LabelBox {
  double x0, y0, x1, y1;

  bool overlaps(const LabelBox& other) const {
    return x0 < other.x1 && other.x0 < x1 && y0 < other.y1 && other.y0 < y1;
  }
};

enum class TextAnchor { kStart, kMiddle, kEnd };

// The box a browser gives one line of text, estimated on the widest of the page's fonts
// (DejaVu Sans), with a pixel to spare on every side for the white halo.
LabelBox textExtent(double x, double baseline, std::string_view text, double fontSize, bool bold,
                    TextAnchor anchor);

// The boxes taken on a drawing so far: a label is placed only inside the frame and clear of
// every box taken before it.
class LabelLayout {
 public:
  explicit LabelLayout(const LabelBox& frame) : frame_(frame) {}

  // Keeps the box clear of labels (a marker), wherever it lies.
  void reserve(const LabelBox& box) { taken_.push_back(box); }

  bool fits(const LabelBox& box) const;

  // Takes the box and returns true when it fits.
  bool place(const LabelBox& box);

 private:
  LabelBox frame_;
  std::vector<LabelBox> taken_;
};

}  // namespace veldor::html
