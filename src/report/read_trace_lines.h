#pragma once

#include "model/read_trace.h"
#include "report/format/text_output.h"

namespace veldor {

// The console trace of a read: each record as a free-format line of its values, a curve's
// title as it is, with control characters made visible.
class ReadTraceLines final : public ReadTrace {
 public:
  explicit ReadTraceLines(TextOutput& console) : console_(console) {}
  // The bottoms of layers 0 to the layer count, then the layer's own values.
  void layerRead(const ProblemData& data, const SoilLayer& layer) const override;
  void curveTitleRead(const CompressibilityCurve& curve) const override;
  void pointRead(const SettlementPoint& point) const override;
  void areaRead(const LoadedArea& area) const override;
  void pileCountsRead(const ProblemData& data) const override;

 private:
  TextOutput& console_;
};

}  // namespace veldor
