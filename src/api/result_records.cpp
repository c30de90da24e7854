/*
 * Turns the engine's ProblemData into the flat records of the C interface. recordCounts clamps the
 * read counts to the storage that actually exists, and callers index records 1-based within those
 * counts. Each record function copies or derives one record, with curve kind and unit names mapped
 * to interface values. Result fields that the analysis arrays do not reach come out as zeros
 * rather than being read.
 */
#include "api/result_records.h"

#include <algorithm>

#include "api/stop_details.h"
#include "model/unit_system.h"
#include "settlement/compressibility_curve.h"

namespace veldor::api {

RecordCounts recordCounts(const ProblemData& data) {
  RecordCounts counts{};
  // A read that stopped may leave a count above the records it made room for.
  counts.layers =
      std::clamp(data.layerCount, 0, std::min(data.layers.last(), data.layerBottom.last()));
  counts.curves = std::clamp(data.curveCount, 0, data.curves.last());
  counts.points = std::clamp(data.pointCount, 0, data.points.last());
  // Loaded areas and piles share the loads list, areas first and then piles. With 3 areas, the
  // first pile is load 4, and piles are clamped to the room left after the areas.
  counts.areas = std::clamp(data.areaCount, 0, data.loads.last());
  counts.firstPile = counts.areas + 1;
  counts.piles = std::clamp(data.pileCount, 0, data.loads.last() - counts.areas);
  counts.sublayers = std::clamp(data.sublayerCount, 0, data.sublayers.last());
  counts.depthPoints = std::clamp(data.depthPointCount, 0, data.depthPoints.last());
  return counts;
}

// Any system other than kSiAbsolute gets the U.S. gravitational names.
veldor_units unitsOf(std::int32_t unitSystem) {
  veldor_units units{};
  units.system = unitSystem;
  const bool si = unitSystem == kSiAbsolute;
  copyText(units.name, si ? "S.I. absolute" : "U.S. gravitational");
  copyText(units.length, si ? "m" : "ft");
  copyText(units.pressure, si ? "kPa" : "ksf");
  copyText(units.density, si ? "kg/m3" : "lb/ft3");
  copyText(units.force, si ? "kN" : "kip");
  copyText(units.settlement, si ? "mm" : "in");
  return units;
}

// Strain-log-pressure curves, and any kind not listed in the switch, are reported as
// F_LOG_P_SLOPE.
std::int32_t curveKindOf(const CompressibilityCurve& curve) {
  switch (curveKind(curve)) {
    case CurveKind::kTabulated:
      return VELDOR_CURVE_TABULATED;
    case CurveKind::kStrainPressureSlope:
      return VELDOR_CURVE_F_P_SLOPE;
    case CurveKind::kStrainLogPressureSlope:
      break;
  }
  return VELDOR_CURVE_F_LOG_P_SLOPE;
}

veldor_layer layerRecord(const ProblemData& data, std::int32_t layer) {
  const SoilLayer& read = data.layers[layer];
  return {read.number, read.depthToBottom, read.unitWeight, read.curveIndex, read.thicknessFactor};
}

veldor_curve curveRecord(const ProblemData& data, std::int32_t curve) {
  const CompressibilityCurve& read = data.curves[curve];
  veldor_curve record{};
  record.number = read.number;
  record.pair_count = read.pairCount;
  record.kind = curveKindOf(read);
  // Tabulated curves report a slope of 0 whatever the curve holds.
  record.slope = record.kind == VELDOR_CURVE_TABULATED ? 0.0f : read.slope;
  copyText(record.title, read.title.view());
  return record;
}

veldor_load loadRecord(const ProblemData& data, std::int32_t load) {
  const LoadedArea& read = data.loads[load];
  veldor_load record{read.shape, read.x,    read.y,         read.xLength,      read.yLength,
                     read.slope, read.load, read.elevation, read.pileTopDepth, read.pileTipDepth,
                     {}};
  copyText(record.id, read.id.view());
  return record;
}

veldor_point pointRecord(const ProblemData& data, std::int32_t point) {
  const SettlementPoint& read = data.points[point];
  return {read.number,
          read.x,
          read.y,
          read.startLayer,
          read.startSublayer,
          point <= data.totalSettlement.last() ? data.totalSettlement[point] : 0.0f};
}

veldor_sublayer sublayerRecord(const ProblemData& data, std::int32_t sublayer) {
  const Sublayer& read = data.sublayers[sublayer];
  // The top of sublayer n is the bottom of sublayer n-1, so sublayer 1 reads element 0. The
  // depth-point entry at 2n is the one pointSublayerRecord returns as the centre depth.
  return {read.number,
          read.layer,
          read.curveIndex,
          data.sublayers[sublayer - 1].depthToBottom,
          data.depthPoints[2 * sublayer],
          read.depthToBottom,
          read.thickness,
          read.unitWeight,
          read.thicknessFactor,
          read.overburden,
          read.initialStrain};
}

veldor_point_sublayer pointSublayerRecord(const ProblemData& data, std::int32_t point,
                                          std::int32_t sublayer) {
  // Both result matrices must reach the point's row and the sublayer's column. Otherwise only the
  // depth is given, with zero stress and settlement.
  const bool analysed = point <= data.sublayerSettlement.lastRow() &&
                        sublayer <= data.sublayerSettlement.lastColumn() &&
                        point <= data.averageStressIncrease.lastRow() &&
                        sublayer <= data.averageStressIncrease.lastColumn();
  if (!analysed) return {data.depthPoints[2 * sublayer], 0.0f, 0.0f};
  return {data.depthPoints[2 * sublayer], data.averageStressIncrease[point][sublayer],
          data.sublayerSettlement[point][sublayer]};
}

veldor_rigid_footing rigidFootingRecord(const RigidFooting& footing) {
  return {footing.area,
          footing.settlement,
          footing.tiltX,
          footing.tiltY,
          footing.misfit,
          footing.iterations,
          static_cast<std::int32_t>(footing.cells.size()),
          footing.cellsPerRow};
}

veldor_contact_cell contactCellRecord(const ContactCell& cell) {
  return {cell.centre.x, cell.centre.y, cell.area, cell.pressure};
}

}  // namespace veldor::api
