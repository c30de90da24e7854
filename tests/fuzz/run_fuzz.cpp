// libFuzzer target: each input is an input data file, run by the engine exactly as IVELDOR
// runs it, in a private folder with a fixed names.dat. After every run the outputs must
// agree with the status word.
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

#include "engine/run_analysis.h"
#include "veldor/veldor.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kOutputs[] = {"out.txt", "plot.plt", "msg.txt"};

void fail(const char* what, std::int32_t status) {
  std::fprintf(stderr, "veldor fuzz: %s (status %d)\n", what, static_cast<int>(status));
  std::abort();
}

std::string readFile(const char* name) {
  std::ifstream stream(name, std::ios::binary);
  return {std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
}

bool endsWith(std::string_view text, std::string_view end) {
  return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

// Lines as the engine counts them: each LF ends one, and a last line needs none.
std::uint64_t lineCount(std::string_view input) {
  const auto ends = static_cast<std::uint64_t>(std::count(input.begin(), input.end(), '\n'));
  return ends + (!input.empty() && input.back() != '\n' ? 1 : 0);
}

// The line number that a data-error message names, or 0 when it names none.
std::uint64_t namedLine(const std::string& message) {
  const std::string header = "************ INPUT DATA ERROR ************\n LINE ";
  const std::size_t at = message.find(header);
  if (at == std::string::npos) return 0;
  return std::strtoull(message.c_str() + at + header.size(), nullptr, 10);
}

void checkRun(std::int32_t status, std::string_view input) {
  switch (status) {
    case VELDOR_STATUS_COMPLETED: {
      const std::string report = readFile("out.txt");
      if (!endsWith(report, "\n\f\n")) fail("a completed report lacks its form-feed line", status);
      if (!endsWith(readFile("plot.plt"), "\nEND\n")) fail("a completed plot lacks END", status);
      return;
    }
    case VELDOR_STATUS_TOO_MANY_CURVE_POINTS:
    case VELDOR_STATUS_AREA_CHECKS_FAILED:
    case VELDOR_STATUS_ZERO_CURVE_PRESSURE:
      return;
    case VELDOR_STATUS_UNREADABLE_INPUT:
    case VELDOR_STATUS_INPUT_OUT_OF_RANGE: {
      const std::string message = readFile("msg.txt");
      if (message.find("INPUT DATA ERROR") == std::string::npos)
        fail("a data error without its message", status);
      const std::uint64_t line = namedLine(message);
      // A line past the end is named only as the one before which the input ends.
      if (line > lineCount(input) + 1) fail("the message names a line that does not exist", status);
      if (line == lineCount(input) + 1 &&
          message.find("THE INPUT ENDS BEFORE") == std::string::npos)
        fail("the message names a line past the end", status);
      return;
    }
    case VELDOR_STATUS_OUTPUT_NOT_WRITTEN:  // the temporary folder's disk is full
      return;
    default:
      fail("a status word that no input may give", status);
  }
}

// The private folder of this process, where names.dat and the run's files live.
fs::path runFolder;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  runFolder = fs::temp_directory_path() / ("veldor-fuzz-" + std::to_string(getpid()));
  fs::create_directories(runFolder);
  std::ofstream(runFolder / "names.dat")
      << "fuzz\n\n\n'fuzz'\n\nFuzzer\nin.dat\nout.txt\nplot.plt\nmsg.txt\n";
  std::atexit([] {
    std::error_code ignored;
    fs::remove_all(runFolder, ignored);
  });
  return 0;
}

// Runs in the private folder and comes back, so that the fuzzer's own relative paths (its
// corpus, its crash files) keep their meaning.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const fs::path previous = fs::current_path();
  fs::current_path(runFolder);
  std::ofstream("in.dat", std::ios::binary).write(input.data(), static_cast<std::streamsize>(size));
  for (const char* output : kOutputs) std::remove(output);
  checkRun(veldor::runRequest(VELDOR_REQUEST_RUN), input);
  fs::current_path(previous);
  return 0;
}
