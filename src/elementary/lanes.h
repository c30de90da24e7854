#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <type_traits>

// Lane-wise helpers shared by the kernels: they work on a plain double and, unchanged, on a
// GCC vector of doubles (double __attribute__((vector_size(N)))), where comparisons give
// integer lanes of all ones or zero and `mask ? a : b` selects lane by lane. The bit helpers
// (bitsOf, fromBits, magnitude, withSignOf) serve floats and vectors of floats as well.
namespace veldor::elementary::lanes {

// The signed integer lanes of T's width: std::int64_t for double, std::int32_t for float, the
// comparison result type for a vector.
template <class T>
struct IntegerLanesOf {
  using type = decltype(T{} < T{});
};
template <>
struct IntegerLanesOf<double> {
  using type = std::int64_t;
};
template <>
struct IntegerLanesOf<float> {
  using type = std::int32_t;
};
template <class T>
using IntegerLanes = typename IntegerLanesOf<T>::type;

// The unsigned 64-bit integer lanes that match T (a double or a vector of doubles), for
// arithmetic that wraps around.
template <class T>
struct UnsignedLanesOf {
  typedef std::uint64_t type __attribute__((vector_size(sizeof(T))));
};
template <>
struct UnsignedLanesOf<double> {
  using type = std::uint64_t;
};
template <class T>
using UnsignedLanes = typename UnsignedLanesOf<T>::type;

// The result of a lane-wise comparison: bool for double, integer lanes for a vector.
template <class T>
using Mask = decltype(T{} < T{});

template <class T>
inline IntegerLanes<T> bitsOf(T value) {
  return std::bit_cast<IntegerLanes<T>>(value);
}

template <class T>
inline T fromBits(IntegerLanes<T> bits) {
  return std::bit_cast<T>(bits);
}

// value in every lane.
template <class T>
inline T broadcast(double value) {
  if constexpr (std::is_same_v<T, double>) {
    return value;
  } else {
    return T{} + value;
  }
}

inline constexpr std::int64_t kSignBit = std::int64_t{1} << 63;

// The sign bit of every lane, as integer lanes.
template <class T>
inline IntegerLanes<T> signBit() {
  if constexpr (std::is_same_v<T, double>) {
    return kSignBit;
  } else if constexpr (std::is_same_v<T, float>) {
    return std::int32_t{-0x7FFFFFFF - 1};
  } else {
    return bitsOf(-T{});
  }
}

// |value| by clearing the sign bit.
template <class T>
inline T magnitude(T value) {
  return fromBits<T>(bitsOf(value) & ~signBit<T>());
}

// value with the sign bit of signSource added (value must be non-negative or a NaN).
template <class T>
inline T withSignOf(T value, T signSource) {
  return fromBits<T>(bitsOf(value) ^ (bitsOf(signSource) & signBit<T>()));
}

// Adding and then subtracting 1.5 * 2^52 rounds |value| < 2^51 to the nearest integer (ties
// to even); the sum's low mantissa bits hold that integer in two's complement.
inline constexpr double kRoundingShift = 0x1.8p52;

// Both masks true (all ones in a lane, true for a scalar).
template <class M>
inline M both(M a, M b) {
  if constexpr (std::is_same_v<M, bool>) {
    return a && b;
  } else {
    return a & b;
  }
}

// Either mask true.
template <class M>
inline M either(M a, M b) {
  if constexpr (std::is_same_v<M, bool>) {
    return a || b;
  } else {
    return a | b;
  }
}

// table[index] in every lane: a gather for vectors. An index beyond the table, which only a
// lane outside a kernel's domain can give, reads entry 0.
template <class T, std::size_t size>
inline T lookUp(const double (&table)[size], IntegerLanes<T> index) {
  const IntegerLanes<T> inside = index < static_cast<std::int64_t>(size) ? index : index * 0;
  if constexpr (std::is_same_v<T, double>) {
    return table[inside];
  } else {
    T result{};
    for (unsigned lane = 0; lane < sizeof(T) / sizeof(double); ++lane) {
      result[lane] = table[inside[lane]];
    }
    return result;
  }
}

}  // namespace veldor::elementary::lanes
