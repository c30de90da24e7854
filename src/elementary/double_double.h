#pragma once

#include "elementary/lanes.h"

// Double-double arithmetic: a value held as the unevaluated sum hi + lo of two doubles with
// |lo| at most half an ulp of hi, about 106 significant bits. Only IEEE additions and
// multiplications in a fixed order (Dekker's product, no fused multiply-add), so the bits
// are the same on every platform and in every vector lane. Valid while no product overflows
// or underflows: the kernels keep their operands between about 2^-500 and 2^500.
namespace veldor::elementary::dd {

template <class T>
struct Pair {
  T hi;
  T lo;
};

// a + b exactly, for any a and b.
template <class T>
inline Pair<T> twoSum(T a, T b) {
  const T sum = a + b;
  const T bPart = sum - a;
  const T error = (a - (sum - bPart)) + (b - bPart);
  return {sum, error};
}

// a + b exactly, when a is zero or its exponent is at least b's.
template <class T>
inline Pair<T> fastTwoSum(T a, T b) {
  const T sum = a + b;
  return {sum, b - (sum - a)};
}

// a cut into two halves of 26 and 27 bits whose products are exact.
template <class T>
inline Pair<T> split(T a) {
  const T scaled = a * 134217729.0;  // 2^27 + 1
  const T high = scaled - (scaled - a);
  return {high, a - high};
}

// a * b exactly (Dekker).
template <class T>
inline Pair<T> twoProduct(T a, T b) {
  const T product = a * b;
  const Pair<T> aParts = split(a);
  const Pair<T> bParts = split(b);
  const T error =
      ((aParts.hi * bParts.hi - product) + aParts.hi * bParts.lo + aParts.lo * bParts.hi) +
      aParts.lo * bParts.lo;
  return {product, error};
}

template <class T>
inline Pair<T> negate(Pair<T> x) {
  return {-x.hi, -x.lo};
}

template <class T>
inline Pair<T> add(Pair<T> x, Pair<T> y) {
  Pair<T> high = twoSum(x.hi, y.hi);
  const Pair<T> low = twoSum(x.lo, y.lo);
  high.lo = high.lo + low.hi;
  high = fastTwoSum(high.hi, high.lo);
  high.lo = high.lo + low.lo;
  return fastTwoSum(high.hi, high.lo);
}

template <class T>
inline Pair<T> add(Pair<T> x, T y) {
  Pair<T> sum = twoSum(x.hi, y);
  sum.lo = sum.lo + x.lo;
  return fastTwoSum(sum.hi, sum.lo);
}

template <class T>
inline Pair<T> subtract(Pair<T> x, Pair<T> y) {
  return add(x, negate(y));
}

template <class T>
inline Pair<T> multiply(Pair<T> x, Pair<T> y) {
  Pair<T> product = twoProduct(x.hi, y.hi);
  product.lo = product.lo + (x.hi * y.lo + x.lo * y.hi);
  return fastTwoSum(product.hi, product.lo);
}

template <class T>
inline Pair<T> multiply(Pair<T> x, T y) {
  Pair<T> product = twoProduct(x.hi, y);
  product.lo = product.lo + x.lo * y;
  return fastTwoSum(product.hi, product.lo);
}

// x / y by three correction steps of the double quotient.
template <class T>
inline Pair<T> divide(Pair<T> x, Pair<T> y) {
  const T q1 = x.hi / y.hi;
  Pair<T> remainder = subtract(x, multiply(y, q1));
  const T q2 = remainder.hi / y.hi;
  remainder = subtract(remainder, multiply(y, q2));
  const T q3 = remainder.hi / y.hi;
  return add(fastTwoSum(q1, q2), q3);
}

// Coefficient c + x * y, the step of a double-double Horner scheme.
template <class T>
inline Pair<T> multiplyAdd(Pair<T> x, Pair<T> y, Pair<double> c) {
  return add(multiply(x, y), Pair<T>{lanes::broadcast<T>(c.hi), lanes::broadcast<T>(c.lo)});
}

// A double result and whether it is certainly the correctly rounded one.
template <class T>
struct Rounded {
  T value;
  lanes::Mask<T> decided;
};

// hi of a normalised double-double that lies within relativeError * |hi| of the exact value,
// and whether every value of that interval rounds to it: rounding is monotonic, so it is
// enough that both ends do.
template <class T>
inline Rounded<T> roundedWithin(Pair<T> x, double relativeError) {
  const T error = lanes::magnitude(x.hi) * relativeError;
  return {x.hi, x.hi + (x.lo + error) == x.hi + (x.lo - error)};
}

}  // namespace veldor::elementary::dd
