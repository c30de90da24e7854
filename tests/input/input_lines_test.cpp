#include "input/input_lines.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <istream>
#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

namespace veldor {
namespace {

// A stream of one line of `length` characters, made as it is read: the test itself holds
// no more than the reader does.
class EndlessLine : public std::streambuf {
 public:
  explicit EndlessLine(std::uint64_t length) : left_(length) {}

 protected:
  int_type underflow() override {
    if (left_ == 0) return traits_type::eof();
    const std::uint64_t count = left_ < sizeof chunk_ ? left_ : sizeof chunk_;
    for (std::uint64_t i = 0; i < count; ++i) chunk_[i] = '9';
    left_ -= count;
    setg(chunk_, chunk_, chunk_ + count);
    return traits_type::to_int_type(chunk_[0]);
  }

 private:
  std::uint64_t left_;
  char chunk_[4096];
};

TEST(InputLines, HoldsNoMoreOfALineThanARecordCanUse) {
  constexpr std::uint64_t kLength = 50'000'000;
  EndlessLine buffer(kLength);
  std::istream stream(&buffer);
  InputLines lines(stream);
  std::string line;
  ASSERT_TRUE(lines.next(line));
  EXPECT_EQ(line, std::string(InputLines::kMaxKeptLength, '9'));
  EXPECT_LE(line.capacity(), 2 * InputLines::kMaxKeptLength);
  EXPECT_EQ(lines.shape().length, kLength);
  EXPECT_EQ(lines.shape().cutValueTail, kLength - InputLines::kMaxKeptLength);
  EXPECT_FALSE(lines.next(line));
  EXPECT_EQ(lines.lineNumber(), 1);
}

TEST(InputLines, LineEndsAreLfCrLfOrALoneCrAtTheEnd) {
  struct Case {
    const char* input;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"1\r\n2", {"1", "2"}},
      {"1\n2\n", {"1", "2"}},
      {"1\n2\r", {"1", "2"}},            // a last line ended by CR alone
      {"1\r\r\n2\r\r", {"1\r", "2\r"}},  // only the CR before LF or the end ends a line
      {"1\r2\n", {"1\r2"}},              // a CR inside a line is one of its characters
  };
  for (const Case& c : cases) {
    std::istringstream stream(c.input);
    InputLines lines(stream);
    std::vector<std::string> read;
    for (std::string line; lines.next(line);) read.push_back(line);
    EXPECT_EQ(read, c.lines) << testing::PrintToString(std::string(c.input));
  }
}

}  // namespace
}  // namespace veldor
