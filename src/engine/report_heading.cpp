#include "engine/report_heading.h"

#include "engine/file_setup.h"

namespace veldor {

void writeReportHeading(TextOutput& report, const RunControl& control, PathPieces& pieces,
                        const std::function<LocalTime()>& readTime) {
  writeBanner(report, control.versionLabel.view(), control.preparedBy.view());
  writeFileNameEcho(report, control, pieces);
  report.writeLine("");
  writeDateBlock(report, readTime());
}

}  // namespace veldor
