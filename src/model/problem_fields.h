#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "model/problem.h"

namespace veldor {

// The kinds of record a problem holds. The numbers are those of the library interface.
enum class ItemKind : std::int32_t {
  kProblem = 0,  // the problem itself: titles, unit system, pile load-depth mode
  kLayer = 1,
  kCurve = 2,
  kPoint = 3,
  kArea = 4,
  kPile = 5,
  kLoad = 6,  // a drawn load
  kDrain = 7,
  kTime = 8,   // the times asked and the drainage of the profile's faces
  kPlate = 9,  // a settlement plate's readings
  kMap = 10,   // the map of final settlements
};

// Where a value of a record is held, by the type it has.
template <typename Record>
using FieldMember =
    std::variant<std::int32_t Record::*, float Record::*, double Record::*, std::string Record::*>;

// One value of a record: its number in the library interface (unique within its kind), its
// name in the JSON problem document and in messages, where the model holds it, and whether
// a document may leave it out (the soil models, groundwater, an area's rigidity, the loads'
// timing and the consolidation data, which a record without them takes at their defaults).
template <typename Record>
struct Field {
  std::int32_t code;
  std::string_view key;
  FieldMember<Record> member;
  bool optional = false;
};

// The values of each kind of record, in the order of the classic input records, then the
// optional ones. The curve pairs and the titles, which are lists, are set and read on their
// own.
std::span<const Field<LayerInput>> layerFields();
std::span<const Field<CurveInput>> curveFields();
std::span<const Field<PointInput>> pointFields();
std::span<const Field<AreaInput>> areaFields();
std::span<const Field<PileInput>> pileFields();
std::span<const Field<DrawnLoad>> drawnLoadFields();  // the vertices are a list
std::span<const Field<Problem>> problemFields();
std::span<const Field<DrainInput>> drainFields();
std::span<const Field<TimeRequest>> timeFields();  // the lists of times are set on their own
std::span<const Field<PlateInput>> plateFields();  // the readings are a list

// The key of a kind's list in the JSON document ("layers", ...), and its name in messages
// ("layer", ...).
std::string_view listKey(ItemKind kind);
std::string_view itemName(ItemKind kind);

}  // namespace veldor
