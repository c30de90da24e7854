#pragma once

#include "model/problem_data.h"

namespace veldor {

// Hears each record of the input data file as the reader takes it in, in the order of the
// file: what a run traces on its console.
class ReadTrace {
 public:
  virtual ~ReadTrace() = default;
  // A soil layer, its unit weight converted, with the layer bottoms read so far.
  virtual void layerRead(const ProblemData& data, const SoilLayer& layer) const = 0;
  virtual void curveTitleRead(const CompressibilityCurve& curve) const = 0;
  virtual void pointRead(const SettlementPoint& point) const = 0;
  virtual void areaRead(const LoadedArea& area) const = 0;
  // The pile count and the pile load-depth mode, beside the area count.
  virtual void pileCountsRead(const ProblemData& data) const = 0;
};

}  // namespace veldor
