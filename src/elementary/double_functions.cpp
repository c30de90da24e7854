#include "elementary/double_functions.h"

#include <cstdint>
#include <limits>

#include "elementary/double_double.h"
#include "elementary/lanes.h"
#include "elementary/log_series.h"

namespace veldor::elementary {

namespace {

using Pair = dd::Pair<double>;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInfinity = std::numeric_limits<double>::infinity();
constexpr Pair kLnTwo{0x1.62e42fefa39efp-1, 0x1.abc9e3b39803fp-56};
constexpr Pair kOneOverLnTen{0x1.bcb7b1526e50ep-2, 0x1.95355baaafad3p-57};
constexpr double kOneOverLnTwo = 0x1.71547652b82fep+0;
constexpr double kRoundingShift = 0x1.8p52;  // adding and subtracting it rounds to an integer
constexpr double kSmallestNormal = 0x1p-1022;
// Beyond these e^x is +infinity or rounds to +0.
constexpr double kOverflowArgument = 709.79;
constexpr double kUnderflowArgument = -745.2;

// 1/n! for n = 0 to 12 in double-double, and for n = 13 to 24 in double.
constexpr Pair kInverseFactorials[] = {
    {1.0, 0.0},
    {1.0, 0.0},
    {0.5, 0.0},
    {0x1.5555555555555p-3, 0x1.5555555555555p-57},
    {0x1.5555555555555p-5, 0x1.5555555555555p-59},
    {0x1.1111111111111p-7, 0x1.1111111111111p-63},
    {0x1.6c16c16c16c17p-10, -0x1.f49f49f49f49fp-65},
    {0x1.a01a01a01a01ap-13, 0x1.a01a01a01a01ap-73},
    {0x1.a01a01a01a01ap-16, 0x1.a01a01a01a01ap-76},
    {0x1.71de3a556c734p-19, -0x1.c154f8ddc6cp-73},
    {0x1.27e4fb7789f5cp-22, 0x1.cbbc05b4fa99ap-76},
    {0x1.ae64567f544e4p-26, -0x1.c062e06d1f209p-80},
    {0x1.1eed8eff8d898p-29, -0x1.2aec959e14c06p-83},
};
constexpr double kSmallInverseFactorials[] = {
    0x1.6124613a86d09p-33, 0x1.93974a8c07c9dp-37, 0x1.ae7f3e733b81fp-41, 0x1.ae7f3e733b81fp-45,
    0x1.952c77030ad4ap-49, 0x1.6827863b97d97p-53, 0x1.2f49b46814157p-57, 0x1.e542ba4020225p-62,
    0x1.71b8ef6dcf572p-66, 0x1.0ce396db7f853p-70, 0x1.761b41316381ap-75, 0x1.f2cf01972f578p-80,
};

// ln x in double-double for x positive and finite: a subnormal x is first scaled by 2^54.
Pair lnPair(double x) {
  double scaleExponent = 0.0;
  if (x < kSmallestNormal) {
    x = x * 0x1p54;
    scaleExponent = -54.0;
  }
  const logseries::Reduced reduced = logseries::reduce(x);
  const double f = reduced.mantissa - 1.0;  // exact
  const Pair s = dd::divide(Pair{f, 0.0}, dd::twoSum(f, 2.0));
  const Pair atanhS = logseries::atanh(s, dd::multiply(s, s));
  const Pair lnMantissa{atanhS.hi * 2.0, atanhS.lo * 2.0};
  return dd::add(dd::multiply(kLnTwo, reduced.exponent + scaleExponent), lnMantissa);
}

double powerOfTwo(std::int64_t exponent) {
  return lanes::fromBits<double>((exponent + 1023) << 52);
}

// e^a for a double-double a with |a.hi| <= 745.2: a = k ln 2 + r with |r| <= ln(2)/2 + tiny,
// e^r by its Taylor series to r^24, then 2^k in two exact halves so that neither overflows.
double expPair(Pair a) {
  const double k = (a.hi * kOneOverLnTwo + kRoundingShift) - kRoundingShift;
  const Pair r = dd::subtract(a, dd::multiply(kLnTwo, k));
  double tail = kSmallInverseFactorials[11];
  for (int n = 10; n >= 0; --n) tail = tail * r.hi + kSmallInverseFactorials[n];
  Pair series{tail, 0.0};
  for (int n = 12; n >= 0; --n) series = dd::multiplyAdd(series, r, kInverseFactorials[n]);
  const auto twos = static_cast<std::int64_t>(k);
  const std::int64_t half = twos / 2;
  return series.hi * powerOfTwo(half) * powerOfTwo(twos - half);
}

double expOfPair(Pair a) {
  if (a.hi != a.hi) return kNaN;
  if (a.hi > kOverflowArgument) return kInfinity;
  if (a.hi < kUnderflowArgument) return 0.0;
  return expPair(a);
}

bool isPositiveFinite(double x) { return x > 0.0 && x < kInfinity; }

}  // namespace

double naturalLog(double x) {
  if (isPositiveFinite(x)) return lnPair(x).hi;
  if (x == 0.0) return -kInfinity;
  return x == kInfinity ? kInfinity : kNaN;
}

double log10(double x) {
  if (isPositiveFinite(x)) return dd::multiply(lnPair(x), kOneOverLnTen).hi;
  return naturalLog(x);
}

double exponential(double x) { return expOfPair(Pair{x, 0.0}); }

double power(double x, double y) {
  if ((y == 0.0 && x > 0.0) || x == 1.0) return 1.0;
  if (!(x > 0.0) || y != y) return kNaN;
  if (x == kInfinity) return y > 0.0 ? kInfinity : 0.0;
  const Pair lnX = lnPair(x);
  const double estimate = lnX.hi * y;
  // Far beyond the range of e^x (or infinite): the product itself decides, and the exact
  // product below could overflow.
  if (!(estimate >= -2.0 * -kUnderflowArgument && estimate <= 2.0 * kOverflowArgument))
    return expOfPair(Pair{estimate, 0.0});
  return expOfPair(dd::multiply(lnX, y));
}

}  // namespace veldor::elementary
