#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "api/page_of_run.h"

namespace veldor::html {

// The page data of the problem in a file, read and analysed as the runner does.
inline PageData pageOf(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  PageData page;
  std::string error;
  EXPECT_EQ(api::analysedPage(text.str(), path.filename().string(), page, error), 0) << error;
  return page;
}

}  // namespace veldor::html
