#pragma once

#include "consolidation/initial_excess.h"

// A layer's excess pore pressure at short times from the images of its initial excess: u0
// extended over the whole line by its reflections (odd in a drained face, even in a closed
// one; repeating every 4 for one drained face, every 2 for two) and smoothed by the heat
// kernel of spread s = 2 sqrt(tau). The copies within 4 of the layer are taken, which holds
// to exp(-64) for tau < 1/16.
namespace veldor::consolidation {

inline constexpr double kImageTimeLimit = 1.0 / 16.0;

// u at zeta and tau: each linear piece from (a, ua) to (b, ub) of slope q gives
// c (erf(beta) - erf(alpha))/2 + q s (exp(-alpha^2) - exp(-beta^2))/(2 sqrt(pi)), alpha and
// beta its ends' distances from zeta over s, c its line's value at zeta.
double pressureByImages(const InitialExcess& excess, double position, double tau);

// The integral of u over tau' from 0 to tau at zeta. A piece is written as steps and ramps
// from its ends, ua H(a) - ub H(b) + q (R(a) - R(b)) (or the same leftwards, from the side
// nearer zeta), whose smoothed integrals are 2 tau i2erfc(d/s) and 4 tau^(3/2) i3erfc(d/s)
// for an end d >= 0 ahead (tau minus that, and that minus d tau, behind).
double pressureIntegralByImages(const InitialExcess& excess, double position, double tau);

}  // namespace veldor::consolidation
