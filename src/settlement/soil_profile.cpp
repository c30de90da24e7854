#include "settlement/soil_profile.h"

#include <string>

#include "input/soil_profile.h"
#include "model/value_text.h"
#include "settlement/compressibility_curve.h"
#include "settlement/in_situ_stress.h"
#include "veldor/veldor.h"

namespace veldor {

namespace {

RunStop tooManySublayers(const ProblemData& data, std::int32_t layer, std::int32_t capacity) {
  RunStop stop;
  stop.status = VELDOR_STATUS_INPUT_OUT_OF_RANGE;
  stop.kind = StopKind::kDataError;
  stop.record = "SOIL LAYER ";
  stop.record.append(valueText(layer))
      .append(", DEPTH TO BOTTOM ")
      .append(valueText(data.layerBottom[layer]));
  stop.what = "THE PROFILE NEEDS MORE THAN ";
  stop.what.append(valueText(capacity)).append(" SUBLAYERS, WHICH IS ABOVE THE CAPACITY");
  return stop;
}

// Stacks the sublayers from the ground surface at the fixed 0.5 pitch. Stops before a
// sublayer beyond the capacity would be stored.
RunStop cutLayers(ProblemData& data, std::int32_t capacity) {
  data.sublayers[0].depthToBottom = 0.0f;
  std::int32_t count = 0;
  for (std::int32_t j = 1; j <= data.layerCount; ++j) {
    const float slices = sublayerSlices(data.layerBottom[j] - data.layerBottom[j - 1]);
    if (!(slices > 0.0f)) continue;
    if (slices > static_cast<float>(capacity - count)) return tooManySublayers(data, j, capacity);
    const SoilLayer& layer = data.layers[j];
    data.sublayers.reserveThrough(count + static_cast<std::int32_t>(slices));
    for (auto n = static_cast<std::int32_t>(slices); n > 0; --n) {
      ++count;
      Sublayer& sublayer = data.sublayers[count];
      sublayer.number = count;
      sublayer.layer = j;
      sublayer.depthToBottom = data.sublayers[count - 1].depthToBottom + kSublayerThickness;
      sublayer.unitWeight = layer.unitWeight;
      sublayer.curveIndex = layer.curveIndex;
      sublayer.thicknessFactor = layer.thicknessFactor;
    }
  }
  data.sublayerCount = count;
  return {};
}

void fillDepthPoints(ProblemData& data) {
  const std::int32_t count = data.sublayerCount;
  data.depthPoints.reserveThrough(2 * count + 1);
  for (std::int32_t s = 1; s <= count; ++s) {
    const float top = data.sublayers[s - 1].depthToBottom;
    const float bottom = data.sublayers[s].depthToBottom;
    data.sublayers[s].thickness = bottom - top;
    data.depthPoints[2 * s - 1] = top;
    data.depthPoints[2 * s] = (top + bottom) * 0.5f;
  }
  data.depthPoints[2 * count + 1] = data.sublayers[count].depthToBottom;
  data.depthPointCount = 2 * count + 1;
}

// The stresses in place at each sublayer's centre of a soil described by its models.
void fillInSituStates(ProblemData& data) {
  data.inSitu = Numbered<SublayerInSitu>();
  data.inSitu.reserveThrough(data.sublayerCount);
  for (std::int32_t s = 1; s <= data.sublayerCount; ++s) {
    const double depth = static_cast<double>(data.depthPoints[2 * s]);
    const InSituStress state = inSituStress(*data.describedSoil, depth);
    data.inSitu[s] = {depth, state.total, state.pore, state.effective};
  }
}

// The overburden at each sublayer's centre and its curve's strain there. The classic profile
// sums the unit weights in single precision; a described soil's overburden is its effective
// stress in place, and a curve is read there only where that is above 0.
void fillOverburdenAndInitialStrain(ProblemData& data) {
  const CurveLookup curves(data);
  if (data.describedSoil) {
    fillInSituStates(data);
    for (std::int32_t s = 1; s <= data.sublayerCount; ++s) {
      Sublayer& sublayer = data.sublayers[s];
      sublayer.overburden = static_cast<float>(data.inSitu[s].effectiveStress);
      sublayer.initialStrain = sublayer.overburden > 0.0f
                                   ? curves.initialStrain(sublayer.curveIndex, sublayer.overburden)
                                   : 0.0f;
    }
    return;
  }
  float pressure = 0.0f;
  for (std::int32_t s = 1; s <= data.sublayerCount; ++s) {
    Sublayer& sublayer = data.sublayers[s];
    const float half =
        sublayer.unitWeight * (0.5f * data.gravityFactor) * sublayer.thickness / 1000.0f;
    sublayer.overburden = pressure + half;
    pressure = sublayer.overburden + half;
    sublayer.initialStrain = curves.initialStrain(sublayer.curveIndex, sublayer.overburden);
  }
}

}  // namespace

RunStop buildSoilProfile(ProblemData& data, std::int32_t capacity) {
  if (RunStop stop = cutLayers(data, capacity)) return stop;
  fillDepthPoints(data);
  fillOverburdenAndInitialStrain(data);
  return {};
}

}  // namespace veldor
