#pragma once

// The depth loops of rectangles, circles and piles, written once for lanes of any width. Each
// depth_kernels_*.cpp file instantiates them with its own lane type, defined in an unnamed
// namespace, so every instantiation stays inside the file compiled for its instruction set.
// The lane type L provides:
//   Floats, Doubles (L::kWidth lanes each; Doubles only where circles use it), their masks,
//   load/store of kWidth values, sqrt, trunc toward zero, toDoubles/toFloats (rounding to
//   nearest), lane(v, i)/setLane(v, i, x), anyLane(mask) on masks of Doubles or AtanDoubles,
//   anyFloatLane(mask) on masks of Floats (rectangles), inverseSqrt with its relative
//   error bound kInverseSqrtError, reciprocal within 2.01 kInverseSqrtError + u (u = 2^-53),
//   multiplyAdd(a, b, c) = a b + c on Doubles (fused or not, see the circles), and for the
//   arctangent AtanDoubles of kAtanWidth lanes with widen and narrow between Floats and them
//   (the arctangent's own hooks are listed in arctangent_lanes.h).
// Every operation on Floats and Doubles is the IEEE operation of the scalar code, lane by
// lane, so a lane gets the scalar bits wherever it repeats the scalar arithmetic.
// Why each loop gives the bits of the scalar one, and the error bounds it relies on:
// docs/vector_kernels.md.

#include "stress/circle_lanes.h"
#include "stress/depth_kernels.h"
#include "stress/pile_lanes.h"
#include "stress/reciprocal_steps.h"
#include "stress/rectangle_lanes.h"

namespace veldor::depth_lanes {
namespace {

// The depth loops of one instruction set: rectangles, piles and the arctangent on the lanes
// R, circles on the lanes C.
template <class R, class C>
constexpr DepthKernels kDepthKernels{addRectangle<R>, addCircle<C>, fastCircleValue<C>,
                                     arctangents<R>,  addPile<R>,   sidesOverDepths<R>};

}  // namespace
}  // namespace veldor::depth_lanes
