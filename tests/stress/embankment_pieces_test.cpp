#include "stress/embankment_pieces.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "stress/strip_stress.h"

namespace veldor {
namespace {

// Every piece's stress beneath `at` at `depth`, summed.
double embankmentStress(const std::vector<GradedPiece>& pieces, PlanPoint at, double depth) {
  double sum = 0.0;
  for (const GradedPiece& piece : pieces)
    sum += linearPressureVerticalStress(piece.vertices, at, depth, piece.reference, piece.pressure,
                                        piece.gradient);
  return sum;
}

// The fill's pressure by hand: a crest from u = 0 to L, |v| <= c/2, pressing q, falling
// linearly to 0 over the toe width a beyond the crest, the lower of the side's and the end's
// slopes where both reach (the hips).
double pressureByHand(double u, double v, double length, double crest, double a, double q) {
  const double beyondEnd = std::fmax(std::fmax(-u, u - length), 0.0);
  const double beyondSide = std::fmax(std::fabs(v) - 0.5 * crest, 0.0);
  return q * std::fmax(0.0, 1.0 - std::fmax(beyondEnd, beyondSide) / a);
}

// An embankment 10 m long, crest 4 m, slopes 3 m wide, q0 = 50, along (3, 4)/5 from (1, 2).
struct Turned {
  double length = 10.0, crest = 4.0, toe = 3.0, q = 50.0;
  PlanPoint from{1.0, 2.0};
  PlanPoint along{0.6, 0.8};
  PlanPoint at(double u, double v) const {
    return {from.x + u * along.x - v * along.y, from.y + u * along.y + v * along.x};
  }
  std::vector<GradedPiece> pieces() const {
    return finiteEmbankmentPieces(from, at(length, 0.0), crest, toe, q);
  }
};

// At the ground the stress is the fill's pressure wherever the point lies: on the crest, the
// slopes, the hips (either side of their diagonal), on the seams between pieces and outside.
TEST(FiniteEmbankment, AtTheGroundTheStressIsTheFillsPressure) {
  const Turned e;
  const auto pieces = e.pieces();
  const double places[][2] = {{5, 0},     {5, 2},    {5, 3.2},    {5, -4.1},   {-1, 0},
                              {11.5, 1},  {-1, 2.5}, {-2, 2.8},   {-0.5, 4.4}, {11, -3},
                              {12.5, -4}, {0, 0},    {10, 2},     {-2, 4},     {5, 6},
                              {-3.5, 0},  {14, 1},   {-2.9, -4.9}};
  for (const auto& place : places) {
    const double u = place[0], v = place[1];
    EXPECT_NEAR(embankmentStress(pieces, e.at(u, v), 0.0),
                pressureByHand(u, v, e.length, e.crest, e.toe, e.q), 1e-12)
        << "u " << u << ", v " << v;
  }
}

// Deep below, the embankment acts as its resultant force at its centroid: 3 P / (2 pi z^2),
// within (size / z)^2. P = q [L c + L a (two side slopes of half height) + c a (two ends)
// + 4 a^2 / 3 (each hip a quarter pyramid: the integral of 1 - max(s, t) over the unit
// square is 1/3)].
TEST(FiniteEmbankment, DeepBelowItActsAsItsResultant) {
  const Turned e;
  const double force =
      e.q * (e.length * e.crest + e.length * e.toe + e.crest * e.toe + 4.0 * e.toe * e.toe / 3.0);
  for (const double z : {2000.0, 20000.0}) {
    const double expected = 3.0 * force / (2.0 * std::numbers::pi * z * z);
    EXPECT_NEAR(embankmentStress(e.pieces(), e.at(0.5 * e.length, 0.0), z), expected,
                expected * 0.2 * (20.0 / z) * (20.0 / z))
        << z;
  }
}

// Far from its ends a long embankment is the plane-strain section: 20 km long, at its middle,
// the ends add less than 1e-9 of q0 down to 30 m.
TEST(FiniteEmbankment, FarFromItsEndsItIsThePlaneStrainSection) {
  Turned e;
  e.length = 20000.0;
  const auto pieces = e.pieces();
  const EmbankmentSection section{e.crest, e.toe, e.toe};
  for (const double v : {0.0, 1.5, -2.5, 4.0, 7.0})
    for (const double z : {0.1, 1.0, 5.0, 30.0})
      EXPECT_NEAR(embankmentStress(pieces, e.at(0.5 * e.length, v), z),
                  e.q * embankmentVerticalStress(section, -v, z), 1e-9 * e.q)
          << "v " << v << ", z " << z;
}

// Vertical sides (no toe width) leave the crest alone: the uniform rectangle.
TEST(FiniteEmbankment, VerticalSidesLeaveTheCrestAlone) {
  const auto pieces = finiteEmbankmentPieces({0, 0}, {6, 0}, 2.0, 0.0, 30.0);
  const std::vector<PlanPoint> crest{{0, -1}, {6, -1}, {6, 1}, {0, 1}};
  for (const PlanPoint at : {PlanPoint{3, 0}, PlanPoint{6, 1}, PlanPoint{-2, 3}})
    for (const double z : {0.0, 0.5, 4.0})
      EXPECT_NEAR(embankmentStress(pieces, at, z), 30.0 * polygonVerticalStress(crest, at, z),
                  1e-12);
}

}  // namespace
}  // namespace veldor
