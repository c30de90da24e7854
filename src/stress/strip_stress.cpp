#include "stress/strip_stress.h"

#include "stress/strip_lanes.h"

namespace veldor {

double uniformStripVerticalStress(double offset, double width, double depth) {
  return strip_lanes::uniformStrip(strip_lanes::uniformStripEdges(offset, width), depth);
}

double linearStripVerticalStress(double offset, double width, double depth) {
  return strip_lanes::linearStrip(strip_lanes::linearStripPlace(offset, width), depth);
}

EmbankmentSection embankmentSectionOfSlopes(double crestWidth, double leftHorizontalPerVertical,
                                            double rightHorizontalPerVertical, double height) {
  return {crestWidth, leftHorizontalPerVertical * height, rightHorizontalPerVertical * height};
}

double embankmentVerticalStress(const EmbankmentSection& section, double offset, double depth) {
  return strip_lanes::embankment(strip_lanes::embankmentPlace(section, offset), depth);
}

}  // namespace veldor
