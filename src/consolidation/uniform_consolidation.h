#pragma once

// One layer with a uniform initial excess pore pressure u0 (Terzaghi), in the time factor
// Tv = c_v t / H_dr^2 and the depth ratio Z = z / H_dr measured from the drained boundary
// (H_dr the layer thickness when one face drains, half of it when both do; Z runs over
// [0, 1], to the closed face or the layer's middle). Double precision from IEEE operations and
// the engine's elementary functions. A negative or NaN Tv, a Z outside [0, 1] or a negative
// construction time give NaN; consolidation_checks.h names them as errors for the faces.
namespace veldor::consolidation {

// Below this time factor the short-time forms are used, above it the Fourier series; the two
// agree there to 1e-15 (tests/consolidation, docs/consolidation.md).
inline constexpr double kUniformShortTimeLimit = 0.25;

// The average degree of consolidation U(Tv), 0 at Tv = 0 and 1 at +infinity.
double averageDegree(double tv);
// The two forms below are exact at any time but slow far from their side of the switch: each
// answers NaN beyond its range, the series below Tv = 1e-3, the short-time form above 4.
// 1 - sum over m of 2/M^2 exp(-M^2 Tv), M = (2m+1) pi/2, summed until a term no longer
// changes the sum.
double averageDegreeBySeries(double tv);
// 2 sqrt(Tv/pi) + 4 sqrt(Tv) sum over n >= 1 of (-1)^n ierfc(n/sqrt(Tv)): the images of the
// drained face, exact at every Tv, summed until a term no longer changes the sum.
double averageDegreeShortTime(double tv);

// The excess pore pressure u/u0 at Z and Tv: the initial 1 at Tv = 0 (the drained face
// included), 0 at +infinity.
double excessPorePressure(double z, double tv);
// sum over m of (2/M) sin(M Z) exp(-M^2 Tv).
double excessPorePressureBySeries(double z, double tv);
// 1 - sum over n >= 0 of (-1)^n [erfc((2n + Z)/s) + erfc((2n + 2 - Z)/s)], s = 2 sqrt(Tv),
// with its first term taken as erf(Z/s) so that the pressure near the drained face keeps its
// digits.
double excessPorePressureShortTime(double z, double tv);

// The integral of U from 0 to Tv: 4 Tv^(3/2)/(3 sqrt(pi)) up to Tv = 1/45 (the images add
// less than 1e-19 there), Tv - 1/3 + sum 2/M^4 exp(-M^2 Tv) beyond (sum 2/M^4 = 1/3).
double integratedDegree(double tv);

// The average degree under a load rising linearly from 0 at Tv = 0 to its full value at
// Tc = c_v t_c / H_dr^2 and held (Olson 1977): [I(Tv) - I(Tv - Tc)]/Tc with I the integrated
// degree (I(Tv - Tc) = 0 before Tc), taken after Tc as 1 - [R(Tv - Tc) - R(Tv)]/Tc with
// R = I - Tv + 1/3; the instantaneous U when Tc = 0.
double rampAverageDegree(double tv, double tc);

// The least time factor at which the degree reaches `degree` in [0, 1): 0 for 0, +infinity
// for 1 and beyond, NaN for a negative or NaN degree.
double timeFactorForDegree(double degree);
double rampTimeFactorForDegree(double degree, double tc);

}  // namespace veldor::consolidation
