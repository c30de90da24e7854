#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "api/api_support.h"
#include "support/scratch_directory.h"

#ifndef _WIN32
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>
#endif

namespace {

using veldor::testing::exampleProblem;
using veldor::testing::newRun;
using veldor::testing::readAndAnalyse;
using veldor::testing::readFile;
using veldor::testing::RunHandle;
using veldor::testing::ScratchDirectory;
using veldor::testing::textOf;
using veldor::testing::writeFile;
namespace fs = std::filesystem;

// One writer of the interface, writing the analysed example's file under a name.
struct Writer {
  const char* role;
  int32_t (*write)(const veldor_run*, const char*);
};

int32_t writeReport(const veldor_run* run, const char* path) {
  return veldor_write_report(run, path, nullptr);
}

const Writer kWriters[] = {{"REPORT FILE", writeReport},
                           {"PLOT FILE", veldor_write_plot},
                           {"MESSAGE FILE", veldor_write_messages},
                           {"JSON FILE", veldor_write_json}};

// The kind of what a name holds, without following a link.
fs::file_type kindOf(const fs::path& name) { return fs::symlink_status(name).type(); }

// Every writer, given a name that is no regular file and no new name in an existing folder,
// returns 10 with the reason of IVELDOR's file checks and leaves the name as it was.
TEST(WritersTest, RefuseEveryNameThatIsNoRegularFileOrNewName) {
  ScratchDirectory scratch;
  RunHandle run = newRun();
  ASSERT_EQ(readAndAnalyse(run.get(), exampleProblem()), 0);
  fs::create_directory("folder");
  writeFile("plain.txt", "kept\n");
  struct Case {
    const char* name;
    const char* reason;
  };
  std::vector<Case> cases = {{"folder", "IT IS A DIRECTORY"},
                             {"missing/r.txt", "ITS DIRECTORY DOES NOT EXIST"},
                             {"plain.txt/r.txt", "A PART OF ITS PATH IS A FILE, NOT A DIRECTORY"},
                             {"", "ITS NAME IS BLANK"}};
#ifndef _WIN32
  ASSERT_EQ(::mkfifo("pipe", 0644), 0);
  fs::create_symlink("nowhere", "dangling");
  cases.push_back({"pipe", "IT IS A PIPE, NOT A REGULAR FILE"});
  cases.push_back({"dangling", "IT IS A SYMBOLIC LINK TO A FILE THAT DOES NOT EXIST"});
  if (::geteuid() != 0) {  // root may write any file
    writeFile("read-only.txt", "kept\n");
    fs::permissions("read-only.txt", fs::perms::owner_read);
    cases.push_back({"read-only.txt", "PERMISSION DENIED"});
  }
  // A copy of /dev/full: renamed over, the device would have become a file.
  if (::geteuid() == 0 && ::mknod("full", S_IFCHR | 0666, ::makedev(1, 7)) == 0)
    cases.push_back({"full", "IT IS A DEVICE, NOT A REGULAR FILE"});
#endif
  for (const Case& c : cases) {
    const fs::file_type before = c.name[0] != '\0' ? kindOf(c.name) : fs::file_type::none;
    for (const Writer& writer : kWriters) {
      EXPECT_EQ(writer.write(run.get(), c.name), VELDOR_STATUS_FILES_NOT_SET_UP)
          << writer.role << " " << c.name;
      veldor_error_info error{};
      EXPECT_EQ(veldor_write_error(run.get(), &error), VELDOR_STATUS_FILES_NOT_SET_UP);
      EXPECT_EQ(std::string(error.record_name), writer.role);
      EXPECT_EQ(std::string(error.found), c.name);
      EXPECT_EQ(std::string(error.message), std::string("FILE ERROR: THE ") + writer.role + " " +
                                                c.name + " CANNOT BE OPENED: " + c.reason);
      if (c.name[0] != '\0') {
        EXPECT_EQ(kindOf(c.name), before) << writer.role << " " << c.name;
      }
    }
  }
  EXPECT_EQ(readFile("plain.txt"), "kept\n");
  EXPECT_EQ(veldor_write_csv(run.get(), ""), VELDOR_STATUS_FILES_NOT_SET_UP);  // no folder
  EXPECT_EQ(veldor_write_csv(run.get(), "plain.txt"), VELDOR_STATUS_FILES_NOT_SET_UP);
  // A write that succeeds clears the error.
  ASSERT_EQ(veldor_write_json(run.get(), "r.json"), VELDOR_STATUS_COMPLETED);
  EXPECT_EQ(veldor_write_error(run.get(), nullptr), VELDOR_STATUS_COMPLETED);
  for (const auto& entry : fs::directory_iterator("."))
    EXPECT_FALSE(entry.path().string().ends_with(".part")) << "left behind: " << entry.path();
}

// The CSV tables go together: a folder whose profiles.csv cannot be written gets neither.
TEST(WritersTest, WriteBothCsvTablesOrNeither) {
#ifdef _WIN32
  GTEST_SKIP() << "pipes by name need POSIX";
#else
  ScratchDirectory scratch;
  RunHandle run = newRun();
  ASSERT_EQ(readAndAnalyse(run.get(), exampleProblem()), 0);
  ASSERT_EQ(::mkfifo("profiles.csv", 0644), 0);
  EXPECT_EQ(veldor_write_csv(run.get(), "."), VELDOR_STATUS_FILES_NOT_SET_UP);
  EXPECT_FALSE(fs::exists("points.csv"));
  veldor_error_info error{};
  veldor_write_error(run.get(), &error);
  EXPECT_EQ(std::string(error.message),
            "FILE ERROR: THE CSV FILE ./profiles.csv CANNOT BE OPENED: IT IS A PIPE, NOT A "
            "REGULAR FILE");
#endif
}

// A symbolic link to a regular file stands for that file, as for IVELDOR, which writes
// through it: the file is replaced, the link kept. The permissions of a replaced file stay.
TEST(WritersTest, ReplaceTheFileALinkLeadsToAndKeepItsPermissions) {
#ifdef _WIN32
  GTEST_SKIP() << "symbolic links and POSIX permissions";
#else
  ScratchDirectory scratch;
  RunHandle run = newRun();
  ASSERT_EQ(readAndAnalyse(run.get(), exampleProblem()), 0);
  fs::create_directory("kept");
  writeFile("kept/r.json", "earlier\n");
  fs::permissions("kept/r.json", fs::perms::owner_read | fs::perms::owner_write);
  fs::create_symlink("kept/r.json", "r.link");
  ASSERT_EQ(veldor_write_json(run.get(), "r.link"), VELDOR_STATUS_COMPLETED);
  EXPECT_EQ(kindOf("r.link"), fs::file_type::symlink);
  EXPECT_EQ(readFile("kept/r.json"), textOf(veldor_json_text, run.get()));
  EXPECT_EQ(fs::status("kept/r.json").permissions(),
            fs::perms::owner_read | fs::perms::owner_write);
#endif
}

// The input the handle read, under its own name or another that reaches it, and the input
// that a report's heading names are never written over.
TEST(WritersTest, NeverReplaceTheInput) {
  ScratchDirectory scratch;
  writeFile("in.dat", readFile(exampleProblem()));
  writeFile("other.dat", "other\n");
  RunHandle run = newRun();
  ASSERT_EQ(readAndAnalyse(run.get(), "in.dat"), 0);
  std::vector<std::string> names = {"in.dat", "./in.dat"};
#ifndef _WIN32
  fs::create_symlink("in.dat", "in.link");
  names.push_back("in.link");
#endif
  for (const std::string& name : names) {
    for (const Writer& writer : kWriters) {
      EXPECT_EQ(writer.write(run.get(), name.c_str()), VELDOR_STATUS_FILES_NOT_SET_UP) << name;
      veldor_error_info error{};
      veldor_write_error(run.get(), &error);
      EXPECT_EQ(std::string(error.message), std::string("FILE ERROR: THE ") + writer.role + " " +
                                                name + " IS ALSO THE INPUT DATA FILE");
    }
  }
  veldor_report_options heading{};
  heading.input_file_name = "other.dat";
  EXPECT_EQ(veldor_write_report(run.get(), "other.dat", &heading), VELDOR_STATUS_FILES_NOT_SET_UP);
  EXPECT_EQ(readFile("in.dat"), readFile(exampleProblem()));
  EXPECT_EQ(readFile("other.dat"), "other\n");
  // A problem read from text has no input file to protect.
  const std::string text = readFile("in.dat");
  ASSERT_EQ(veldor_read_text(run.get(), text.data(), text.size()), 0);
  EXPECT_EQ(veldor_write_plot(run.get(), "in.dat"), VELDOR_STATUS_COMPLETED);
}

// An input that is no regular file is refused before it is opened: a pipe or a device would
// block the read or feed it without end.
TEST(InputFileTest, IsReadOnlyWhenARegularFile) {
  ScratchDirectory scratch;
  fs::create_directory("folder");
  struct Case {
    const char* name;
    const char* reason;
  };
  std::vector<Case> cases = {{"folder", "IT IS A DIRECTORY"}, {"none.dat", "IT DOES NOT EXIST"}};
#ifndef _WIN32
  ASSERT_EQ(::mkfifo("pipe", 0644), 0);
  cases.push_back({"pipe", "IT IS A PIPE, NOT A REGULAR FILE"});
  cases.push_back({"/dev/zero", "IT IS A DEVICE, NOT A REGULAR FILE"});
#endif
  RunHandle run = newRun();
  for (const Case& c : cases) {
    EXPECT_EQ(veldor_read_file(run.get(), c.name), VELDOR_STATUS_FILES_NOT_SET_UP) << c.name;
    veldor_error_info error{};
    EXPECT_EQ(veldor_error(run.get(), &error), VELDOR_STATUS_FILES_NOT_SET_UP);
    EXPECT_EQ(std::string(error.message), std::string("FILE ERROR: THE INPUT DATA FILE ") + c.name +
                                              " CANNOT BE OPENED: " + c.reason);
    EXPECT_EQ(std::string(error.record_name), "INPUT DATA FILE");
    EXPECT_EQ(std::string(error.found), c.name);
  }
}

}  // namespace
