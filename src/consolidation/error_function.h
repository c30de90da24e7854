#pragma once

// The error function and its complements in double precision, from IEEE operations and the
// engine's exponential alone, so that they give the same bits on every platform.
//  - |x| < 1/2: the Maclaurin series of erf, summed until a term no longer changes the sum
//    (erfc = 1 - erf, which loses at most 1 bit there).
//  - |x| >= 1/2: erfc(x) = exp(-x^2)/sqrt(pi) * F(x), F the even part of Laplace's continued
//    fraction, x/(x^2 + 1/2 - (1*2/4)/(x^2 + 5/2 - (3*4/4)/(x^2 + 9/2 - ...))), evaluated
//    from a fixed depth upwards. exp(-x^2) is taken as
//    exp(-h^2) exp(-l(2h + l)) with x = h + l and h rounded to float, so that the square of
//    a large argument does not lose its last digits.
// Measured against the platform's erfc over [0, 26] (tests/consolidation): within 1e-15
// relative; erfc(x) is +0 beyond about 27.2, where it underflows.
namespace veldor::consolidation {

double errorFunction(double x);
double complementaryErrorFunction(double x);

// The integral of erfc from x to infinity, exp(-x^2)/sqrt(pi) - x erfc(x) (1/sqrt(pi) at 0).
// Past x = 1/2 it is taken as exp(-x^2)/sqrt(pi) (1 - x F(x)), which loses about
// log2(2x^2) bits to cancellation: 1.1e-15 relative at x = 2 and 5, 2.4e-14 at x = 10.
double integratedComplementaryError(double x);

// exp(-x^2), the square carried exactly (see above).
double gaussian(double x);

inline constexpr double kInverseSqrtPi = 0.56418958354775628695;  // 1/sqrt(pi)
inline constexpr double kPi = 3.14159265358979323846;

}  // namespace veldor::consolidation
