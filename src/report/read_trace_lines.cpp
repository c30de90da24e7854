#include "report/read_trace_lines.h"

#include "report/format/fixed_line.h"
#include "report/found_value.h"

namespace veldor {

void ReadTraceLines::layerRead(const ProblemData& data, const SoilLayer& layer) const {
  FreeRecord bottoms;
  for (std::int32_t j = 0; j <= data.layerCount; ++j) bottoms.add(data.layerBottom[j]);
  console_.writeLine(bottoms);
  console_.writeLine(FreeRecord()
                         .add(layer.number)
                         .add(layer.unitWeight)
                         .add(layer.curveIndex)
                         .add(layer.thicknessFactor));
}

void ReadTraceLines::curveTitleRead(const CompressibilityCurve& curve) const {
  console_.writeLine(visibleText(curve.title.view()));
}

void ReadTraceLines::pointRead(const SettlementPoint& point) const {
  console_.writeLine(
      FreeRecord().add(point.number).add(point.x).add(point.y).add(point.startLayer));
}

void ReadTraceLines::areaRead(const LoadedArea& area) const {
  console_.writeLine(FreeRecord()
                         .add(visibleText(area.id.view()))
                         .add(area.shape)
                         .add(area.x)
                         .add(area.y)
                         .add(area.xLength)
                         .add(area.yLength)
                         .add(area.slope)
                         .add(area.load)
                         .add(area.elevation));
}

void ReadTraceLines::pileCountsRead(const ProblemData& data) const {
  console_.writeLine(
      FreeRecord().add(data.pileCount).add(data.pileLoadDepthMode).add(data.areaCount));
}

}  // namespace veldor
