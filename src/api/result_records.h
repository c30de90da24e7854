#pragma once

#include <cstdint>

#include "model/problem_data.h"
#include "veldor/veldor_api.h"

namespace veldor::api {

// How many records of each kind the problem holds, the counts as read held within the
// capacities (a negative count holds none).
struct RecordCounts {
  std::int32_t layers;
  std::int32_t curves;
  std::int32_t points;
  std::int32_t areas;
  std::int32_t piles;
  std::int32_t firstPile;  // load index of the first pile
  std::int32_t sublayers;
  std::int32_t depthPoints;
};

RecordCounts recordCounts(const ProblemData& data);

veldor_units unitsOf(std::int32_t unitSystem);
std::int32_t curveKindOf(const CompressibilityCurve& curve);  // VELDOR_CURVE_...

// The records of the interface, by 1-based index within the counts.
veldor_layer layerRecord(const ProblemData& data, std::int32_t layer);
veldor_curve curveRecord(const ProblemData& data, std::int32_t curve);
veldor_load loadRecord(const ProblemData& data, std::int32_t load);
veldor_point pointRecord(const ProblemData& data, std::int32_t point);
veldor_sublayer sublayerRecord(const ProblemData& data, std::int32_t sublayer);
veldor_point_sublayer pointSublayerRecord(const ProblemData& data, std::int32_t point,
                                          std::int32_t sublayer);
veldor_rigid_footing rigidFootingRecord(const RigidFooting& footing);
veldor_contact_cell contactCellRecord(const ContactCell& cell);

// Copies records first..first+count-1 made by makeRecord into out, at most capacity of
// them; returns count.
template <typename Record, typename MakeRecord>
std::int32_t copyRecords(Record* out, std::int32_t capacity, std::int32_t first, std::int32_t count,
                         MakeRecord makeRecord) {
  if (out != nullptr)
    for (std::int32_t i = 0; i < count && i < capacity; ++i) out[i] = makeRecord(first + i);
  return count;
}

}  // namespace veldor::api
