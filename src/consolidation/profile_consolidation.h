#pragma once

#include "consolidation/initial_excess.h"

// One layer with an initial excess pore pressure linear between depth points (InitialExcess),
// draining through one face or both, in the time factor Tv = c_v t / H_dr^2 (H_dr from
// InitialExcess::drainagePath). In the layer's coordinate zeta (initial_excess.h) and
// tau = c_v t / thickness^2 = Tv / InitialExcess::timeFactorScale():
//   u(zeta, tau) = sum over modes of A sin(k zeta) exp(-k^2 tau),
//   A = 2 * integral of u0 sin(k zeta) over [0, 1], taken exactly over each linear piece,
// with k = (2m+1) pi/2 for one drained face (at zeta = 0) and k = n pi for two.
// A negative or NaN Tv, a depth outside the layer or a negative construction time give NaN.
namespace veldor::consolidation {

// The settlement-weighted average degree: 1 - (integral of u)/(integral of u0), the share of
// the final consolidation settlement reached when the layer's compressibility is the same
// throughout (settlement then follows the pore pressure dissipated). With a uniform u0 it is
// the uniform degree.
//  - Short times, tau <= d^2/166 (d the distance from a drained face to the nearest depth
//    point inside the layer, at most 1): each drained face sees a half-space whose initial
//    excess is the line a + b x of its first piece, and lets out 2 a sqrt(tau/pi) + b tau;
//    what lies further affects it by less than exp(-41.5) relative.
//  - Beyond: 1 - sum of A B exp(-k^2 tau)/(integral of u0), B = integral of sin(k zeta),
//    over the modes with k^2 tau <= 41.5.
double averageDegree(const InitialExcess& excess, double tv);

// The excess pore pressure at a depth (given as the depth points were) at Tv: u0 at Tv = 0;
// below tau = 1/16 from the images of the initial excess (pressure_images.h), beyond it the
// series over the modes with k^2 tau <= 41.5.
double excessPorePressure(const InitialExcess& excess, double depth, double tv);

// The integral of the degree from 0 to Tv: with C = integral of u0 psi / integral of u0
// (psi = zeta - zeta^2/2 for one drained face, zeta (1 - zeta)/2 for two; C is the sum of
// A B / k^2 over the integral of u0), Tv - scale C + scale sum of A B exp(-k^2 tau)/k^2 over
// the integral of u0, and at short times the faces' scale [4 a tau^(3/2)/(3 sqrt(pi)) +
// b tau^2/2] over the integral of u0.
double integratedDegree(const InitialExcess& excess, double tv);

// The degree under a load rising linearly to full at Tc and held, each mode taking Olson's
// form: [I(Tv) - I(Tv - Tc)]/Tc with I the integrated degree (after Tc as the difference of
// I - Tv, which keeps Tc against a much larger Tv); the instantaneous degree when Tc = 0.
double rampAverageDegree(const InitialExcess& excess, double tv, double tc);

// The excess pore pressure at a depth under that load, in the units of the initial excess
// (which the full load gives): (1/Tc) times the integral of the instantaneous u over the last
// Tc of Tv (over all of it before Tc), 0 at Tv = 0. Before Tc, scale times the images'
// integral of u from 0 to tau (pressure_images.h), or phi - the modes' sum of
// A sin(k zeta) exp(-k^2 tau)/k^2, with phi the integral of u over all time in closed form;
// after Tc the difference of two such sums (or of phi less the images' integral), so that Tc
// is not lost against a much larger Tv.
double rampExcessPorePressure(const InitialExcess& excess, double depth, double tv, double tc);

// The least Tv at which the degree reaches `degree` in [0, 1): 0 for 0, +infinity from 1,
// NaN below 0. The degree rises with time because the initial excess has one sign.
double timeFactorForDegree(const InitialExcess& excess, double degree);
double rampTimeFactorForDegree(const InitialExcess& excess, double degree, double tc);

}  // namespace veldor::consolidation
