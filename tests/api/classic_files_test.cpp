#include <gtest/gtest.h>

#include <set>
#include <string>

#include "api_support.h"
#include "engine/run_analysis.h"
#include "support/scratch_directory.h"

namespace {

using namespace veldor::testing;

veldor::LocalTime fixedClock() { return {2026, 11, 4, 9, 5, 7}; }

class ClassicFilesTest : public ::testing::Test {
 protected:
  void SetUp() override { veldor::setAnalysisClock(&fixedClock); }
  void TearDown() override { veldor::setAnalysisClock(nullptr); }
};

// The exported routine and the interface write the same report, plot file and message file,
// byte for byte, for every problem: completed runs and every kind of stop alike.
TEST_F(ClassicFilesTest, MatchTheExportedRoutineByteForByte) {
  const veldor_report_options options{
      "2.1.0 beta",          "A. Tester, Geotechnics", "in.dat", "out.txt", "plot.plt", 1,
      {2026, 11, 4, 9, 5, 7}};
  std::set<std::int32_t> statuses;
  for (const auto& problem : allProblems()) {
    SCOPED_TRACE(problem.filename().string());
    ScratchDirectory scratch;
    std::filesystem::copy_file(problem, "in.dat");
    writeFile(
        "names.dat",
        "2.1.0 beta\n\n\n'x'\n\nA. Tester, Geotechnics\nin.dat\nout.txt\nplot.plt\nmsg.txt\n");
    ::testing::internal::CaptureStderr();
    const std::int32_t classicStatus = veldor::runRequest(VELDOR_REQUEST_RUN);
    ::testing::internal::GetCapturedStderr();

    RunHandle run = newRun();
    EXPECT_EQ(readAndAnalyse(run.get(), "in.dat"), classicStatus);
    statuses.insert(classicStatus);
    ASSERT_EQ(veldor_write_report(run.get(), "api.out", &options), VELDOR_STATUS_COMPLETED);
    ASSERT_EQ(veldor_write_plot(run.get(), "api.plt"), VELDOR_STATUS_COMPLETED);
    ASSERT_EQ(veldor_write_messages(run.get(), "api.msg"), VELDOR_STATUS_COMPLETED);
    const std::string report = readFile("out.txt");
    EXPECT_EQ(linesOf(report).at(25).substr(0, 21), "               Date: ");
    EXPECT_EQ(readFile("api.out"), report);
    EXPECT_EQ(readFile("api.plt"), readFile("plot.plt"));
    EXPECT_EQ(readFile("api.msg"), readFile("msg.txt"));
    // The texts in memory are the files' lines ended by '\n'.
    EXPECT_EQ(linesOf(textOf(veldor_report_text, run.get(), &options)), linesOf(report));
  }
  // The problems cover a completed run and every stop of the reader and of the analysis.
  for (const std::int32_t status : {0, 11, 12, 13, 14, 15})
    EXPECT_TRUE(statuses.count(status)) << status;
}

}  // namespace
