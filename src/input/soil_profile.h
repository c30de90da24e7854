#pragma once

#include <cstdint>

#include "model/problem_data.h"

namespace veldor {

// The thickness of a sublayer: the profile cuts each layer into slices of this thickness.
inline constexpr float kSublayerThickness = 0.5f;

// The number of whole sublayers in a layer of thickness T: 2t, plus one when the fraction
// beyond the whole part t reaches 0.5; what is left of T below them is dropped. Kept as a
// float, as it can exceed any count.
float sublayerSlices(float thickness);

// The start sublayer of a settlement point that begins at layer startLayer: 1 for layer 1,
// the number of 0.5-thick sublayers above the top of a deeper layer (twice its top depth,
// halves rounded away from zero), and 0 when startLayer names no layer.
std::int32_t startSublayerOf(const ProblemData& data, std::int32_t startLayer);

}  // namespace veldor
