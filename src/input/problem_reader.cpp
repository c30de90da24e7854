#include "input/problem_reader.h"

#include <algorithm>
#include <iterator>
#include <string>
#include <string_view>

#include "input/record_reader.h"
#include "input/soil_profile.h"
#include "input/unit_conversions.h"
#include "model/value_text.h"
#include "veldor/veldor.h"

namespace veldor {

namespace {

// "CURVE 2 PAIR RECORD": the records of a curve are named after it.
std::string curveRecord(std::int32_t curve, std::string_view record) {
  std::string name = "CURVE ";
  name.append(valueText(curve)).append(" ").append(record);
  return name;
}

std::string aboveCapacity(std::int32_t capacity) {
  std::string text = "WHICH IS ABOVE THE CAPACITY OF ";
  text.append(valueText(capacity));
  return text;
}

// Each step returns false when the read stopped, the reader holding the stop.
bool readControlRecords(RecordReader& reader, ProblemData& data, Problem& given) {
  for (std::size_t line = 0; line < data.title.size(); ++line) {
    if (!reader.text("TITLE LINE", static_cast<std::int32_t>(line + 1), data.title[line]))
      return false;
    given.title[line] = data.title[line].trimmed();
  }

  reader.begin("UNIT SYSTEM RECORD");
  if (!reader.integer("UNIT SYSTEM", data.unitSystem)) return false;
  given.unitSystem = data.unitSystem;
  if (data.unitSystem != kUsGravitational && data.unitSystem != kSiAbsolute) {
    reader.rejectField(1, valueText(data.unitSystem), "WHICH IS NEITHER 1 NOR 2");
    return false;
  }

  struct Count {
    std::string_view name;
    std::int32_t ProblemData::*field;
    std::int32_t capacity;
  };
  static constexpr Count kCounts[] = {
      {"NUMBER OF SOIL LAYERS", &ProblemData::layerCount, kMaxLayers},
      {"NUMBER OF SOIL COMPRESSIBILITIES", &ProblemData::curveCount, kMaxCurves},
      {"NUMBER OF SETTLEMENT POINTS", &ProblemData::pointCount, kMaxPoints},
      {"NUMBER OF LOADED AREAS", &ProblemData::areaCount, kMaxLoads},
  };
  reader.begin("COUNTS RECORD");
  for (const Count& count : kCounts)
    if (!reader.integer(count.name, data.*count.field)) return false;
  for (std::size_t i = 0; i < std::size(kCounts); ++i) {
    const std::int32_t value = data.*kCounts[i].field;
    if (value > kCounts[i].capacity) {
      reader.rejectField(i + 1, valueText(value), aboveCapacity(kCounts[i].capacity));
      return false;
    }
  }
  data.layerBottom.reserveThrough(data.layerCount);
  data.layers.reserveThrough(data.layerCount);
  data.curves.reserveThrough(data.curveCount);
  data.points.reserveThrough(data.pointCount);
  data.loads.reserveThrough(data.areaCount);
  data.gravityFactor = gravityFactorFor(data.unitSystem);
  data.settlementUnitFactor = settlementUnitFactorFor(data.unitSystem);
  return true;
}

bool readLayers(RecordReader& reader, ProblemData& data, Problem& given, const ReadTrace& trace) {
  data.layerBottom[0] = 0.0f;
  for (std::int32_t j = 1; j <= data.layerCount; ++j) {
    SoilLayer& layer = data.layers[j];
    reader.begin("SOIL LAYER RECORD", j);
    if (!reader.integer("LAYER NUMBER", layer.number) ||
        !reader.real("DEPTH TO BOTTOM", layer.depthToBottom) ||
        !reader.real("UNIT WEIGHT", layer.unitWeight) ||
        !reader.integer("CURVE INDEX", layer.curveIndex) ||
        !reader.real("THICKNESS FACTOR", layer.thicknessFactor))
      return false;
    given.layers.push_back({layer.number, layer.depthToBottom, layer.unitWeight, layer.curveIndex,
                            layer.thicknessFactor});
    layer.unitWeight = engineUnitWeight(layer.unitWeight, data.unitSystem);
    data.layerBottom[j] = layer.depthToBottom;
    trace.layerRead(data, layer);
    if (layer.curveIndex < 1 || layer.curveIndex > data.curveCount) {
      std::string what = "WHICH NAMES NO CURVE: THE NUMBER OF CURVES IS ";
      what.append(valueText(data.curveCount));
      reader.rejectField(4, valueText(layer.curveIndex), std::move(what));
      return false;
    }
  }
  return true;
}

bool readPairs(RecordReader& reader, ProblemData& data, std::int32_t c, CurveInput& given) {
  CompressibilityCurve& curve = data.curves[c];
  RunStop negative;
  for (std::int32_t k = 1; k <= curve.pairCount; ++k) {
    reader.begin(curveRecord(c, "PAIR RECORD"), k);
    if (!reader.real("STRAIN F", curve.strain[k]) || !reader.real("PRESSURE P", curve.pressure[k]))
      return false;
    given.pairs.push_back({curve.strain[k], curve.pressure[k]});
    if (curve.pressure[k] < 0.0f && !negative) {
      negative = reader.stopAtField(2);
      negative.found = valueText(curve.pressure[k]);
      negative.what = "A NEGATIVE PRESSURE, WHICH HAS NO LOGARITHM";
    }
  }
  for (std::int32_t k = 1; k <= curve.pairCount; ++k) curve.strain[k] *= kFractionPerPercent;
  if (negative) {
    reader.stopWith(std::move(negative));
    return false;
  }
  return true;
}

// A curve of more pairs than the capacity stops the read after its title, unannounced in
// the classic files; the stop names the header's field, the text record read since
// leaving the header record current.
void stopOnLongCurve(RecordReader& reader, std::int32_t pairCount) {
  RunStop stop = reader.stopAtField(2);
  stop.status = VELDOR_STATUS_TOO_MANY_CURVE_POINTS;
  stop.kind = StopKind::kLongCurve;
  stop.found = valueText(pairCount);
  stop.what = aboveCapacity(kMaxCurvePairs);
  stop.what.append(" POINTS");
  reader.stopWith(std::move(stop));
}

bool readCurves(RecordReader& reader, ProblemData& data, Problem& problem, const ReadTrace& trace) {
  for (std::int32_t c = 1; c <= data.curveCount; ++c) {
    CompressibilityCurve& curve = data.curves[c];
    CurveInput& given = problem.curves.emplace_back();
    reader.begin("CURVE HEADER RECORD", c);
    if (!reader.integer("CURVE NUMBER", curve.number) ||
        !reader.integer("NUMBER OF PAIRS", curve.pairCount))
      return false;
    given.number = curve.number;
    if (!reader.text("CURVE TITLE RECORD", c, curve.title)) return false;
    given.title = curve.title.trimmed();
    trace.curveTitleRead(curve);
    if (curve.pairCount > kMaxCurvePairs) {
      stopOnLongCurve(reader, curve.pairCount);
      return false;
    }
    if (curve.pairCount >= 2) {
      curve.strain.reserveThrough(curve.pairCount);
      curve.pressure.reserveThrough(curve.pairCount);
      if (!readPairs(reader, data, c, given)) return false;
      continue;
    }
    reader.begin(curveRecord(c, "SLOPE RECORD"));
    float slope = 0.0f;
    if (!reader.real("SLOPE", slope)) return false;
    given.slopePercent = slope;
    curve.slope = slope * kFractionPerPercent;
  }
  return true;
}

bool readPoints(RecordReader& reader, ProblemData& data, Problem& given, const ReadTrace& trace) {
  for (std::int32_t p = 1; p <= data.pointCount; ++p) {
    SettlementPoint& point = data.points[p];
    reader.begin("SETTLEMENT POINT RECORD", p);
    if (!reader.integer("POINT NUMBER", point.number) || !reader.real("X", point.x) ||
        !reader.real("Y", point.y) || !reader.integer("START LAYER", point.startLayer))
      return false;
    given.points.push_back({point.number, point.x, point.y, point.startLayer});
    trace.pointRead(point);
    point.startSublayer = startSublayerOf(data, point.startLayer);
  }
  return true;
}

bool isLayerBoundary(const ProblemData& data, float elevation) {
  const std::int32_t last = std::max(data.layerCount, 0);
  for (std::int32_t j = 0; j <= last; ++j)
    if (elevation == data.layerBottom[j]) return true;
  return false;
}

bool readAreas(RecordReader& reader, ProblemData& data, Problem& given, const ReadTrace& trace) {
  data.badShapeAreas.count = 0;
  data.offBoundaryAreas.count = 0;
  for (std::int32_t i = 1; i <= data.areaCount; ++i) {
    LoadedArea& area = data.loads[i];
    if (!reader.text("AREA IDENTIFIER RECORD", i, area.id)) return false;
    reader.begin("AREA DATA RECORD", i);
    if (!reader.integer("SHAPE", area.shape) || !reader.real("X", area.x) ||
        !reader.real("Y", area.y) || !reader.real("X LENGTH", area.xLength) ||
        !reader.real("Y LENGTH", area.yLength) || !reader.real("SLOPE", area.slope) ||
        !reader.real("LOADING", area.load) || !reader.real("ELEVATION", area.elevation))
      return false;
    given.areas.push_back({std::string(area.id.trimmed()), area.shape, area.x, area.y, area.xLength,
                           area.yLength, area.slope, area.load, area.elevation});
    trace.areaRead(area);
    if (area.shape != kRectangle && area.shape != kCircle) data.badShapeAreas.append(i);
    if (!isLayerBoundary(data, area.elevation)) data.offBoundaryAreas.append(i);
  }
  return true;
}

}  // namespace

RunStop readProblemThroughAreas(RecordReader& reader, ProblemData& data, Problem& given,
                                const ReadTrace& trace) {
  if (readControlRecords(reader, data, given) && readLayers(reader, data, given, trace) &&
      readCurves(reader, data, given, trace) && readPoints(reader, data, given, trace) &&
      readAreas(reader, data, given, trace))
    return {};
  return reader.stop();
}

RunStop readPiles(RecordReader& reader, ProblemData& data, Problem& given, const ReadTrace& trace) {
  reader.begin("PILE COUNT RECORD");
  if (!reader.integer("NUMBER OF PILES", data.pileCount)) return reader.stop();
  RunStop pileCountStop = reader.stopAtField(1);
  reader.begin("PILE LOAD DEPTH MODE RECORD");
  if (!reader.integer("PILE LOAD DEPTH MODE", data.pileLoadDepthMode)) return reader.stop();
  given.pileLoadDepthMode = data.pileLoadDepthMode;
  trace.pileCountsRead(data);
  if (data.pileCount <= 0) return {};

  // Piles follow the areas in the load table; a negative area count leaves no area before them.
  const std::int32_t firstPile = std::max(data.areaCount, 0) + 1;
  const std::int32_t room = kMaxLoads - (firstPile - 1);
  if (data.pileCount > room) {
    pileCountStop.found = valueText(data.pileCount);
    pileCountStop.what = "WHICH WITH THE ";
    pileCountStop.what.append(valueText(firstPile - 1))
        .append(" LOADED AREAS IS ABOVE THE CAPACITY OF ")
        .append(valueText(kMaxLoads))
        .append(" LOADS");
    return pileCountStop;
  }
  if (data.pileLoadDepthMode < 1 || data.pileLoadDepthMode > 3) {
    reader.rejectField(1, valueText(data.pileLoadDepthMode), "WHICH IS NOT 1, 2 OR 3");
    return reader.stop();
  }
  data.loads.reserveThrough(firstPile - 1 + data.pileCount);
  for (std::int32_t j = 1; j <= data.pileCount; ++j) {
    LoadedArea& pile = data.loads[firstPile - 1 + j];
    reader.begin("PILE RECORD", j);
    PileInput& read = given.piles.emplace_back();
    if (!reader.integer("PILE NUMBER", read.number) || !reader.real("X", pile.x) ||
        !reader.real("Y", pile.y) || !reader.real("X LENGTH", pile.xLength) ||
        !reader.real("Y LENGTH", pile.yLength) || !reader.real("ELEVATION", pile.elevation) ||
        !reader.real("TOP DEPTH", pile.pileTopDepth) ||
        !reader.real("TIP DEPTH", pile.pileTipDepth) || !reader.real("LOAD", pile.load))
      return reader.stop();
    read = {read.number,
            pile.x,
            pile.y,
            pile.xLength,
            pile.yLength,
            pile.elevation,
            pile.pileTopDepth,
            pile.pileTipDepth,
            pile.load};
    pile.id.assign("");
    pile.shape = kPile;
  }
  return {};
}

RunStop areaCheckStop(const ProblemData& data) {
  const bool badShape = data.badShapeAreas.count > 0;
  const AreaList& list = badShape ? data.badShapeAreas : data.offBoundaryAreas;
  if (list.count <= 0) return {};
  const LoadedArea& area = data.loads[list.index[1]];
  RunStop stop;
  stop.status = VELDOR_STATUS_AREA_CHECKS_FAILED;
  stop.kind = StopKind::kAreaChecks;
  stop.record = "AREA DATA RECORD";
  stop.recordNumber = list.index[1];
  stop.field = badShape ? 1 : 8;
  stop.fieldName = badShape ? "SHAPE" : "ELEVATION";
  stop.found = badShape ? valueText(area.shape) : valueText(area.elevation);
  return stop;
}

}  // namespace veldor
