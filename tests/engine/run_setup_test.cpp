#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <new>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/run_analysis.h"
#include "support/scratch_directory.h"
#include "veldor/veldor.h"

#ifndef _WIN32
#include <sys/stat.h>
#endif

namespace veldor {
namespace {

using testing::linesOf;
using testing::readFile;
using testing::ScratchDirectory;
using testing::writeFile;
namespace fs = std::filesystem;

// Fixed analysis time, which the heading shows as "March 07, 2026" and "09:05:03".
LocalTime seventhOfMarch() { return {2026, 3, 7, 9, 5, 3}; }

std::string namesFile(const std::string& input, const std::string& output, const std::string& plot,
                      const std::string& message) {
  return "1.0\n\n\nx\n\nTester\n" + input + "\n" + output + "\n" + plot + "\n" + message + "\n";
}

class RunSetupTest : public ::testing::Test {
 protected:
  // Every run in a test sees the pinned clock unless the test installs its own.
  void SetUp() override { setAnalysisClock(&seventhOfMarch); }
  void TearDown() override { setAnalysisClock(nullptr); }

  // Runs one analysis and returns its status word; the console text is kept in console_.
  std::int32_t run(std::int32_t requestCode = 4) {
    ::testing::internal::CaptureStderr();
    // Standard error is captured around this call alone, so console_ holds only this run's
    // messages. Request code 4 is the default because the shown tests refuse codes 0, 3, 5 and -4.
    const std::int32_t status = runRequest(requestCode);
    console_ = ::testing::internal::GetCapturedStderr();
    return status;
  }

  // The heading expects scratch_.path() as the file location, and the tests use relative names, so
  // this directory is the working directory while a test runs.
  ScratchDirectory scratch_;
  std::string console_;
};

TEST_F(RunSetupTest, RequestCodesOtherThanFourTouchNoFile) {
  const std::string names = namesFile("in.dat", "out.txt", "plot.plt", "msg.txt");
  writeFile("names.dat", names);
  // The write time is recorded to show that names.dat is not even rewritten with the same content.
  const auto stamp = fs::last_write_time("names.dat");
  for (const std::int32_t code : {0, 3, 5, -4}) {
    EXPECT_EQ(run(code), VELDOR_STATUS_REQUEST_REFUSED) << code;
  }
  EXPECT_EQ(readFile("names.dat"), names);
  EXPECT_EQ(fs::last_write_time("names.dat"), stamp);
  // The only entry is names.dat, so a refused request creates no file.
  EXPECT_EQ(std::distance(fs::directory_iterator("."), fs::directory_iterator()), 1);
  EXPECT_EQ(console_, "");
}

// The heading as the line layouts give it, for a relative input name, a version label longer
// than 12 characters, an output extension of six letters and a blank line 4.
TEST_F(RunSetupTest, TheReportOpensWithBannerFileEchoAndDate) {
  // The 16-character label appears cut to its first 12 characters, and trailing spaces after the
  // preparer and the input name are dropped in the echo. The output name result.report is echoed
  // as result.repo, its extension cut to five characters.
  writeFile("names.dat",
            "2020.1-beta-long\nline 2\nline 3\n\n'line four'\nline 5\nJane Q. Engineer   \n"
            "problem.dat  \nresult.report\nresult.plt\nresult.msg\n");
  // The input file has to exist, even empty, for setup to pass and the heading to be written.
  writeFile("problem.dat", "");
  run();
  const std::string rule(73, '=');
  const std::string dash(73, '-');
  const std::vector<std::string> expected = {
      "     " + rule,
      "",
      "                    "
      "  VELDOR Version "
      "2020.1-beta-",
      "",
      "",
      "                    "
      "   A Program for Analysis of Foundation Settlement ",
      "",
      "",
      "     " + rule,
      "",
      "",
      "     This model was prepared by:",
      "     Jane Q. Engineer",
      "",
      "",
      "",
      "     Path to file locations      : " + (scratch_.path() / "").string(),
      "     Name of input data file     : problem.dat",
      "     Name of output file         : result.repo",
      "     Name of plot output file    : result.plt",
      "",
      "     " + dash,
      "                          Time and Date of Analysis",
      "     " + dash,
      "",
      "               Date:  March 07, 2026     Time:  09:05:03",
  };
  // Only the leading lines are compared; the report may go on after the date line.
  const std::vector<std::string> report = linesOf(readFile("result.report"));
  ASSERT_GE(report.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(report[i], expected[i]) << i;
  EXPECT_NE(console_.find("          EXECUTION IN PROGRESS\n\n"), std::string::npos);
}

TEST_F(RunSetupTest, TheDateLinePadsEveryFieldToTwoDigits) {
  // Midnight on the first of January checks that day, hour, minute and second each keep a leading
  // zero.
  setAnalysisClock([] { return LocalTime{2027, 1, 1, 0, 0, 0}; });
  writeFile("names.dat", namesFile("in.dat", "out.txt", "plot.plt", "msg.txt"));
  writeFile("in.dat", "");
  run();
  const std::vector<std::string> report = linesOf(readFile("out.txt"));
  ASSERT_GT(report.size(), 25u);
  // Index 25 is the date line, the last of the 26 heading lines in the previous test.
  EXPECT_EQ(report[25], "               Date:  January 01, 2027     Time:  00:00:00");
}

// The names of the files in the current directory and below.
std::set<std::string> directoryContent() {
  // Collects every entry below the current directory as a generic-format path, so two snapshots
  // differ if any file or directory is created or removed at any depth.
  std::set<std::string> names;
  for (const auto& entry : fs::recursive_directory_iterator("."))
    names.insert(entry.path().generic_string());
  return names;
}

// An opener that refuses the message file, as the system would for a file that the checks
// before the run could not foresee (a permission denied at the last moment).
std::FILE* refuseMessageFile(const char* name) {
  // Other files open in append mode, and only msg.txt is refused.
  return std::string_view(name) == "msg.txt" ? nullptr : std::fopen(name, "a");
}

// The message file cannot be opened after the heading is written: an existing report keeps
// the heading and the reason, an existing plot file keeps its content, and the files this
// run created are removed again.
TEST_F(RunSetupTest, AFileThatCannotBeOpenedLateLeavesNoNewFileBehind) {
  setOutputOpener(&refuseMessageFile);
  writeFile("names.dat", namesFile("in.dat", "out.txt", "plot.plt", "msg.txt"));
  writeFile("in.dat", "");
  // An earlier report of 100000 'x' shows, once it is gone, that the report was emptied before the
  // heading was written.
  writeFile("out.txt", std::string(100000, 'x'));
  writeFile("plot.plt", "earlier plot\n");
  EXPECT_EQ(run(), VELDOR_STATUS_FILES_NOT_SET_UP);
  const std::string report = readFile("out.txt");
  EXPECT_EQ(report.find("xxx"), std::string::npos);
  // The report starts with the banner's rule, indented five spaces.
  EXPECT_EQ(report.rfind("     =", 0), 0u);
  const std::string reason = "FILE ERROR: THE MESSAGE FILE msg.txt CANNOT BE OPENED";
  EXPECT_NE(report.find(reason), std::string::npos);
  EXPECT_NE(console_.find(reason), std::string::npos);
  // The plot file existed before the run, and its content survives the late failure.
  EXPECT_EQ(readFile("plot.plt"), "earlier plot\n");

  // With no report or plot file present, the run would create both; the unchanged listing shows
  // that the files it created are removed again.
  fs::remove("out.txt");
  fs::remove("plot.plt");
  const std::set<std::string> before = directoryContent();
  EXPECT_EQ(run(), VELDOR_STATUS_FILES_NOT_SET_UP);
  EXPECT_EQ(directoryContent(), before);
  EXPECT_NE(console_.find(reason), std::string::npos);
  setOutputOpener(nullptr);
}

struct SetupFailure {
  const char* name;
  // names is the whole control file; consoleText is what must follow "FILE ERROR: " on standard
  // error.
  std::string names;  // content of names.dat; empty for no names.dat
  std::string consoleText;
};

std::string linesOneToSix() { return "1\n2\n3\n4\n5\n6\n"; }

TEST_F(RunSetupTest, FilesThatCannotBeSetUpStopTheRunWithStatusTen) {
  const std::string head = linesOneToSix();
  // 255 'r' plus the 17 characters of "-beyond-the-field" make 272 characters. The three trailing
  // spaces on that line are not counted, since the expected message says 272.
  const std::string longName = std::string(255, 'r') + "-beyond-the-field";
  const SetupFailure cases[] = {
      {"no names.dat", "", "THE CONTROL FILE names.dat IS NOT IN THE CURRENT"},
      {"names.dat ends early", head + "in.dat\nout.txt\nplot.plt\n",
       "THE CONTROL FILE names.dat ENDS BEFORE ITS TENTH LINE"},
      {"names.dat in UTF-16",
       std::string("\xFF\xFE"
                   "1\0\n\0",
                   6),
       "THE CONTROL FILE names.dat IS NOT PLAIN TEXT (UTF-16 OR BINARY)"},
      {"blank output name", head + "in.dat\n   \nplot.plt\nmsg.txt\n",
       "THE OUTPUT FILE NAME ON LINE 8 OF names.dat IS BLANK"},
      {"blank input name", head + "\nout.txt\nplot.plt\nmsg.txt\n",
       "THE INPUT DATA FILE NAME ON LINE 7 OF names.dat IS BLANK"},
      {"name longer than its field", head + "in.dat\n" + longName + "   \nplot.plt\nmsg.txt\n",
       "THE OUTPUT FILE NAME ON LINE 8 OF names.dat HAS 272 CHARACTERS, MORE THAN 255"},
      {"NUL in a name", head + "in.dat\nout.txt\n" + std::string(" \0 x", 4) + "\nmsg.txt\n",
       "THE PLOT OUTPUT FILE NAME ON LINE 9 OF names.dat HOLDS A CONTROL CHARACTER: \" <NUL> x\""},
      {"escape in a name", head + "in.dat\nout.txt\nplot.plt\nm\x1B[0m.txt\n",
       "THE MESSAGE FILE NAME ON LINE 10 OF names.dat HOLDS A CONTROL CHARACTER: "
       "\"m<ESC>[0m.txt\""},
      {"missing input", head + "missing.dat\nout.txt\nplot.plt\nmsg.txt\n",
       "THE INPUT DATA FILE missing.dat CANNOT BE OPENED: IT DOES NOT EXIST"},
      {"input is a directory", head + "folder\nout.txt\nplot.plt\nmsg.txt\n",
       "THE INPUT DATA FILE folder CANNOT BE OPENED: IT IS A DIRECTORY"},
      {"output in a missing directory", head + "in.dat\nnone/out.txt\np\nm\n",
       "THE OUTPUT FILE none/out.txt CANNOT BE OPENED: ITS DIRECTORY DOES NOT EXIST"},
      {"message file in a missing directory", head + "in.dat\nout.txt\nplot.plt\nnone/msg.txt\n",
       "THE MESSAGE FILE none/msg.txt CANNOT BE OPENED: ITS DIRECTORY DOES NOT EXIST"},
      {"path through a regular file", head + "in.dat\nout.txt\nin.dat/plot.plt\nmsg.txt\n",
       "THE PLOT OUTPUT FILE in.dat/plot.plt CANNOT BE OPENED: A PART OF ITS PATH IS A FILE, NOT "
       "A DIRECTORY"},
      {"plot file is a directory", head + "in.dat\nout.txt\nfolder\nmsg.txt\n",
       "THE PLOT OUTPUT FILE folder CANNOT BE OPENED: IT IS A DIRECTORY"},
      {"report names the input", head + "in.dat\n./in.dat\nplot.plt\nmsg.txt\n",
       "THE OUTPUT FILE ./in.dat IS ALSO THE INPUT DATA FILE"},
      {"message file names the plot file", head + "in.dat\nout.txt\np.plt\np.plt\n",
       "THE MESSAGE FILE p.plt IS ALSO THE PLOT OUTPUT FILE"},
      {"message file is names.dat", head + "in.dat\nout.txt\nplot.plt\nnames.dat\n",
       "THE MESSAGE FILE names.dat IS THE CONTROL FILE names.dat"},
#ifndef _WIN32
      // link is a symbolic link to the directory real: two names, one new file. The Windows
      // runtime cannot make symbolic links, so these two cases run on POSIX systems only.
      {"report and plot through a link", head + "in.dat\nreal/r.out\nlink/r.out\nm\n",
       "THE OUTPUT FILE real/r.out IS ALSO THE PLOT OUTPUT FILE"},
      {"report at a missing input through a link", head + "link/in.dat\nreal/in.dat\nplot.plt\nm\n",
       "THE OUTPUT FILE real/in.dat IS ALSO THE INPUT DATA FILE"},
#endif
  };
  // Each case runs in a fresh scratch directory holding in.dat, out.txt, the directories folder
  // and real, and on POSIX the link to real.
  for (const SetupFailure& c : cases) {
    ScratchDirectory scratch;
    writeFile("in.dat", "input data\n");
    writeFile("out.txt", "earlier report\n");
    fs::create_directory("folder");
    fs::create_directory("real");
#ifndef _WIN32
    fs::create_directory_symlink("real", "link");
#endif
    // The "no names.dat" case leaves names empty and writes no control file.
    if (!c.names.empty()) writeFile("names.dat", c.names);
    const std::set<std::string> before = directoryContent();
    EXPECT_EQ(run(), VELDOR_STATUS_FILES_NOT_SET_UP) << c.name;
    EXPECT_NE(console_.find("FILE ERROR: " + c.consoleText), std::string::npos)
        << c.name << ": " << console_;
    // A setup failure stops the run before the progress banner is printed.
    EXPECT_EQ(console_.find("EXECUTION IN PROGRESS"), std::string::npos) << c.name;
    // Nothing is created, and every file keeps its content: the report too, since the run
    // stops before opening it.
    EXPECT_EQ(directoryContent(), before) << c.name;
    EXPECT_EQ(readFile("in.dat"), "input data\n") << c.name;
    EXPECT_EQ(readFile("out.txt"), "earlier report\n") << c.name;
    if (!c.names.empty()) {
      EXPECT_EQ(readFile("names.dat"), c.names) << c.name;
    }
  }
}

// Devices, pipes and loops of symbolic links in any role: the run stops before opening
// anything, where it would otherwise block for ever, read without end or write nowhere.
TEST_F(RunSetupTest, OnlyRegularFilesAreOpened) {
#ifdef _WIN32
  // Named pipes, devices and symbolic-link loops are POSIX objects, so the whole test is skipped
  // on Windows.
  GTEST_SKIP() << "pipes, devices and symbolic-link loops are POSIX file-system objects";
#else
  const std::string head = linesOneToSix();
  const SetupFailure cases[] = {
      {"pipe as input", head + "pipe\nout.txt\nplot.plt\nmsg.txt\n",
       "THE INPUT DATA FILE pipe CANNOT BE OPENED: IT IS A PIPE, NOT A REGULAR FILE"},
      {"pipe as plot file", head + "in.dat\nout.txt\npipe\nmsg.txt\n",
       "THE PLOT OUTPUT FILE pipe CANNOT BE OPENED: IT IS A PIPE, NOT A REGULAR FILE"},
      {"endless device as input", head + "/dev/zero\nout.txt\nplot.plt\nmsg.txt\n",
       "THE INPUT DATA FILE /dev/zero CANNOT BE OPENED: IT IS A DEVICE, NOT A REGULAR FILE"},
      {"full device as report", head + "in.dat\n/dev/full\nplot.plt\nmsg.txt\n",
       "THE OUTPUT FILE /dev/full CANNOT BE OPENED: IT IS A DEVICE, NOT A REGULAR FILE"},
      {"null device as message file", head + "in.dat\nout.txt\nplot.plt\n/dev/null\n",
       "THE MESSAGE FILE /dev/null CANNOT BE OPENED: IT IS A DEVICE, NOT A REGULAR FILE"},
      {"loop of symbolic links as input", head + "loop\nout.txt\nplot.plt\nmsg.txt\n",
       "THE INPUT DATA FILE loop CANNOT BE OPENED: ITS PATH LEADS INTO A LOOP OF SYMBOLIC LINKS"},
      {"loop of symbolic links as report", head + "in.dat\nloop/out.txt\nplot.plt\nmsg.txt\n",
       "THE OUTPUT FILE loop/out.txt CANNOT BE OPENED: ITS PATH LEADS INTO A LOOP OF SYMBOLIC "
       "LINKS"},
      {"dangling link as plot file", head + "in.dat\nout.txt\ndangling\nmsg.txt\n",
       "THE PLOT OUTPUT FILE dangling CANNOT BE OPENED: IT IS A SYMBOLIC LINK TO A FILE THAT DOES "
       "NOT EXIST"},
  };
  for (const SetupFailure& c : cases) {
    ScratchDirectory scratch;
    writeFile("in.dat", "input data\n");
    // A named pipe readable and writable only by the owner; opening it for reading would wait for
    // a writer.
    ASSERT_EQ(mkfifo("pipe", 0600), 0);
    // A symbolic link that points to itself, so resolving it never ends.
    fs::create_symlink("loop", "loop");
    // The link's target lies in a directory that does not exist.
    fs::create_symlink("nowhere/plot.plt", "dangling");
    writeFile("names.dat", c.names);
    const std::set<std::string> before = directoryContent();
    EXPECT_EQ(run(), VELDOR_STATUS_FILES_NOT_SET_UP) << c.name;
    EXPECT_NE(console_.find("FILE ERROR: " + c.consoleText), std::string::npos)
        << c.name << ": " << console_;
    EXPECT_EQ(directoryContent(), before) << c.name;
  }
#endif
}

// A name cut to its 255-character field would name another file: that file is neither read
// nor written.
TEST_F(RunSetupTest, ANameLongerThanItsFieldIsNeverCut) {
  // A name of exactly 255 characters; the control file names that name with one more character
  // added.
  const std::string cut(255, 'n');
  writeFile("in.dat", "");
  writeFile(cut, "a file that happens to have the shorter name\n");
  // Some file systems take no 255-character name, and then there is nothing to compare against.
  if (!fs::exists(cut)) GTEST_SKIP() << "the file system takes no 255-character name here";
  // The output name has 256 characters. If it were cut to 255, the run would write over the
  // existing file, so that file's content is checked afterwards.
  writeFile("names.dat", linesOneToSix() + "in.dat\n" + cut + "x\nplot.plt\nmsg.txt\n");
  EXPECT_EQ(run(), VELDOR_STATUS_FILES_NOT_SET_UP);
  EXPECT_EQ(readFile(cut), "a file that happens to have the shorter name\n");
  writeFile("names.dat", linesOneToSix() + cut + "y\nout.txt\nplot.plt\nmsg.txt\n");
  EXPECT_EQ(run(), VELDOR_STATUS_FILES_NOT_SET_UP);
  EXPECT_NE(console_.find("THE INPUT DATA FILE NAME ON LINE 7 OF names.dat HAS 256 CHARACTERS"),
            std::string::npos);
  EXPECT_FALSE(fs::exists("out.txt"));
}

// Windows editors open a text file with a UTF-8 byte-order mark; it is not part of the label.
TEST_F(RunSetupTest, AByteOrderMarkBeforeTheVersionLabelIsSkipped) {
  writeFile("names.dat", "\xEF\xBB\xBF" + namesFile("in.dat", "out.txt", "plot.plt", "msg.txt"));
  writeFile("in.dat", "");
  run();
  const std::vector<std::string> report = linesOf(readFile("out.txt"));
  ASSERT_GT(report.size(), 2u);
  // The label "1.0" is shown padded in the same banner layout the heading test uses.
  EXPECT_EQ(report[2], "                      VELDOR Version 1.0         ");
}

// The output that a test makes fail, and how.
std::string failingOutput;

// Opens the failing output on the full device: writes fail when the buffer goes out, in the
// middle of a table or at the close.
std::FILE* onFullDevice(const char* name) {
  // Every other output opens normally in append mode.
  if (failingOutput != name) return std::fopen(name, "a");
  // The named file is created empty so it exists, then the stream goes to /dev/full, where
  // buffered writes fail as on a full disk.
  std::fclose(std::fopen(name, "a"));
  return std::fopen("/dev/full", "a");
}

// Opens the failing output for reading only: every write fails.
std::FILE* readOnly(const char* name) {
  if (failingOutput != name) return std::fopen(name, "a");
  std::fclose(std::fopen(name, "a"));
  // A stream opened only for reading, so every write through it fails.
  return std::fopen(name, "r");
}

TEST_F(RunSetupTest, AnOutputNotWrittenCompletelyGivesStatusSixteen) {
  struct Case {
    const char* output;
    FileOpener opener;
    const char* console;
  };
  const Case cases[] = {
      {"out.txt", &onFullDevice,
       "FILE ERROR: THE OUTPUT FILE out.txt COULD NOT BE WRITTEN COMPLETELY: THE DISK IS FULL"},
      {"msg.txt", &onFullDevice,
       "FILE ERROR: THE MESSAGE FILE msg.txt COULD NOT BE WRITTEN COMPLETELY: THE DISK IS FULL"},
      {"plot.plt", &readOnly, "FILE ERROR: THE PLOT OUTPUT FILE plot.plt COULD NOT BE WRITTEN "},
  };
  // A complete example problem, so that the run reaches every output.
  const std::string example = readFile(fs::path(VELDOR_EXAMPLES_DIR) / "square_footing.dat");
  for (const Case& c : cases) {
#ifdef _WIN32
    // Windows has no full device, so only the read-only case runs there.
    if (c.opener == &onFullDevice) continue;  // no full device
#endif
    ScratchDirectory scratch;
    writeFile("names.dat", namesFile("in.dat", "out.txt", "plot.plt", "msg.txt"));
    writeFile("in.dat", example);
    // A first run without the failing opener must complete, so the status 16 below comes only from
    // the failing output.
    EXPECT_EQ(run(), VELDOR_STATUS_COMPLETED) << c.output;
    failingOutput = c.output;
    setOutputOpener(c.opener);
    EXPECT_EQ(run(), VELDOR_STATUS_OUTPUT_NOT_WRITTEN) << c.output;
    setOutputOpener(nullptr);
    // The plot case's expected text stops after "WRITTEN ", so the reason that follows is not
    // checked.
    EXPECT_NE(console_.find(c.console), std::string::npos) << c.output << ": " << console_;
  }
}

TEST_F(RunSetupTest, AFailureInsideTheRunReturnsSeventeenWithTheFilesClosed) {
  struct Case {
    ClockReader clock;
    const char* console;
  };
  // A thrown std::bad_alloc gives a fixed out-of-memory text, a std::runtime_error shows its
  // what() text, and any other thrown value gives the generic line.
  const Case cases[] = {
      {[]() -> LocalTime { throw std::bad_alloc(); },
       "INTERNAL FAILURE: THE ENGINE RAN OUT OF MEMORY; THE RUN STOPPED\n"},
      {[]() -> LocalTime { throw std::runtime_error("clock broken"); },
       "INTERNAL FAILURE: clock broken; THE RUN STOPPED\n"},
      {[]() -> LocalTime { throw 42; }, "INTERNAL FAILURE: THE RUN STOPPED\n"},
  };
  writeFile("names.dat", namesFile("in.dat", "out.txt", "plot.plt", "msg.txt"));
  writeFile("in.dat", readFile(fs::path(VELDOR_EXAMPLES_DIR) / "square_footing.dat"));
  for (const Case& c : cases) {
    setAnalysisClock(c.clock);
    EXPECT_EQ(run(), VELDOR_STATUS_INTERNAL_FAILURE) << c.console;
    // The console must hold exactly this one line and nothing else.
    EXPECT_EQ(console_, c.console);
    // The report was closed with what the run had written before the failure.
    const std::vector<std::string> report = linesOf(readFile("out.txt"));
    ASSERT_FALSE(report.empty());
    // The clock is read after the file echo, so the closed report ends with the plot-file line
    // followed by a blank line.
    EXPECT_EQ(report.back(), "");
    EXPECT_EQ(report[report.size() - 2], "     Name of plot output file    : plot.plt");
  }
  // The library stays usable.
  setAnalysisClock(&seventhOfMarch);
  // After the three failures a fresh run with a working clock completes, so the failures leave no
  // state behind that blocks a later run.
  EXPECT_EQ(run(), VELDOR_STATUS_COMPLETED);
}

TEST_F(RunSetupTest, ADirectoryNamedNamesDatIsNoControlFile) {
  // A directory named names.dat is refused for not being a regular file, not as a missing control
  // file.
  fs::create_directory("names.dat");
  EXPECT_EQ(run(), VELDOR_STATUS_FILES_NOT_SET_UP);
  EXPECT_EQ(console_, "FILE ERROR: THE CONTROL FILE names.dat IS NOT A REGULAR FILE\n");
}

}  // namespace
}  // namespace veldor
