/*
 * Runs the command-line runner in a scratch directory to check the --html option: the page goes
 * beside the problem, or under a name given as the next argument or after '='. The page must be
 * one HTML document that fetches nothing, an unwritable page name fails the runner, and a stopped
 * run writes no page content. Each run's console output is sent to runner.txt, which the checks
 * read for the page name.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "support/scratch_directory.h"

namespace {

using veldor::testing::readFile;
using veldor::testing::ScratchDirectory;
using veldor::testing::writeFile;
namespace fs = std::filesystem;

// True when the runner, given these arguments, exits with status 0.
bool runnerSucceeds(const std::string& arguments) {
  // The shell sees the runner path, the arguments and a redirection; std::system returns zero only
  // when the runner exits with status 0.
  std::string command = VELDOR_RUNNER_PATH;
  command.append(" ").append(arguments).append(" > runner.txt 2>&1");
  return std::system(command.c_str()) == 0;
}

void copyExample(const fs::path& to) {
  // copy_file will not create folders, so "job/site.dat" needs job/ made first.
  if (to.has_parent_path()) fs::create_directories(to.parent_path());
  fs::copy_file(fs::path(VELDOR_EXAMPLES_DIR) / "square_footing.dat", to);
}

// A page that a browser shows without fetching anything: no script, no external reference.
void expectSelfContainedPage(const fs::path& path) {
  const std::string page = readFile(path);
  // rfind from position 0 only matches at the start, so this checks that the page opens with the
  // doctype.
  ASSERT_EQ(page.rfind("<!DOCTYPE html>", 0), 0u) << path;
  EXPECT_NE(page.find("</html>"), std::string::npos);
  for (const char* external : {"<script", "src=", "href=\"http", "url(http", "@import"}) {
    EXPECT_EQ(page.find(external), std::string::npos) << external;
  }
  EXPECT_NE(page.find("class=\"profile-chart\""), std::string::npos);
}

TEST(HtmlOptionTest, WritesThePageBesideTheProblemOrUnderTheGivenName) {
  ScratchDirectory scratch;
  copyExample("job/site.dat");
  ASSERT_TRUE(runnerSucceeds("job/site.dat --html")) << readFile("runner.txt");
  expectSelfContainedPage("job/site.html");
  EXPECT_NE(readFile("runner.txt").find("site.html"), std::string::npos);

  ASSERT_TRUE(runnerSucceeds("--html job/site.dat"));  // the problem is no page name
  EXPECT_TRUE(fs::exists("job/site.html"));
  ASSERT_TRUE(runnerSucceeds("job/site.dat --html a.html"));
  expectSelfContainedPage("a.html");
  ASSERT_TRUE(runnerSucceeds("job/site.dat --html=b.htm"));
  expectSelfContainedPage("b.htm");
}

TEST(HtmlOptionTest, APageThatCannotBeWrittenFailsTheRunner) {
  ScratchDirectory scratch;
  copyExample("site.dat");
  // Nothing creates missing/, so the page cannot be opened there.
  EXPECT_FALSE(runnerSucceeds("site.dat --html missing/a.html"));
  EXPECT_NE(readFile("runner.txt").find("a.html"), std::string::npos);
}

TEST(HtmlOptionTest, NoPageWhenTheRunStops) {
  ScratchDirectory scratch;
  // The input ends after the layer counts, so the run stops; the report cut.out is still written.
  writeFile("cut.dat", "TITLE\nTITLE\n1\n1 1 1\n");
  EXPECT_FALSE(runnerSucceeds("cut.dat --html"));
  EXPECT_TRUE(fs::exists("cut.out"));
  // Passes whether the page is absent or present but empty.
  EXPECT_TRUE(!fs::exists("cut.html") || readFile("cut.html").empty()) << "no page content";
}

}  // namespace
