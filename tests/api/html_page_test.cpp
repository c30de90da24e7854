#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>

#include "api/api_support.h"
#include "support/scratch_directory.h"

#if !defined(_WIN32)
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#endif

// The sanitizers reserve more address space than the limits below allow.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define VELDOR_UNDER_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define VELDOR_UNDER_SANITIZER 1
#endif
#endif

namespace {

namespace fs = std::filesystem;
using veldor::testing::exampleProblem;
using veldor::testing::newRun;
using veldor::testing::readFile;
using veldor::testing::ScratchDirectory;
using veldor::testing::textOf;
using veldor::testing::writeFile;

std::string pageOf(const veldor_run* run, const veldor_report_options* options = nullptr) {
  return textOf(veldor_html_text, run, options);
}

bool holds(const std::string& page, const std::string& part) {
  return page.find(part) != std::string::npos;
}

// The example's footing on two layers whose bottoms are 1.25 and 22 ft. By the slice rule
// (twice the whole feet, one more when the fraction reaches 0.5): layer 1, 1.25 ft thick,
// gives 2 sublayers, 0 to 1.0 ft; layer 2, 20.75 ft thick, gives 40 + 1 = 41, stacked from
// 1.0 ft to 1.0 + 41 x 0.5 = 21.5 ft (44 half-foot sublayers would have reached 22 ft). Each
// layer drops 0.25 ft, so no sublayer covers 21.5 to 22 ft.
const fs::path kShortLayers = fs::path(VELDOR_TESTS_DIR) / "html/problems/short_layers.dat";

veldor::testing::RunHandle analysedText(const std::string& text) {
  auto run = newRun();
  EXPECT_EQ(veldor_read_text(run.get(), text.data(), text.size()), 0);
  EXPECT_EQ(veldor_analyse(run.get()), 0);
  return run;
}

TEST(HtmlPageTest, PageOfAnAnalysedRunLeavesItsResultsAlone) {
  const auto run = newRun();
  ASSERT_EQ(veldor_read_file(run.get(), exampleProblem().string().c_str()), 0);
  EXPECT_EQ(pageOf(run.get()), "") << "read but not analysed";
  ASSERT_EQ(veldor_analyse(run.get()), 0);
  veldor_point before{};
  ASSERT_EQ(veldor_get_points(run.get(), &before, 1), 1);

  const std::string page = pageOf(run.get());
  EXPECT_EQ(page.rfind("<!DOCTYPE html>", 0), 0u);
  EXPECT_TRUE(holds(page, "data-point=\"1\""));
  EXPECT_TRUE(holds(page, "2.282"));  // the example's total, in inches
  EXPECT_TRUE(holds(page, "class=\"band\""));
  EXPECT_TRUE(holds(page, "<b>Input:</b> square_footing.dat<"));

  veldor_point after{};
  ASSERT_EQ(veldor_get_points(run.get(), &after, 1), 1);
  EXPECT_EQ(after.total_settlement, before.total_settlement);
}

// The example's drawn loads on the plan and in their table, each with the pressure on its
// plane: the pit dug to 3 m through 1.5 m of 18 kN/m3 above the water table and 1.5 m of
// 20 kN/m3 below it removes 27 + 30 = 57 kPa; the road, 20 kN/m3 x 2.5 m, presses 50 kPa.
TEST(HtmlPageTest, DrawnLoadsAreDrawnAndListedWithThePressureOnTheirPlane) {
  const auto run = newRun();
  const fs::path site = fs::path(VELDOR_EXAMPLES_DIR) / "drawn_loads_site.json";
  ASSERT_EQ(veldor_read_problem_json_file(run.get(), site.string().c_str()), 0);
  ASSERT_EQ(veldor_analyse(run.get()), 0);
  const std::string page = pageOf(run.get());
  EXPECT_TRUE(holds(page, "<li><b>Drawn loads:</b> 7</li>"));
  const std::pair<const char*, const char*> loads[] = {
      {"polygon", "BUILDING"}, {"excavation", "BASEMENT DIG"}, {"polygon", "BASEMENT"},
      {"embankment", "ROAD"},  {"embankment", "RAMP"},         {"line", "WALL"},
      {"point", "MAST"}};
  for (const auto& [kind, id] : loads) {
    EXPECT_TRUE(holds(page, std::string("<g class=\"drawn-load\" data-kind=\"") + kind +
                                "\" data-id=\"" + id + "\">"))
        << id;
  }
  EXPECT_TRUE(holds(page,
                    "<td class=\"text\">BASEMENT DIG</td><td class=\"text\">excavation"
                    "</td><td class=\"text\">the soil above its depth removed</td>"
                    "<td>-57.000</td><td>3.00</td>"));
  EXPECT_TRUE(holds(page,
                    "<td>50.000</td><td>0.00</td><td class=\"text\">(0.00, -20.00) "
                    "(40.00, -20.00)</td>"));
  EXPECT_TRUE(holds(page, "No settlement contours: a problem with drawn loads"));
}

// The page names its input by the name in the options, else by the file read; text read from
// memory has no name of its own.
TEST(HtmlPageTest, NamesItsInputAsTheOptionsOrTheReadSay) {
  const auto file = newRun();
  ASSERT_EQ(veldor::testing::readAndAnalyse(file.get(), exampleProblem()), 0);
  veldor_report_options named{};
  named.input_file_name = "studies/footing.dat";
  EXPECT_TRUE(holds(pageOf(file.get(), &named), "<b>Input:</b> footing.dat<"));

  const auto text = analysedText(readFile(exampleProblem()));
  EXPECT_FALSE(holds(pageOf(text.get()), "<b>Input:</b>"));
  named.input_file_name = "-";
  const std::string page = pageOf(text.get(), &named);
  EXPECT_TRUE(holds(page, "<b>Input:</b> -<"));
  EXPECT_TRUE(holds(page, "class=\"band\"")) << "the grid runs read the text kept";
}

// The writer puts the very text of the getter in place, and refuses what every writer
// refuses, with its own role.
TEST(HtmlPageTest, WriterWritesTheTextOrRefusesWithItsRole) {
  ScratchDirectory scratch;
  fs::copy_file(exampleProblem(), "footing.dat");
  const auto run = newRun();
  EXPECT_EQ(veldor_write_html(run.get(), "early.html", nullptr), VELDOR_STATUS_OUT_OF_SEQUENCE);
  ASSERT_EQ(veldor_read_file(run.get(), "footing.dat"), 0);
  EXPECT_EQ(veldor_write_html(run.get(), "read.html", nullptr), VELDOR_STATUS_OUT_OF_SEQUENCE);
  EXPECT_FALSE(fs::exists("read.html"));
  ASSERT_EQ(veldor_analyse(run.get()), 0);
  EXPECT_EQ(veldor_write_html(run.get(), nullptr, nullptr), VELDOR_STATUS_INVALID_ARGUMENT);
  EXPECT_EQ(veldor_write_html(nullptr, "page.html", nullptr), VELDOR_STATUS_INVALID_ARGUMENT);

  ASSERT_EQ(veldor_write_html(run.get(), "page.html", nullptr), 0);
  EXPECT_EQ(readFile("page.html"), pageOf(run.get()));

  const std::string input = readFile("footing.dat");
  EXPECT_EQ(veldor_write_html(run.get(), "footing.dat", nullptr), VELDOR_STATUS_FILES_NOT_SET_UP);
  EXPECT_EQ(readFile("footing.dat"), input);
  veldor_error_info error{};
  EXPECT_EQ(veldor_write_error(run.get(), &error), VELDOR_STATUS_FILES_NOT_SET_UP);
  EXPECT_STREQ(error.record_name, "HTML FILE");
  EXPECT_STREQ(error.found, "footing.dat");
  EXPECT_EQ(veldor_write_html(run.get(), ".", nullptr), VELDOR_STATUS_FILES_NOT_SET_UP);
}

// An input file gone since the read leaves the page whole, without the contours of its grid.
TEST(HtmlPageTest, InputGoneSinceTheReadGivesAPageWithoutContours) {
  ScratchDirectory scratch;
  fs::copy_file(exampleProblem(), "footing.dat");
  const auto run = newRun();
  ASSERT_EQ(veldor::testing::readAndAnalyse(run.get(), "footing.dat"), 0);
  fs::remove("footing.dat");
  const std::string page = pageOf(run.get());
  EXPECT_TRUE(holds(page, "No settlement contours: the grid could not be analysed."));
  EXPECT_FALSE(holds(page, "class=\"band\""));
  EXPECT_TRUE(holds(page, "2.282"));
}

// The profiles draw each layer where its sublayers lie and mark the soil below the last
// sublayer, as the checks of the data report it; the heading counts both kinds of notice.
TEST(HtmlPageTest, ProfilesAndChecksShowTheSoilTheAnalysisLeavesOut) {
  const auto run = analysedText(readFile(kShortLayers));
  ASSERT_EQ(veldor_get_findings(run.get(), nullptr, 0), 2);
  veldor_summary summary{};
  ASSERT_EQ(veldor_get_summary(run.get(), &summary), 0);
  ASSERT_EQ(summary.sublayers, 43);  // 2 + 41
  const std::string page = pageOf(run.get());

  EXPECT_TRUE(holds(page, "class=\"layer layer-even\" data-top=\"0.00\" data-bottom=\"1.00\""));
  EXPECT_TRUE(holds(page, "class=\"layer layer-odd\" data-top=\"1.00\" data-bottom=\"21.50\""));
  EXPECT_TRUE(holds(page, "class=\"layer not-analysed\" data-top=\"21.50\" data-bottom=\"22.00\""));
  EXPECT_TRUE(holds(page, ">not analysed</text>"));
  EXPECT_TRUE(holds(page, "<td>1.00&ndash;21.50</td>"));  // the soil table

  EXPECT_TRUE(holds(page, "Warnings</a>:</b> " + std::to_string(summary.warnings) +
                              " &middot; <b><a href=\"#checks\">Checks</a>:</b> 2<"));
  const std::size_t table = page.find("class=\"findings-table\"");
  ASSERT_NE(table, std::string::npos);
  for (const char* item : {"layer 1", "layer 2"})
    EXPECT_TRUE(holds(page.substr(table), std::string("<td class=\"text\">") + item + "</td>"));
  EXPECT_TRUE(holds(page, "the last 0.25 ft of it is dropped"));
}

// Out of memory while the page is made is status 17 and leaves the earlier file as it was:
// the writer runs in a child process whose address space is held a little above what it
// holds, from 1 MB more up to enough for the whole page.
TEST(HtmlPageTest, OutOfMemoryIsAnInternalFailureAndKeepsTheEarlierFile) {
#if defined(_WIN32)
  GTEST_SKIP() << "fork and address-space limits are POSIX";
#elif defined(VELDOR_UNDER_SANITIZER)
  GTEST_SKIP() << "the sanitizer reserves more address space than the limit allows";
#else
  if (!std::ifstream("/proc/self/statm")) GTEST_SKIP() << "no /proc/self/statm";
  ScratchDirectory scratch;
  const auto run = newRun();
  ASSERT_EQ(veldor::testing::readAndAnalyse(run.get(), exampleProblem()), 0);
  writeFile("page.html", "earlier");
  bool failed = false, completed = false;
  for (int megabytes = 1; megabytes <= 256 && !completed; megabytes *= 2) {
    SCOPED_TRACE(megabytes);
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
      std::uint64_t pages = 0;
      std::ifstream("/proc/self/statm") >> pages;
      const rlim_t limit = pages * sysconf(_SC_PAGESIZE) + (rlim_t(megabytes) << 20);
      const rlimit space{limit, limit};
      setrlimit(RLIMIT_AS, &space);
      _exit(veldor_write_html(run.get(), "page.html", nullptr));
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "the page killed its host";
    const int code = WEXITSTATUS(status);
    ASSERT_TRUE(code == 0 || code == VELDOR_STATUS_INTERNAL_FAILURE) << code;
    failed = failed || code == VELDOR_STATUS_INTERNAL_FAILURE;
    completed = code == 0;
    if (!completed) {
      EXPECT_EQ(readFile("page.html"), "earlier");
    }
    std::size_t files = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(".")) ++files;
    EXPECT_EQ(files, 1u) << "a half-written page left beside the file";
  }
  EXPECT_TRUE(failed) << "no limit was tight enough to fail";
  EXPECT_TRUE(completed) << "no limit was wide enough for the page";
  if (completed) {
    EXPECT_EQ(readFile("page.html"), pageOf(run.get()));
  }
#endif
}

}  // namespace
