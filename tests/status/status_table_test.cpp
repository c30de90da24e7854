// The one table of status words against the constants of the public headers and against the
// status tables of the documentation.
#include "status/status_table.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "veldor/veldor.h"
#include "veldor/veldor_api.h"

namespace {

using veldor::status::kStatuses;
using veldor::status::Source;
using veldor::status::Status;

struct HeaderConstant {
  std::int32_t value;
  std::string name;
};

#define VELDOR_HEADER_CONSTANT(name) \
  HeaderConstant { name, #name }

// Every status constant of veldor.h and veldor_api.h, as the compiler sees it.
const std::vector<HeaderConstant> kHeaderConstants = {
    VELDOR_HEADER_CONSTANT(VELDOR_STATUS_COMPLETED),
    VELDOR_HEADER_CONSTANT(VELDOR_STATUS_REQUEST_REFUSED),
    VELDOR_HEADER_CONSTANT(VELDOR_STATUS_FILES_NOT_SET_UP),
    VELDOR_HEADER_CONSTANT(VELDOR_STATUS_TOO_MANY_CURVE_POINTS),
    VELDOR_HEADER_CONSTANT(VELDOR_STATUS_AREA_CHECKS_FAILED),
    VELDOR_HEADER_CONSTANT(VELDOR_STATUS_ZERO_CURVE_PRESSURE),
    VELDOR_HEADER_CONSTANT(VELDOR_STATUS_UNREADABLE_INPUT),
    VELDOR_HEADER_CONSTANT(VELDOR_STATUS_INPUT_OUT_OF_RANGE),
    VELDOR_HEADER_CONSTANT(VELDOR_STATUS_OUTPUT_NOT_WRITTEN),
    VELDOR_HEADER_CONSTANT(VELDOR_STATUS_INTERNAL_FAILURE),
    VELDOR_HEADER_CONSTANT(VELDOR_STATUS_CANCELLED),
    VELDOR_HEADER_CONSTANT(VELDOR_STATUS_OUT_OF_SEQUENCE),
    VELDOR_HEADER_CONSTANT(VELDOR_STATUS_INVALID_ARGUMENT),
};

TEST(StatusTableTest, HoldsEveryConstantOfThePublicHeadersWithItsNumber) {
  ASSERT_EQ(kHeaderConstants.size(), std::size(kStatuses));
  for (const HeaderConstant& constant : kHeaderConstants) {
    const Status* status = veldor::status::find(constant.value);
    ASSERT_NE(status, nullptr) << constant.name;
    EXPECT_EQ(status->constant, constant.name) << constant.value;
  }
}

// A row of a Markdown table of statuses: | 14 | `VELDOR_STATUS_UNREADABLE_INPUT` | text |
struct DocumentedStatus {
  std::string value;
  std::string constant;
  std::string meaning;
};

std::string trimmed(const std::string& text) {
  const std::size_t first = text.find_first_not_of(' ');
  const std::size_t last = text.find_last_not_of(' ');
  return first == std::string::npos ? std::string() : text.substr(first, last - first + 1);
}

// The cells of a table row, between its outer bars.
std::vector<std::string> cellsOf(const std::string& line) {
  std::vector<std::string> cells;
  std::size_t start = 1;
  for (std::size_t bar = line.find('|', start); bar != std::string::npos;
       bar = line.find('|', start)) {
    cells.push_back(trimmed(line.substr(start, bar - start)));
    start = bar + 1;
  }
  return cells;
}

// The rows of every table of the file whose header row is | Status | Constant | Meaning |.
std::vector<DocumentedStatus> documentedStatuses(const std::string& path) {
  std::ifstream file(path);
  EXPECT_TRUE(file.is_open()) << path;
  std::vector<DocumentedStatus> rows;
  bool inTable = false;
  for (std::string line; std::getline(file, line);) {
    if (!line.starts_with('|')) {
      inTable = false;
      continue;
    }
    const std::vector<std::string> cells = cellsOf(line);
    if (cells == std::vector<std::string>{"Status", "Constant", "Meaning"}) {
      inTable = true;
      continue;
    }
    if (!inTable || line.starts_with("|---")) continue;
    EXPECT_EQ(cells.size(), 3u) << path << ": " << line;
    if (cells.size() != 3) continue;
    const std::string& constant = cells[1];
    const bool quoted = constant.size() > 2 && constant.front() == '`' && constant.back() == '`';
    EXPECT_TRUE(quoted) << path << ": " << line;
    rows.push_back(
        {cells[0], quoted ? constant.substr(1, constant.size() - 2) : constant, cells[2]});
  }
  return rows;
}

// The documentation's rows are the table's entries of one source, in order, word for word.
void expectDocumented(const std::string& path, Source source) {
  const std::vector<DocumentedStatus> rows = documentedStatuses(path);
  std::size_t row = 0;
  for (const Status& status : kStatuses) {
    if (status.source != source) continue;
    ASSERT_LT(row, rows.size()) << path << " lacks " << status.constant;
    EXPECT_EQ(rows[row].value, std::to_string(status.value)) << path;
    EXPECT_EQ(rows[row].constant, status.constant) << path;
    EXPECT_EQ(rows[row].meaning, status.documentation) << path << ": " << status.constant;
    ++row;
  }
  EXPECT_EQ(row, rows.size()) << path << " has rows beyond the table";
}

TEST(StatusTableTest, IsWhatTheDocumentationsTablesSay) {
  expectDocumented(VELDOR_SOURCE_DIR "/README.md", Source::kRoutine);
  expectDocumented(VELDOR_SOURCE_DIR "/docs/library_interface.md", Source::kInterface);
}

}  // namespace
