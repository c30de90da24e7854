#pragma once

#include "elementary/atan2_kernel.h"
#include "elementary/float_kernels.h"
#include "elementary/sin_kernel.h"

// The elementary functions of the engine, computed here rather than by the platform's math
// library so that a problem gives the same digits on every platform, compiler and library
// version. They use only IEEE additions, subtractions, multiplications, divisions,
// comparisons and integer operations on the bits, each rounded once in a fixed order (no
// fused multiply-add, no extended precision), so their results are the same bits wherever
// IEEE double arithmetic is.
//
// Kernels for vectors. The evaluations live in inline function templates over the lane type
// T, which is double or a GCC vector of doubles (double __attribute__((vector_size(32))) or
// (64)); a vector lane gives the same bits as the scalar function, provided the caller:
//  - atan, log10: widens the float arguments to double lanes, calls
//    kernels::atanOfFloat / kernels::log10OfFloat, and rounds a lane to float only where
//    kernels::nearFloatMidpoint(result) is false; for any other lane it calls the scalar
//    atan / log10 on that lane's argument (rare: about one argument in 2^25).
//  - sin: calls kernels::sineKernel on lanes where kernels::sineInKernelDomain holds
//    (|x| <= 2^19), which includes the whole of [0, pi/2].
//  - atan2: calls kernels::atan2Kernel on lanes where kernels::atan2InKernelDomain holds
//    (the larger of |y| and |x| in [2^-500, 2^500]), which includes every pair CircleInfluence
//    gives it.
// The masks are lanes of all ones or zero for vectors and bool for double. Table look-ups
// are gathers from small constant tables (atan2: nine entries).
namespace veldor::elementary {

// The arctangent, correctly rounded to nearest for every float (checked over all 2^32).
float atan(float x);

// The base-10 logarithm, correctly rounded to nearest for every float (checked over all
// 2^32): NaN for negative arguments and NaN, -infinity for zeros, +infinity for +infinity.
float log10(float x);

// The sine for |x| <= 2^19, about 2^-100 relative before its single rounding, so correctly
// rounded except where sin(x) lies that close to a midpoint between two doubles (none met in
// the tests). Beyond 2^19 (and for NaN and infinities) the result is NaN: the reduction
// carries about 120 bits of pi/2, too few for arguments that large. The engine's arguments
// lie in [0, pi/2].
double sin(double x);

// The two-argument arctangent in (-pi, pi] for the whole double domain, with the signed zeros
// and infinities of C's atan2; about 2^-100 relative before its single rounding, like sin.
double atan2(double y, double x);

}  // namespace veldor::elementary
