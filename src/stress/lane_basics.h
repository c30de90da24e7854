#pragma once

// What every depth loop shares: lanes to and from memory, lane access on GCC vectors and the
// multiply-adds of instruction sets without fused ones.

#include <cstdint>

namespace veldor::depth_lanes {
// Unnamed, like all the lane code: each kernel file gets its own copy, compiled with that
// file's instruction set.
namespace {

// A lane beyond the end of the depth points: below any depth, so no load reaches it.
constexpr float kNoDepth = -3.0e38f;

// The first lanes of values into a vector of V's width, the rest padded.
template <class L, class V, class S>
V loadLanes(const S* values, std::int32_t lanes, S padding) {
  constexpr std::int32_t kLanes = sizeof(V) / sizeof(S);
  V v;
  if (lanes >= kLanes) {
    __builtin_memcpy(&v, values, sizeof v);
  } else {
    for (std::int32_t i = 0; i < kLanes; ++i) L::setLane(v, i, i < lanes ? values[i] : padding);
  }
  return v;
}

template <class L, class V, class S>
void storeLanes(S* values, const V& v, std::int32_t lanes) {
  constexpr std::int32_t kLanes = sizeof(V) / sizeof(S);
  if (lanes >= kLanes) {
    __builtin_memcpy(values, &v, sizeof v);
  } else {
    for (std::int32_t i = 0; i < lanes; ++i) values[i] = L::lane(v, i);
  }
}

// Multiply-adds on instruction sets without fused ones, and wherever a file is built without
// them: a product and a sum, never contracted (the build forbids it).
struct UnfusedMultiplyAdds {
  template <class D>
  static D multiplyAdd(D x, D y, D z) {
    return x * y + z;
  }
  template <class D>
  static D negatedMultiplyAdd(D x, D y, D z) {
    return z - x * y;
  }
};

// Lane access on GCC's vector types.
struct VectorLanes {
  template <class W>
  static auto lane(const W& v, std::int32_t i) {
    return v[i];
  }
  template <class W, class S>
  static void setLane(W& v, std::int32_t i, S value) {
    v[i] = value;
  }
};

}  // namespace
}  // namespace veldor::depth_lanes
