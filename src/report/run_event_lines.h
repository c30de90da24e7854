#pragma once

#include <cstdint>

#include "model/run_observer.h"
#include "report/format/text_output.h"

namespace veldor {

// The block of a warning as the report and the message file show it. A curve lookup outside
// its curve, as the classic engine writes it:
//
//   (two empty lines)
//   *********** WARNING *************
//    THE CALCULATED STRESS     0.5000
//    IS SMALLER THAN THE SMALLEST PRESSURE    1.0000
//    ON THE SOIL COMPRESSIBILITY CURVE NUMBER    3
//    ADD NEW PRESSURE DATA.
//   (one empty line)
//
// The soil kinds in the same frame, naming the place:
//
//    THE EFFECTIVE STRESS    83.9500
//    IS ABOVE THE PRECONSOLIDATION PRESSURE GIVEN    50.0000
//    AT SUBLAYER    3 BENEATH SETTLEMENT POINT    1, SOIL COMPRESSIBILITY CURVE NUMBER    2
//    THE SOIL IS TAKEN AS NORMALLY CONSOLIDATED.
//
//    THE EFFECTIVE STRESS    -1.2000
//    IS NOT ABOVE 0.0
//    AT SUBLAYER    3 BENEATH SETTLEMENT POINT    1, SOIL COMPRESSIBILITY CURVE NUMBER    2
//    CHECK THE WATER TABLE AND THE PIEZOMETRIC LEVELS.
void writeRunWarning(const RunWarning& warning, TextOutput& output);

// Shows a run's events in its classic files, the warnings to the report and then the
// message file, and passes every event on to the host's observer when there is one.
class RunEventLines final : public RunObserver {
 public:
  explicit RunEventLines(const RunOutputs& outputs) : outputs_(outputs) {}
  void warning(const RunWarning& warning) override;
  bool stressProgress(std::int32_t done, std::int32_t total) override;

 private:
  const RunOutputs& outputs_;
};

}  // namespace veldor
