#pragma once

// The depth loops of the strips, embankments, point and line loads, written once for lanes of
// any width. Each drawn_load_kernels_*.cpp file instantiates them with its own lane type,
// defined in an unnamed namespace, so every instantiation stays inside the file compiled for
// its instruction set. The lane type L provides Doubles (L::kWidth lanes; a plain double for
// one lane), lane(v, i)/setLane(v, i, x) and sqrt. The stress of each depth comes from the
// templates the scalar functions use (strip_lanes.h, concentrated_lanes.h), and is added as
// pressedLoadStress adds it, so each lane gets the scalar bits.

#include <cstdint>

#include "stress/concentrated_lanes.h"
#include "stress/drawn_shape_kernels.h"
#include "stress/lane_basics.h"
#include "stress/strip_lanes.h"

namespace veldor::drawn_shape_lanes {
namespace {

// stress[k] += share(z) over the count depths, L::kWidth at a time.
template <class L, class Share>
__attribute__((always_inline)) inline void addShares(const double* depths, double* stress,
                                                     std::int32_t count, Share share) {
  using D = typename L::Doubles;
  for (std::int32_t k = 0; k < count; k += L::kWidth) {
    const std::int32_t lanes = count - k;
    const D z = depth_lanes::loadLanes<L, D>(depths + k, lanes, 1.0);
    const D total = depth_lanes::loadLanes<L, D>(stress + k, lanes, 0.0) + share(z);
    depth_lanes::storeLanes<L>(stress + k, total, lanes);
  }
}

template <class L>
void addStrip(const StripBeneathPoint& pair, const double* depths, double* stress,
              std::int32_t count) {
  using D = typename L::Doubles;
  const double pressure = pair.load->pressure;
  const double rise = pair.load->pressureRise;
  addShares<L>(depths, stress, count, [&](D z) {
    const D uniform = pressure * strip_lanes::uniformStrip(pair.uniform, z);
    if (rise == 0.0) return uniform;
    return uniform + rise * strip_lanes::linearStrip(pair.rising, z);
  });
}

template <class L>
void addEmbankment(const EmbankmentBeneathPoint& pair, const double* depths, double* stress,
                   std::int32_t count) {
  using D = typename L::Doubles;
  const double pressure = pair.load->pressure;
  addShares<L>(depths, stress, count,
               [&](D z) { return pressure * strip_lanes::embankment(pair.place, z); });
}

// The load's own plane takes nothing (pressedLoadStress): +0 there, the product elsewhere.
template <class L>
void addPointLoad(const PointLoadBeneathPoint& pair, const double* depths, double* stress,
                  std::int32_t count) {
  using D = typename L::Doubles;
  const double force = pair.load->pressure;
  addShares<L>(depths, stress, count, [&](D z) {
    const D share = force * concentrated_lanes::pointLoad<L>(pair.planDistance, z);
    return z == 0.0 ? D{} : share;
  });
}

template <class L>
void addLineLoad(const LineLoadBeneathPoint& pair, const double* depths, double* stress,
                 std::int32_t count) {
  using D = typename L::Doubles;
  const double force = pair.load->pressure;
  if (pair.place.length == 0.0) {
    // No length, no load: + force x 0 below the plane, +0 on it.
    addShares<L>(depths, stress, count, [&](D z) { return z == 0.0 ? D{} : force * D{}; });
    return;
  }
  addShares<L>(depths, stress, count, [&](D z) {
    const D share = force * concentrated_lanes::lineLoad<L>(pair.place, z);
    return z == 0.0 ? D{} : share;
  });
}

}  // namespace
}  // namespace veldor::drawn_shape_lanes
