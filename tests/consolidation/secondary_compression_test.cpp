#include "consolidation/secondary_compression.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <variant>

#include "consolidation/radial_drains.h"
#include "consolidation/uniform_consolidation.h"

namespace veldor::consolidation {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInfinity = std::numeric_limits<double>::infinity();

SecondaryCompression creepOf(const SecondaryCompressionInput& input) {
  auto made = SecondaryCompression::make(1, input);
  if (const Issue* issue = std::get_if<Issue>(&made)) {
    ADD_FAILURE() << issue->field << ": " << issue->message;
  }
  return std::get<SecondaryCompression>(made);
}

SecondaryCompressionInput strainForm() {
  SecondaryCompressionInput input;
  input.form = SecondaryIndex::kStrain;
  input.index = 0.01;
  input.thickness = 5.0;
  input.endOfPrimary = 2.0;
  return input;
}

SecondaryCompressionInput voidRatioForm() {
  SecondaryCompressionInput input;
  input.form = SecondaryIndex::kVoidRatio;
  input.index = 0.02;
  input.initialVoidRatio = 1.2;
  input.primaryStrain = 0.1;
  input.thickness = 5.0;
  input.endOfPrimary = 2.0;
  return input;
}

// By hand, strain form: C_alpha_eps = 0.01, H = 5 m, t_p = 2 years: 0.05 m per log cycle, so
// 0.05 m at 20 years, 0.05 log10(4) = 0.0301030 m at 8, 0.1 m at 200; nothing up to t_p.
TEST(SecondaryCompression, StrainFormByHand) {
  const SecondaryCompression creep = creepOf(strainForm());
  EXPECT_EQ(creep.strainIndex(), 0.01);
  EXPECT_EQ(creep.settlementAt(0.0), 0.0);
  EXPECT_EQ(creep.settlementAt(1.0), 0.0);
  EXPECT_EQ(creep.settlementAt(2.0), 0.0);
  EXPECT_NEAR(creep.settlementAt(20.0), 0.05, 1e-17);
  EXPECT_NEAR(creep.settlementAt(8.0), 0.0301030, 0.5e-7);
  EXPECT_NEAR(creep.settlementAt(200.0), 0.1, 1e-16);
  EXPECT_EQ(creep.settlementAt(kInfinity), kInfinity);
  EXPECT_TRUE(std::isnan(creep.settlementAt(-1.0)));
  EXPECT_TRUE(std::isnan(creep.settlementAt(kNaN)));
}

// By hand, void-ratio form: C_alpha = 0.02, e0 = 1.2, primary strain 0.1:
// e_p = 1.2 - 2.2 x 0.1 = 0.98, C_alpha/(1 + e_p) = 0.02/1.98 = 0.0101010; H = 5 m, t_p = 2:
// 0.0505051 m at 20 years, 0.1010101 m at 200.
TEST(SecondaryCompression, VoidRatioFormByHand) {
  EXPECT_NEAR(voidRatioAfterPrimary(1.2, 0.1), 0.98, 1e-16);
  const SecondaryCompression creep = creepOf(voidRatioForm());
  EXPECT_NEAR(creep.strainIndex(), 0.0101010, 0.5e-7);
  EXPECT_EQ(creep.settlementAt(2.0), 0.0);
  EXPECT_NEAR(creep.settlementAt(20.0), 0.0505051, 0.5e-7);
  EXPECT_NEAR(creep.settlementAt(200.0), 0.1010101, 0.5e-7);
  // No primary strain: e_p = e0, C_alpha/(1 + e0) = 0.02/2.2 = 0.00909091.
  SecondaryCompressionInput unstrained = voidRatioForm();
  unstrained.primaryStrain = 0.0;
  EXPECT_NEAR(creepOf(unstrained).strainIndex(), 0.00909091, 0.5e-8);
}

// t_p as the time a chosen degree is reached: U = 90 % at Tv = 0.84809 (the published table),
// so with c_v = 2 m^2/year and H_dr = 4 m, t_p = 0.84809 x 16/2 = 6.78472 years; 95 % at
// Tv = 1.12901, 9.03208 years. With radial flow alone U_h = 1 - exp(-rate t) gives
// t_p = ln(1/(1 - U))/rate in closed form.
TEST(SecondaryCompression, EndOfPrimaryFromADegree) {
  const double cv = 2.0;
  const double hdr = 4.0;
  auto vertical = [&](double t) { return averageDegree(cv * t / (hdr * hdr)); };
  EXPECT_NEAR(endOfPrimaryTime(vertical, 0.90), 6.78472, 0.5e-5 * 8.0);
  EXPECT_NEAR(endOfPrimaryTime(vertical, 0.95), 9.03208, 0.5e-5 * 8.0);
  const double tp = endOfPrimaryTime(vertical, 0.90);
  EXPECT_GE(vertical(tp), 0.90);
  EXPECT_LT(vertical(std::nextafter(tp, 0.0)), 0.90);

  DrainInstallation drains;
  drains.spacing = 1.5;
  drains.drainDiameter = 0.066;
  const RadialDrainage cell = std::get<RadialDrainage>(RadialDrainage::make(1, drains));
  auto radial = [&](double t) { return cell.degree(cell.timeFactor(2.0, t)); };
  EXPECT_NEAR(endOfPrimaryTime(radial, 0.90), std::log(10.0) / cell.rate(2.0),
              1e-14 * std::log(10.0) / cell.rate(2.0));

  EXPECT_EQ(endOfPrimaryTime(vertical, 1.0), kInfinity);
  EXPECT_TRUE(std::isnan(endOfPrimaryTime(vertical, -0.1)));
  // The end of primary found from a degree feeds the creep directly.
  SecondaryCompressionInput input = strainForm();
  input.endOfPrimary = tp;
  EXPECT_NEAR(creepOf(input).settlementAt(10.0 * tp), 0.05, 1e-16);
}

// Each fault names its field.
TEST(SecondaryCompression, RefusesBadValues) {
  struct Case {
    const char* what;
    SecondaryCompressionInput (*base)();
    void (*spoil)(SecondaryCompressionInput&);
    const char* field;
  };
  const Case cases[] = {
      {"unknown form", strainForm,
       [](SecondaryCompressionInput& in) { in.form = static_cast<SecondaryIndex>(7); },
       "secondary_index_form"},
      {"negative index", strainForm, [](SecondaryCompressionInput& in) { in.index = -0.001; },
       "secondary_index"},
      {"NaN index", voidRatioForm, [](SecondaryCompressionInput& in) { in.index = kNaN; },
       "secondary_index"},
      {"e0 of 0", voidRatioForm, [](SecondaryCompressionInput& in) { in.initialVoidRatio = 0.0; },
       "initial_void_ratio"},
      {"negative e0", voidRatioForm,
       [](SecondaryCompressionInput& in) { in.initialVoidRatio = -0.5; }, "initial_void_ratio"},
      {"negative primary strain", voidRatioForm,
       [](SecondaryCompressionInput& in) { in.primaryStrain = -0.01; }, "primary_strain"},
      // e0 = 1.2: a strain of 1.2/2.2 = 0.545 closes every void.
      {"primary strain closing the voids", voidRatioForm,
       [](SecondaryCompressionInput& in) { in.primaryStrain = 0.6; }, "primary_strain"},
      {"thickness 0", strainForm, [](SecondaryCompressionInput& in) { in.thickness = 0.0; },
       "thickness"},
      {"t_p of 0", strainForm, [](SecondaryCompressionInput& in) { in.endOfPrimary = 0.0; },
       "end_of_primary"},
      {"negative t_p", voidRatioForm, [](SecondaryCompressionInput& in) { in.endOfPrimary = -1.0; },
       "end_of_primary"},
      {"infinite t_p", strainForm,
       [](SecondaryCompressionInput& in) { in.endOfPrimary = kInfinity; }, "end_of_primary"},
      {"NaN t_p", strainForm, [](SecondaryCompressionInput& in) { in.endOfPrimary = kNaN; },
       "end_of_primary"},
  };
  for (const Case& c : cases) {
    SecondaryCompressionInput input = c.base();
    c.spoil(input);
    const auto made = SecondaryCompression::make(3, input);
    const Issue* issue = std::get_if<Issue>(&made);
    ASSERT_NE(issue, nullptr) << c.what;
    EXPECT_EQ(issue->status, 15) << c.what;
    EXPECT_EQ(issue->item(), "layer 3") << c.what;
    EXPECT_EQ(issue->field, c.field) << c.what;
  }
  // The strain form needs no void ratio, and an index of 0 means no creep.
  SecondaryCompressionInput none = strainForm();
  none.index = 0.0;
  EXPECT_EQ(creepOf(none).settlementAt(50.0), 0.0);
}

}  // namespace
}  // namespace veldor::consolidation
