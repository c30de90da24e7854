/*
 * Checks how the runner treats inputs and outputs that are not regular files, names that two roles
 * would share, standard input, and options that would break a report or replace an input. Each
 * test works inside a ScratchDirectory, writes problems with writeFile, starts the runner as a
 * separate process through runRunner and reads its exit code and its standard output and error. A
 * file refusal ends with 10 and a command-line refusal with 2. Comparing the folder listing from
 * namesHere before and after each refusal shows that the runner wrote nothing. Cases that need
 * POSIX pipes, devices or links are compiled out or skipped on Windows.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "cli/runner_process.h"

#ifndef _WIN32
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>
#endif

namespace {

using veldor::testing::contains;
using veldor::testing::exampleProblem;
using veldor::testing::linesOf;
using veldor::testing::readFile;
using veldor::testing::reportWithoutTime;
using veldor::testing::runRunner;
using veldor::testing::ScratchDirectory;
using veldor::testing::writeFile;
namespace fs = std::filesystem;

// The names in the current folder and below it, sorted.
std::vector<std::string> namesHere() {
  std::vector<std::string> names;
  for (const auto& entry : fs::recursive_directory_iterator("."))
    names.push_back(entry.path().lexically_relative(".").generic_string());
  // Directory iteration order is unspecified, so the names are sorted to make two listings of the
  // same folder compare equal; the relative, generic form keeps them alike on every platform.
  std::sort(names.begin(), names.end());
  return names;
}

#ifndef _WIN32
// A pipe, a copy of /dev/zero (root only: false otherwise) and a link to nothing in the
// current folder.
void makeSpecialFiles(bool& withDevice) {
  // A failing ASSERT in this helper returns only from the helper, so the calling test goes on with
  // whatever special files were made.
  ASSERT_EQ(::mkfifo("pipe", 0644), 0);
  // The && short-circuits: a non-root run never calls mknod, and withDevice is true only when root
  // made the node.
  withDevice = ::geteuid() == 0 && ::mknod("zero", S_IFCHR | 0666, ::makedev(1, 5)) == 0;
  // The link's target "nowhere" is never created, so "dangling" leads to no file.
  fs::create_symlink("nowhere", "dangling");
  fs::create_directory("folder");
}
#endif

TEST(RunnerFilesTest, AnInputThatIsNoRegularFileIsRefusedBeforeAnythingIsWritten) {
#ifdef _WIN32
  GTEST_SKIP() << "pipes and device nodes by name need POSIX";
#else
  ScratchDirectory scratch;
  bool withDevice = false;
  makeSpecialFiles(withDevice);
  struct Case {
    const char* input;
    const char* reason;
  };
  std::vector<Case> cases = {{"pipe", "IT IS A PIPE, NOT A REGULAR FILE"},
                             {"folder", "IT IS A DIRECTORY"},
                             {"dangling", "IT IS A SYMBOLIC LINK TO A FILE THAT DOES NOT EXIST"}};
  // A device never ends (/dev/zero) or reads as empty (/dev/null): read, it would hang the run
  // or stop it with outputs written beside the device.
  if (withDevice) cases.push_back({"zero", "IT IS A DEVICE, NOT A REGULAR FILE"});
  // The listing is taken after the special files exist, so only what the runner writes could
  // change it.
  const std::vector<std::string> before = namesHere();
  for (const Case& c : cases) {
    const auto run = runRunner(c.input);
    EXPECT_EQ(run.exitCode, 10) << c.input;
    // The message gives the full path, the current folder joined with the name given on the
    // command line.
    EXPECT_TRUE(contains(run.err, "FILE ERROR: THE INPUT DATA FILE " +
                                      (fs::current_path() / c.input).string() +
                                      " CANNOT BE OPENED: " + c.reason))
        << run.err;
    EXPECT_EQ(namesHere(), before) << c.input;
  }
  // A link to the runner's own standard input is no input data file, and /dev no folder for
  // its outputs.
  writeFile("good.dat", exampleProblem());
  // The shell redirection makes good.dat the runner's standard input, so /dev/stdin leads to
  // readable data that must still be refused.
  const auto piped = runRunner("/dev/stdin < good.dat");
  EXPECT_EQ(piped.exitCode, 10);
  EXPECT_TRUE(contains(piped.err, "IT IS THE RUNNER'S OWN STANDARD INPUT: GIVE - TO READ IT"))
      << piped.err;
  // Outputs beside an input named /dev/stdin would be /dev/stdin.out and so on; its absence shows
  // that none were started.
  EXPECT_FALSE(fs::exists("/dev/stdin.out"));
  // The skip comes last, so every other case has been checked before the test is marked skipped.
  if (!withDevice) GTEST_SKIP() << "device nodes need root; the other inputs were checked";
#endif
}

TEST(RunnerFilesTest, AnOutputThatIsNoRegularFileIsRefusedAndLeftAsItWas) {
#ifdef _WIN32
  GTEST_SKIP() << "pipes and device nodes by name need POSIX";
#else
  ScratchDirectory scratch;
  writeFile("good.dat", exampleProblem());
  bool withDevice = false;
  makeSpecialFiles(withDevice);
  fs::create_directory("tables");
  ASSERT_EQ(::mkfifo("tables/good.profiles.csv", 0644), 0);
  struct Case {
    std::string arguments;
    std::string reason;
  };
  std::vector<Case> cases = {
      {"-o pipe", "THE REPORT FILE " + (fs::current_path() / "pipe").string() +
                      " CANNOT BE OPENED: IT IS A PIPE, NOT A REGULAR FILE"},
      {"--json folder", "THE JSON FILE " + (fs::current_path() / "folder").string() +
                            " CANNOT BE OPENED: IT IS A DIRECTORY"},
      {"-m dangling", "IT IS A SYMBOLIC LINK TO A FILE THAT DOES NOT EXIST"},
      {"--csv tables", "THE PROFILES CSV FILE " +
                           (fs::current_path() / "tables/good.profiles.csv").string() +
                           " CANNOT BE OPENED: IT IS A PIPE, NOT A REGULAR FILE"}};
  // -p is refused for a device by the same rule, and only when root could make one.
  if (withDevice) cases.push_back({"-p zero", "IT IS A DEVICE, NOT A REGULAR FILE"});
  const std::vector<std::string> before = namesHere();
  for (const Case& c : cases) {
    const auto run = runRunner(c.arguments + " good.dat");
    EXPECT_EQ(run.exitCode, 10) << c.arguments;
    EXPECT_TRUE(contains(run.err, c.reason)) << c.arguments << '\n' << run.err;
    EXPECT_EQ(namesHere(), before) << c.arguments;
  }
  // The refused outputs stay pipes: the runner neither removed nor replaced them.
  EXPECT_TRUE(fs::is_fifo("pipe") && fs::is_fifo("tables/good.profiles.csv"));
  if (withDevice) {
    EXPECT_TRUE(fs::is_character_file("zero"));
  }
  // The link survives, and no file was made at its target through it.
  EXPECT_TRUE(fs::is_symlink("dangling") && !fs::exists("nowhere"));
#endif
}

TEST(RunnerFilesTest, AnOutputThroughASymbolicLinkReplacesTheFileItLeadsToAndKeepsTheLink) {
#ifdef _WIN32
  GTEST_SKIP() << "symbolic links need privileges on Windows";
#else
  ScratchDirectory scratch;
  writeFile("good.dat", exampleProblem());
  fs::create_directory("kept");
  writeFile("kept/report.txt", "earlier report\n");
  fs::create_symlink("kept/report.txt", "report.link");
  ASSERT_EQ(runRunner("-o report.link good.dat").exitCode, 0);
  EXPECT_TRUE(fs::is_symlink("report.link"));
  // The report went into the file the link leads to, and report.link is still a link to it.
  EXPECT_TRUE(contains(readFile("kept/report.txt"), "FOUNDATION SETTLEMENT ANALYSIS"));
  // -o named the report, so no default good.out beside the input is made.
  EXPECT_FALSE(fs::exists("good.out"));
#endif
}

TEST(RunnerFilesTest, OutputsOfSeveralProblemsNeverShareAFile) {
  ScratchDirectory scratch;
  fs::create_directories("d1");
  fs::create_directories("d2");
  writeFile("d1/p.dat", exampleProblem());
  writeFile("d2/p.dat", exampleProblem());
  writeFile("a.dat", exampleProblem());
  // a.out holds the problem text, so it is both an input and, by default, a.dat's report.
  writeFile("a.out", exampleProblem());  // an input that is a.dat's report by default
  struct Case {
    const char* arguments;
    const char* clash;
  };
  // Each clash is found before any run starts: both p.dat write out/p.points.csv; a.dat given
  // twice shares every output even under -j 2; and a.dat's report would overwrite the input a.out,
  // whichever of the two comes first.
  const Case cases[] = {
      {"--csv out d1/p.dat d2/p.dat",
       "p.points.csv OF d2/p.dat IS ALSO THE POINTS CSV FILE OF "
       "d1/p.dat"},
      {"-j 2 a.dat a.dat", "a.out OF a.dat IS ALSO THE REPORT FILE OF a.dat"},
      {"a.dat a.out", "a.out OF a.dat IS ALSO THE INPUT DATA FILE OF a.out"},
      {"a.out a.dat", "a.out OF a.dat IS ALSO THE INPUT DATA FILE OF a.out"},
  };
  const std::vector<std::string> before = namesHere();
  for (const Case& c : cases) {
    const auto run = runRunner(c.arguments);
    EXPECT_EQ(run.exitCode, 10) << c.arguments;
    EXPECT_TRUE(contains(run.err, c.clash)) << c.arguments << '\n' << run.err;
    EXPECT_TRUE(contains(run.err, "nothing was written")) << run.err;
    EXPECT_EQ(namesHere(), before) << c.arguments;
  }
  // The input that was a.dat's default report still holds the problem text.
  EXPECT_EQ(readFile("a.out"), exampleProblem());
  // Problems of one name in different folders write beside themselves.
  EXPECT_EQ(runRunner("d1/p.dat d2/p.dat").exitCode, 0);
}

TEST(RunnerFilesTest, ReadsStandardInputAndWritesOnlyTheOutputsNamed) {
  ScratchDirectory scratch;
  writeFile("good.dat", exampleProblem());
  // This run writes good.out, the report that the piped run is compared with.
  ASSERT_EQ(runRunner("good.dat").exitCode, 0);
  const auto run = runRunner("- -o piped.out --json piped.json --csv tables < good.dat");
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_TRUE(contains(run.out, "-: status 0: run completed")) << run.out;
  // The summary line gives the example's largest settlement as 2.282.
  EXPECT_TRUE(contains(run.out, "2.282  largest")) << run.out;
  // The same report as from the file, but for the names echoed in its heading.
  std::vector<std::string> piped = reportWithoutTime(readFile("piped.out"));
  std::vector<std::string> named = reportWithoutTime(readFile("good.out"));
  // Equal line counts first, so the line-by-line loop indexes both reports safely.
  ASSERT_EQ(piped.size(), named.size());
  for (std::size_t line = 0; line < named.size(); ++line) {
    // Only the heading lines that echo file names may differ between the two reports.
    if (!contains(named[line], "Name of") && !contains(named[line], "Path to")) {
      EXPECT_EQ(piped[line], named[line]) << line;
    }
  }
  EXPECT_FALSE(readFile("piped.json").empty());
  // From standard input there is no problem name, so the CSV takes the bare role name: a header
  // and one point.
  EXPECT_EQ(linesOf(readFile("tables/points.csv")).size(), 2u);
  // No output is derived from the name "-".
  EXPECT_FALSE(fs::exists("-.out") || fs::exists("-.plt") || fs::exists("-.msg"));

  struct Case {
    const char* arguments;
    const char* error;
  };
  // Each case is a command-line error (exit 2): standard input with no explicit report name, even
  // when a named file comes with it, "-" given twice, or --html with no FILE.
  const Case refused[] = {
      {"- < good.dat", "standard input (-) has no name to put the outputs beside"},
      {"- good.dat < good.dat", "standard input (-) has no name to put the outputs beside"},
      {"- - --csv x < good.dat", "standard input (-) can be read only once"},
      {"- --html -o x.out < good.dat", "--html needs a FILE for standard input"},
  };
  for (const Case& c : refused) {
    const auto stopped = runRunner(c.arguments);
    EXPECT_EQ(stopped.exitCode, 2) << c.arguments;
    EXPECT_TRUE(contains(stopped.err, c.error)) << c.arguments << '\n' << stopped.err;
  }
  // No refused case made the outputs it named.
  EXPECT_FALSE(fs::exists("x.out") || fs::exists("x"));
#ifndef _WIN32
  // A device that never ends is read up to far more than any problem needs, then refused.
  const auto endless = runRunner("- -o x.out < /dev/zero");
  EXPECT_EQ(endless.exitCode, 10);
  EXPECT_TRUE(contains(endless.err, "FILE ERROR: STANDARD INPUT HOLDS MORE THAN 64 MB"))
      << endless.err;
  EXPECT_FALSE(fs::exists("x.out"));
#endif
}

TEST(RunnerFilesTest, RefusesOptionsThatWouldBreakTheReportOrReplaceAnInput) {
  ScratchDirectory scratch;
  writeFile("a.dat", exampleProblem());
  writeFile("b.dat", exampleProblem());
  struct Case {
    std::string arguments;
    const char* error;
  };
  std::vector<Case> cases = {
      {"--html=a.dat b.dat", "the HTML report's name must end in .html or .htm, not a.dat"},
      {"--html= b.dat", "the HTML report's name must end in .html or .htm"},
      {"-b \"A.\tEngineer\" b.dat", "-b/--prepared-by holds a tab"},
      {"-l \"V\t2\" b.dat", "-l/--label holds a tab"},
  };
#ifndef _WIN32
  // The case with a line break is added only outside Windows.
  cases.push_back({"-b \"A.\nEngineer\" b.dat", "-b/--prepared-by holds a line break"});
#endif
  for (const Case& c : cases) {
    const auto run = runRunner(c.arguments);
    EXPECT_EQ(run.exitCode, 2) << c.arguments;
    EXPECT_TRUE(contains(run.err, c.error)) << c.arguments << '\n' << run.err;
  }
  // --html=a.dat was refused, so the input a.dat was not overwritten.
  EXPECT_EQ(readFile("a.dat"), exampleProblem());
  // Each case was refused before anything ran, so b.dat never got its default report.
  EXPECT_FALSE(fs::exists("b.out"));
}

}  // namespace
