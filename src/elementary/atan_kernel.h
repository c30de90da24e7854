#pragma once

#include "elementary/double_double.h"

// The arctangent in double-double (about 2^-100 relative): the kernel of atan2 and the
// precise path of the single-precision atan.
namespace veldor::elementary::kernels {

namespace detail {

// atan(j/8) for j = 0..8, high and low parts.
inline constexpr double kAtanOfEighthsHigh[9] = {
    0.0,
    0.12435499454676144,
    0.24497866312686414,
    0.35877067027057225,
    0.4636476090008061,
    0.5585993153435624,
    0.6435011087932844,
    0.7188299996216245,
    0.7853981633974483,
};
inline constexpr double kAtanOfEighthsLow[9] = {
    0.0,
    -3.1253241424539383e-18,
    1.0698755618734451e-17,
    -2.4623815582638635e-17,
    2.2698777452961687e-17,
    -5.4556305485916264e-18,
    1.5834785051444286e-17,
    -2.1478388444456983e-17,
    3.061616997868383e-17,
};

}  // namespace detail

// atan(t) for a double-double 0 <= t <= 1: with c = j/8 the nearest eighth,
// atan(t) = atan(c) + atan(r), r = (t - c) / (1 + t c), |r| <= 1/16, and atan(r) by its
// Taylor series r - r^3/3 + ... to r^27, the terms below 2^-48 of r in plain double.
template <class T>
inline dd::Pair<T> atanOfUnitInterval(dd::Pair<T> t) {
  using namespace detail;
  const T shifted = t.hi * 8.0 + lanes::kRoundingShift;
  const T eighths = shifted - lanes::kRoundingShift;
  const lanes::IntegerLanes<T> index = lanes::bitsOf(shifted) & 15;
  const T c = eighths * 0.125;
  const dd::Pair<T> numerator = dd::twoSum(t.hi - c, t.lo);  // t.hi - c is exact
  dd::Pair<T> tc = dd::twoProduct(t.hi, c);
  tc.lo = tc.lo + t.lo * c;
  const dd::Pair<T> denominator = dd::add(tc, lanes::broadcast<T>(1.0));
  const dd::Pair<T> r = dd::divide(numerator, denominator);
  const dd::Pair<T> u = dd::multiply(r, r);

  T tail = lanes::broadcast<T>(-0.037037037037037035);
  tail = tail * u.hi + 0.04;
  tail = tail * u.hi + -0.043478260869565216;
  tail = tail * u.hi + 0.047619047619047616;
  tail = tail * u.hi + -0.05263157894736842;
  tail = tail * u.hi + 0.058823529411764705;
  tail = tail * u.hi + -0.06666666666666667;
  tail = tail * u.hi + 0.07692307692307693;
  dd::Pair<T> series = dd::multiply(u, tail);
  series = dd::add(series, dd::Pair<T>{lanes::broadcast<T>(-0.09090909090909091),
                                       lanes::broadcast<T>(2.523234146875356e-18)});
  series = dd::multiplyAdd(series, u, {0.1111111111111111, 6.1679056923619804e-18});
  series = dd::multiplyAdd(series, u, {-0.14285714285714285, -7.93016446160826e-18});
  series = dd::multiplyAdd(series, u, {0.2, -1.1102230246251566e-17});
  series = dd::multiplyAdd(series, u, {-0.3333333333333333, -1.850371707708594e-17});
  const dd::Pair<T> atanR = dd::add(r, dd::multiply(dd::multiply(r, u), series));
  const dd::Pair<T> base{lanes::lookUp<T>(kAtanOfEighthsHigh, index),
                         lanes::lookUp<T>(kAtanOfEighthsLow, index)};
  return dd::add(base, atanR);
}

}  // namespace veldor::elementary::kernels
