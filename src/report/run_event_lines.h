#pragma once

#include <cstdint>

#include "model/run_observer.h"
#include "report/format/text_output.h"

namespace veldor {

// The block of a curve lookup outside its curve, as the report and the message file show it:
//
//   (two empty lines)
//   *********** WARNING *************
//    THE CALCULATED STRESS     0.5000
//    IS SMALLER THAN THE SMALLEST PRESSURE    1.0000
//    ON THE SOIL COMPRESSIBILITY CURVE NUMBER    3
//    ADD NEW PRESSURE DATA.
//   (one empty line)
void writeRangeWarning(const RangeWarning& warning, TextOutput& output);

// Shows a run's events in its classic files, the range warnings to the report and then the
// message file, and passes every event on to the host's observer when there is one.
class RunEventLines final : public RunObserver {
 public:
  explicit RunEventLines(const RunOutputs& outputs) : outputs_(outputs) {}
  void rangeWarning(const RangeWarning& warning) override;
  bool stressProgress(std::int32_t done, std::int32_t total) override;

 private:
  const RunOutputs& outputs_;
};

}  // namespace veldor
