#pragma once

#include "elementary/atan2_kernel.h"
#include "elementary/float_kernels.h"
#include "elementary/sin_kernel.h"

// The elementary functions of the engine, computed here rather than by the platform's math
// library so that a problem gives the same digits on every platform, compiler and library
// version. They use only IEEE additions, subtractions, multiplications, divisions,
// comparisons and integer operations on the bits, each rounded once in a fixed order (no
// fused multiply-add, no extended precision), so their results are the same bits wherever
// IEEE double arithmetic is. An invalid argument gives the default quiet NaN (atan a NaN
// argument itself), never a NaN whose sign or payload the compiler's order of operands picks.
//
// Kernels for vectors. The evaluations live in inline function templates over the lane type
// T, which is double or a GCC vector of doubles (double __attribute__((vector_size(N))),
// N = 16, 32 or 64; 32 and 64 need AVX or AVX-512 enabled to pass by value). A lane gives the
// scalar function's bits when the caller follows the same two steps: a fast evaluation, then
// a separate test of whether its rounding is certain; a lane that fails the test (rare) goes
// to the scalar function, or to the precise template, which gives the same bits.
//  - atan, log10 (float): widen the float arguments to double lanes, y =
//    kernels::atanOfFloat(x) or kernels::log10OfFloat(x) (every float, special values
//    included), and round y to float where kernels::nearFloatMidpoint(y) is false; otherwise
//    call the scalar atan / log10 (about one argument in 10^7).
//  - sin: for lanes where kernels::sineInKernelDomain(x) holds (|x| <= 2^19, all of
//    [0, pi/2]), r = kernels::sineFast(x) gives r.value and the mask r.decided; where it is
//    false (about one lane in 200), kernels::sinePrecise(x) gives the value.
//  - atan2: for lanes where kernels::atan2InKernelDomain(y, x) holds (the larger of |y|, |x|
//    in [2^-500, 2^500], so every pair CircleInfluence gives), kernels::atan2Fast(y, x) and,
//    where its mask is false (about one lane in 400), kernels::atan2Precise(y, x).
// Lanes outside a kernel's domain give meaningless values, safely (no out-of-range reads).
// Masks are bool for double and lanes of all ones or zero for vectors. The fast paths read
// small constant tables (a gather for vectors): sin and cos of the 53 multiples of 1/32 in
// [-26/32, 26/32], atan of the 65 multiples of 1/64 in [0, 1]; atan2Precise reads atan of
// the 9 multiples of 1/8.
namespace veldor::elementary {

// The arctangent, correctly rounded to nearest for every float (checked over all 2^32).
float atan(float x);

// The base-10 logarithm, correctly rounded to nearest for every float (checked over all
// 2^32): NaN for negative arguments and NaN, -infinity for zeros, +infinity for +infinity.
float log10(float x);

// The sine for |x| <= 2^19, correctly rounded unless sin(x) lies within about 2^-100
// (relative) of a midpoint between two doubles: of 10^8 random arguments in [0, pi/2] the
// nearest lies 2^-85 from one. The fast evaluation rounds only when its error bound allows; the
// others go through double-double. Beyond 2^19 (and for NaN and infinities) the result is NaN: the
// reduction carries about 150 bits of pi/2, too few for arguments that large. The engine's
// arguments lie in [0, pi/2].
double sin(double x);

// The two-argument arctangent in [-pi, pi] for the whole double domain, with the signed
// zeros and infinities of C's atan2; correctly rounded in the same sense as sin (of 10^8
// random pairs (s, sqrt(1 - s^2)) the nearest lies 2^-80 from a midpoint).
double atan2(double y, double x);

}  // namespace veldor::elementary
