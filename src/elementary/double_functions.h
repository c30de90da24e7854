#pragma once

// Logarithms, the exponential and the power in double precision for the soil models, built
// like the other elementary functions from IEEE basic operations alone in a fixed order (no
// fused multiply-add, no platform math library), so that they give the same bits on every
// platform. Each is evaluated in double-double and rounded once: within 1 ulp everywhere they
// return a normal double, and correctly rounded unless the exact value lies within about
// 2^-90 (relative) of a midpoint between two doubles.
namespace veldor::elementary {

// The natural logarithm: NaN for negative arguments and NaN, -infinity for zeros, +infinity
// for +infinity.
double naturalLog(double x);

// The base-10 logarithm, with the special values of naturalLog; exact for the powers of ten
// that a double holds exactly. (Beside the float log10: a float argument still takes that one.)
double log10(double x);

// e^x: +infinity above about 709.78, +0 below about -745.13 (subnormal results between
// -745.13 and -708.4 may differ from the nearest by one unit), NaN for NaN.
double exponential(double x);

// x^y for x > 0 as e^(y ln x), the logarithm carried in double-double: 1 when y is 0 or x
// is 1, x when y is 1, +infinity or +0 for x = +infinity as y is positive or negative. NaN
// otherwise for x <= 0 or NaN and for y NaN.
double power(double x, double y);

}  // namespace veldor::elementary
