#include "stress/strip_stress.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "line_load_reference.h"
#include "stress/polygon_stress.h"

namespace veldor {
namespace {

using testing::lineLoadIntegral;
using testing::PressurePiece;

// The published table of the uniform strip (Juergenson's values, as reprinted in the
// textbooks), sigma_z / q by x/b and z/b for a strip of half-width b, to 4 decimals; and the
// centre at z = b by hand: alpha = pi/2 and sin(alpha) cos(alpha + 2 delta) = 1, so
// (pi/2 + 1) / pi = 0.81831.
TEST(StripStress, UniformStripGivesThePublishedTable) {
  const double depths[] = {0.5, 1.0, 1.5, 2.0, 3.0, 4.0, 5.0};
  const struct {
    double offset;
    double stress[7];
  } rows[] = {
      {0.0, {0.9595, 0.8183, 0.6682, 0.5498, 0.3958, 0.3058, 0.2481}},
      {1.0, {0.4969, 0.4797, 0.4480, 0.4092, 0.3341, 0.2749, 0.2309}},
      {2.0, {0.0193, 0.0839, 0.1457, 0.1848, 0.2112, 0.2047, 0.1884}},
  };
  const double b = 2.5;  // any half-width: the table is in x/b and z/b
  for (const auto& row : rows) {
    for (int i = 0; i < 7; ++i) {
      EXPECT_NEAR(uniformStripVerticalStress(row.offset * b, 2.0 * b, depths[i] * b), row.stress[i],
                  0.5e-4)
          << "x/b " << row.offset << " z/b " << depths[i];
      // The table is symmetric about the centreline.
      EXPECT_NEAR(uniformStripVerticalStress(-row.offset * b, 2.0 * b, depths[i] * b),
                  row.stress[i], 0.5e-4);
    }
  }
  EXPECT_NEAR(uniformStripVerticalStress(0.0, 2.0, 1.0), 0.81831, 0.5e-5);
}

// Flamant's line load integrated numerically across the strip (line_load_reference.h) at
// points inside, on both edges and outside, from very shallow to very deep.
TEST(StripStress, UniformAndLinearStripsMatchTheIntegratedLineLoad) {
  const double depths[] = {1e-3, 0.05, 0.5, 1.5, 4.0, 30.0, 300.0};
  const double b = 1.5;
  const std::vector<PressurePiece> uniform{{-b, b, 1.0, 1.0}};
  const double uniformOffsets[] = {0.0, 0.45, b, -b, 2.55, 6.0, -13.5};
  const double width = 3.0;
  const std::vector<PressurePiece> rising{{0.0, width, 0.0, 1.0}};
  const double linearOffsets[] = {-4.0, -0.5, 0.0, 0.9, 1.5, width, 3.4, 10.0};
  for (const double z : depths) {
    for (const double x : uniformOffsets) {
      EXPECT_NEAR(uniformStripVerticalStress(x, 2.0 * b, z), lineLoadIntegral(uniform, x, z), 1e-9)
          << "uniform, x " << x << " z " << z;
    }
    for (const double x : linearOffsets) {
      EXPECT_NEAR(linearStripVerticalStress(x, width, z), lineLoadIntegral(rising, x, z), 1e-9)
          << "linear, x " << x << " z " << z;
    }
  }
}

// At the surface the stress is the pressure at the point; where the pressure jumps (the
// uniform strip's edges, the linear strip's full edge), half of it. A depth of -0 counts as 0.
TEST(StripStress, AtTheSurfaceIsThePressureThere) {
  const struct {
    double offset;
    double expected;
  } uniform[] = {{0.0, 1.0}, {1.9, 1.0}, {2.0, 0.5}, {-2.0, 0.5}, {2.1, 0.0}, {-7.0, 0.0}};
  for (const auto& c : uniform) {
    EXPECT_EQ(uniformStripVerticalStress(c.offset, 4.0, 0.0), c.expected) << c.offset;
    EXPECT_EQ(uniformStripVerticalStress(c.offset, 4.0, -0.0), c.expected) << c.offset;
  }
  const struct {
    double offset;
    double expected;
  } linear[] = {{-1.0, 0.0}, {0.0, 0.0}, {1.0, 0.25}, {3.0, 0.75}, {4.0, 0.5}, {4.5, 0.0}};
  for (const auto& c : linear) {
    EXPECT_EQ(linearStripVerticalStress(c.offset, 4.0, 0.0), c.expected) << c.offset;
    EXPECT_EQ(linearStripVerticalStress(c.offset, 4.0, -0.0), c.expected) << c.offset;
  }
  // Crest 4, slopes 2 (left) and 6 (right): 1 on the crest and its edges (half the crest's
  // jump plus half the slope's), half-way up each slope 1/2, 0 at and beyond the toes.
  const EmbankmentSection section{4.0, 2.0, 6.0};
  const struct {
    double offset;
    double expected;
  } embankment[] = {{0.0, 1.0}, {-2.0, 1.0}, {2.0, 1.0}, {-3.0, 0.5},
                    {5.0, 0.5}, {-4.0, 0.0}, {8.0, 0.0}, {9.0, 0.0}};
  for (const auto& c : embankment)
    EXPECT_NEAR(embankmentVerticalStress(section, c.offset, 0.0), c.expected, 1e-15) << c.offset;
  // Widths that are not binary fractions: the crest's edges still meet the slopes' full edges.
  const EmbankmentSection decimal{0.7, 1.3, 0.1};
  for (const double edge : {-0.35, 0.35})
    EXPECT_NEAR(embankmentVerticalStress(decimal, edge, 0.0), 1.0, 1e-15) << edge;
}

// A rectangle far longer than wide, at its middle, is the strip. The stress the two ends
// beyond L/2 would add is below their area times the point load's kernel at distance L/2:
// 2 B (3 z^3 / (2 pi)) / (4 (L/2)^4) = 12 B z^3 / (pi L^4), 4e-13 at the deepest point here
// (z = 10 B, L = 1e4 B); the shallower the point, the smaller.
TEST(StripStress, IsTheLimitOfALongRectangle) {
  const double width = 2.0;
  const double halfLength = 0.5e4 * width;
  const std::vector<PlanPoint> rectangle{
      {-1.0, -halfLength}, {1.0, -halfLength}, {1.0, halfLength}, {-1.0, halfLength}};
  for (const double z : {0.01, 0.4, 2.0, 7.0, 20.0}) {
    for (const double x : {0.0, 0.6, 1.0, -1.0, 1.8, -5.0}) {
      EXPECT_NEAR(uniformStripVerticalStress(x, width, z),
                  polygonVerticalStress(rectangle, {x, 0.0}, z), 1e-10)
          << "x " << x << " z " << z;
    }
  }
}

// A strip rising 0 -> 1 and the same strip falling 1 -> 0 add up to the uniform strip.
// A very narrow linear strip is a line load of its resultant w/2 at its centroid (2/3 of the
// width from the zero edge), to O((w/z)^2), a few 1e-12 here. The points lie about 10^6
// widths away, where the formula's two terms, each a fair fraction of 1, cancel to about 1e-8:
// the result keeps about 8 digits, whereas a subtended angle taken as the difference of the
// edges' two angles would be off by up to a sixth there.
TEST(StripStress, LinearStripsSuperposeAndNarrowToALineLoad) {
  const double width = 2.5;
  for (const double z : {0.2, 1.0, 6.0}) {
    for (const double x : {-3.0, 0.0, 0.7, 1.25, 2.5, 4.0}) {
      EXPECT_NEAR(
          linearStripVerticalStress(x, width, z) + linearStripVerticalStress(width - x, width, z),
          uniformStripVerticalStress(x - width / 2.0, width, z), 1e-14)
          << "x " << x << " z " << z;
    }
  }
  const double narrow = 1e-6;
  const struct {
    double offset;
    double depth;
  } points[] = {{-2.0, 1.0}, {3.0, 0.5}, {0.5, 2.0}, {0.0, 4.0}};
  for (const auto& p : points) {
    const double d = p.offset - 2.0 * narrow / 3.0;
    const double r2 = d * d + p.depth * p.depth;
    const double lineLoad =
        narrow / 2.0 * 2.0 * p.depth * p.depth * p.depth / (std::numbers::pi * r2 * r2);
    EXPECT_NEAR(linearStripVerticalStress(p.offset, narrow, p.depth) / lineLoad, 1.0, 1e-6)
        << "x " << p.offset << " z " << p.depth;
  }
}

// Osterberg's influence factor of one side of an embankment, below the inner end of the flat:
// slope width a, flat half-width b,
//   I = [((a + b) / a) (alpha1 + alpha2) - (b / a) alpha2] / pi,
//   alpha2 = atan(b / z), alpha1 = atan((a + b) / z) - atan(b / z);
// with a flat of no width (b = 0), I = atan(a / z) / pi.
double osterberg(double a, double b, double z) {
  const double alpha2 = std::atan(b / z);
  const double alpha1 = std::atan((a + b) / z) - alpha2;
  return ((a + b) / a * (alpha1 + alpha2) - b / a * alpha2) / std::numbers::pi;
}

// Symmetric embankments at their centreline: twice Osterberg's factor. By hand for a = b = z:
// I = (2 atan 2 - atan 1) / pi = 0.4548328, so 0.9096655.
TEST(StripStress, SymmetricEmbankmentGivesOsterbergsFactorOnItsCentreline) {
  EXPECT_NEAR(embankmentVerticalStress({2.0, 1.0, 1.0}, 0.0, 1.0), 0.9096655, 1e-7);
  // Crest 10, 2H:1V slopes, 4 high: toes 8 wide.
  const EmbankmentSection section = embankmentSectionOfSlopes(10.0, 2.0, 2.0, 4.0);
  EXPECT_EQ(section.leftToeWidth, 8.0);
  EXPECT_EQ(section.rightToeWidth, 8.0);
  const struct {
    EmbankmentSection section;
    double a;
    double b;
  } cases[] = {{section, 8.0, 5.0}, {{0.0, 3.0, 3.0}, 3.0, 0.0}, {{30.0, 0.5, 0.5}, 0.5, 15.0}};
  for (const auto& c : cases) {
    for (const double z : {0.3, 1.0, 5.0, 12.0, 60.0}) {
      EXPECT_NEAR(embankmentVerticalStress(c.section, 0.0, z), 2.0 * osterberg(c.a, c.b, z), 1e-13)
          << "a " << c.a << " b " << c.b << " z " << z;
    }
  }
}

// An asymmetric section, crest 6, left slope 9 wide, right slope 4 wide. Below the crest it
// splits at the point into two of Osterberg's half-embankments, each with the point at the
// inner end of its flat; everywhere it is the line load integrated over its pressure profile.
TEST(StripStress, AsymmetricEmbankmentSuperposesItsHalves) {
  const EmbankmentSection section{6.0, 9.0, 4.0};
  const std::vector<PressurePiece> profile{
      {-12.0, -3.0, 0.0, 1.0}, {-3.0, 3.0, 1.0, 1.0}, {3.0, 7.0, 1.0, 0.0}};
  for (const double z : {0.02, 1.0, 4.0, 25.0}) {
    for (const double x : {-2.0, 0.0, 1.5}) {
      EXPECT_NEAR(embankmentVerticalStress(section, x, z),
                  osterberg(9.0, 3.0 + x, z) + osterberg(4.0, 3.0 - x, z), 1e-13)
          << "x " << x << " z " << z;
    }
    for (const double x : {-15.0, -12.0, -8.0, -3.0, 0.5, 3.0, 5.0, 7.0, 12.0}) {
      EXPECT_NEAR(embankmentVerticalStress(section, x, z), lineLoadIntegral(profile, x, z), 1e-9)
          << "x " << x << " z " << z;
    }
  }
}

// With vertical sides (no toe width) the embankment is its crest's uniform strip.
TEST(StripStress, EmbankmentWithVerticalSidesIsTheUniformStrip) {
  const EmbankmentSection section = embankmentSectionOfSlopes(5.0, 1.5, 0.0, 0.0);
  for (const double z : {0.0, 0.5, 3.0})
    for (const double x : {0.0, 2.5, -4.0})
      EXPECT_EQ(embankmentVerticalStress(section, x, z), uniformStripVerticalStress(x, 5.0, z));
}

}  // namespace
}  // namespace veldor
