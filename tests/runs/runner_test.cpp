#include <gtest/gtest.h>
#if !defined(_WIN32)
#include <sys/wait.h>
#endif

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "support/scratch_directory.h"
#include "veldor/veldor.h"
#include "veldor/veldor_api.h"

namespace {

using veldor::testing::readFile;
using veldor::testing::ScratchDirectory;
using veldor::testing::writeFile;
namespace fs = std::filesystem;

// Runs the command-line runner with arguments; its output goes to runner.txt.
int runner(const std::string& arguments) {
  const std::string program = fs::path(VELDOR_RUNNER_PATH).make_preferred().string();
  std::string command = "\"" + program + "\" " + arguments + " > runner.txt 2>&1";
#if defined(_WIN32)
  // cmd.exe drops the first and the last quote of a command holding more than two.
  command = "\"" + command + "\"";
  return std::system(command.c_str());  // the program's exit code
#else
  const int result = std::system(command.c_str());
  return WIFEXITED(result) ? WEXITSTATUS(result) : -1;
#endif
}

TEST(ExportedRoutineTest, RefusesEveryRequestButFourWithoutTouchingFiles) {
  ScratchDirectory scratch;
  writeFile("names.dat", "1\n2\n3\n4\n5\n6\nin.dat\nout.txt\nplot.plt\nmsg.txt\n");
  for (const std::int32_t code : {0, 3, 5}) EXPECT_EQ(IVELDOR(code, 0), 1) << code;
  EXPECT_EQ(std::distance(fs::directory_iterator("."), fs::directory_iterator()), 1);
}

TEST(RunnerTest, AnswersHelpVersionAndCommandLineErrors) {
  ScratchDirectory scratch;
  EXPECT_EQ(runner("--version"), 0);
  // The version the public header states.
  EXPECT_EQ(readFile("runner.txt"), "veldor " + std::to_string(VELDOR_VERSION_MAJOR) + "." +
                                        std::to_string(VELDOR_VERSION_MINOR) + "." +
                                        std::to_string(VELDOR_VERSION_PATCH) + "\n");
  EXPECT_EQ(runner("--help"), 0);
  EXPECT_NE(readFile("runner.txt").find("usage: veldor"), std::string::npos);
  EXPECT_EQ(runner("--no-such-option x.dat"), 2);
  // A mistake is answered in a few lines: the error, the four usage lines (runs, standard
  // input, convert, names.dat) and where the options are.
  const std::string answer = readFile("runner.txt");
  EXPECT_NE(answer.find("--no-such-option"), std::string::npos) << answer;
  EXPECT_NE(answer.find("veldor --help lists the options."), std::string::npos) << answer;
  EXPECT_EQ(std::count(answer.begin(), answer.end(), '\n'), 6) << answer;
  EXPECT_EQ(runner(""), 2);
  EXPECT_EQ(runner("-o report.out a.dat b.dat"), 2);  // one report for two problems
}

TEST(RunnerTest, AMissingInputStopsWithStatusTenAndIsNotCreated) {
  ScratchDirectory scratch;
  writeFile("names.dat", "mine\n");
  EXPECT_EQ(runner("missing.dat"), VELDOR_STATUS_FILES_NOT_SET_UP);
  EXPECT_FALSE(fs::exists("missing.dat"));
  EXPECT_EQ(readFile("names.dat"), "mine\n");  // the user's own control file is untouched
  const std::string output = readFile("runner.txt");
  EXPECT_NE(output.find("missing.dat: status 10: the run's files cannot be set up"),
            std::string::npos);
  EXPECT_NE(output.find("missing.dat CANNOT BE OPENED: IT DOES NOT EXIST"), std::string::npos);
}

TEST(RunnerTest, WritesTheOutputsBesideTheProblemOrWhereTheOptionsSay) {
  ScratchDirectory scratch;
  fs::create_directory("job");
  writeFile("job/site.dat", "");
  runner("job/site.dat");
  EXPECT_TRUE(fs::exists("job/site.out"));
  EXPECT_TRUE(fs::exists("job/site.msg"));
  EXPECT_TRUE(fs::exists("job/site.plt"));
  runner("-o report.txt -p plot.txt -m messages.txt -l LABEL -b \"A. Engineer\" job/site.dat");
  const std::string report = readFile("report.txt");
  EXPECT_NE(report.find("  VELDOR Version LABEL       \n"), std::string::npos);
  EXPECT_NE(report.find("\n     A. Engineer\n"), std::string::npos);
  EXPECT_NE(report.find("Path to file locations      : " + (scratch.path() / "job" / "").string()),
            std::string::npos);
  EXPECT_TRUE(fs::exists("plot.txt"));
  EXPECT_TRUE(fs::exists("messages.txt"));
  // No private folder is left behind in the current directory.
  for (const auto& entry : fs::directory_iterator("."))
    EXPECT_NE(entry.path().filename(), "names.dat");
}

TEST(RunnerTest, RunsTheControlFileOfADirectoryAsAHostWould) {
  ScratchDirectory scratch;
  fs::create_directory("host");
  writeFile("host/names.dat", "1\n2\n3\n4\n5\n6\nin.dat\nout.txt\nplot.plt\nmsg.txt\n");
  EXPECT_EQ(runner("--names-dir host"), VELDOR_STATUS_FILES_NOT_SET_UP);  // no in.dat yet
  // The control file was found and read; a run that cannot set up its files creates none.
  EXPECT_TRUE(fs::exists("host/names.dat"));
  EXPECT_FALSE(fs::exists("host/out.txt"));
  EXPECT_EQ(runner("--names-dir no-such-directory"), 3);
}

}  // namespace
