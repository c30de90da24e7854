/*
 * Converts a problem between a JSON document and an input data file. It reads the problem into a
 * fresh run and writes it back out, choosing each side's format from its file name. A failed read
 * prints the status and the non-blank lines of the error, and a failed write prints the write
 * error. Either failure returns its status with nothing written.
 */
#include "problem_convert.h"

#include <algorithm>
#include <cctype>
#include <new>
#include <sstream>

#include "run_handle.h"

bool namesJsonProblem(const std::string& name) {
  constexpr std::string_view kExtension = ".json";
  if (name.size() < kExtension.size()) return false;
  // Compares the last five characters case-insensitively, so "A.JSON" matches and "a.json.bak"
  // does not; shorter names were rejected above.
  return std::equal(
      kExtension.begin(), kExtension.end(), name.end() - kExtension.size(),
      [](char a, char b) { return a == std::tolower(static_cast<unsigned char>(b)); });
}

int convertProblem(const std::string& input, const std::string& output, std::ostream& out,
                   std::ostream& err) {
  const RunHandle run = createRunHandle();
  // A run that cannot be created is reported as running out of memory.
  if (!run) throw std::bad_alloc();
  const std::int32_t read = namesJsonProblem(input)
                                ? veldor_read_problem_json_file(run.get(), input.c_str())
                                : veldor_read_file(run.get(), input.c_str());
  if (read != VELDOR_STATUS_COMPLETED) {
    veldor_error_info error{};
    veldor_error(run.get(), &error);
    err << "veldor: " << input << ": status " << read << ": " << veldor_status_text(read)
        << "; nothing was written\n";
    std::istringstream lines(error.message);
    for (std::string line; std::getline(lines, line);)
      if (line.find_first_not_of(' ') != std::string::npos) err << "  " << line << '\n';
    return read;
  }
  const std::int32_t written = namesJsonProblem(output)
                                   ? veldor_write_problem_json(run.get(), output.c_str())
                                   : veldor_write_problem_text(run.get(), output.c_str());
  if (written != VELDOR_STATUS_COMPLETED) {
    veldor_error_info error{};
    veldor_write_error(run.get(), &error);
    err << "veldor: " << error.message << '\n';
    return written;
  }
  out << input << ": converted to " << output << '\n';
  return 0;
}
