#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <string>

#include "support/scratch_directory.h"
#include "veldor/veldor.h"

#ifndef _WIN32
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#if defined(__SANITIZE_ADDRESS__)
#define VELDOR_UNDER_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VELDOR_UNDER_ASAN 1
#endif
#endif

namespace {

using veldor::testing::ScratchDirectory;
using veldor::testing::writeFile;

#if !defined(_WIN32) && !defined(VELDOR_UNDER_ASAN)
// The address space the process holds now, in bytes.
std::uint64_t addressSpaceInUse() {
  std::ifstream statm("/proc/self/statm");
  std::uint64_t pages = 0;
  statm >> pages;
  return pages * static_cast<std::uint64_t>(sysconf(_SC_PAGESIZE));
}
#endif

// A depth of 50 million digits, in a process that may take only 48 MB more than it holds:
// the run reads the line without holding it and stops with status 14; the host lives on.
TEST(MemoryLimitTest, AValueOfFiftyMegabytesNeedsNoMemoryOfItsSize) {
#if defined(_WIN32)
  GTEST_SKIP() << "fork and address-space limits are POSIX";
#elif defined(VELDOR_UNDER_ASAN)
  GTEST_SKIP() << "AddressSanitizer reserves more address space than the limit allows";
#else
  if (!std::ifstream("/proc/self/statm")) GTEST_SKIP() << "no /proc/self/statm";
  ScratchDirectory scratch;
  writeFile("names.dat", "1.0\n\n\n'x'\n\nTester\nin.dat\nout.txt\nplot.plt\nmsg.txt\n");
  {
    std::ofstream input("in.dat", std::ios::binary);
    input << "T\nT\n1\n1 1 1 1\n1 ";
    const std::string block(1 << 20, '5');
    for (int i = 0; i < 50; ++i) input << block;
    input << " 120.0 1 1.0\n";
  }
  const pid_t child = fork();
  ASSERT_NE(child, -1);
  if (child == 0) {
    const int null = open("/dev/null", O_WRONLY);
    dup2(null, 2);
    const rlim_t limit = addressSpaceInUse() + (48u << 20);
    const rlimit space{limit, limit};
    setrlimit(RLIMIT_AS, &space);
    _exit(IVELDOR(4, 0));
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status)) << "the run killed its host";
  EXPECT_EQ(WEXITSTATUS(status), VELDOR_STATUS_UNREADABLE_INPUT);
  // Not a false "THE INPUT ENDS BEFORE THIS VALUE" from a read that ran out of memory.
  const std::string message = veldor::testing::readFile("msg.txt");
  EXPECT_NE(message.find("(52428800 CHARACTERS), WHICH IS TOO LONG TO BE A NUMBER"),
            std::string::npos)
      << message;
  EXPECT_LT(message.size(), 1000u);
#endif
}

}  // namespace
