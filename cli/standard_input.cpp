#include "standard_input.h"

#include <cstdio>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

namespace {

// Far more than the largest problem the capacities allow, written out at length.
constexpr std::size_t kMostBytes = std::size_t{64} << 20;

}  // namespace

bool readStandardInput(std::string& text, std::string& reason) {
#ifdef _WIN32
  // The engine reads its input as bytes and takes CR LF line ends itself.
  _setmode(_fileno(stdin), _O_BINARY);
#endif
  text.clear();
  char block[1 << 16];
  for (;;) {
    const std::size_t read = std::fread(block, 1, sizeof block, stdin);
    if (text.size() + read > kMostBytes) {
      reason = "HOLDS MORE THAN " + std::to_string(kMostBytes >> 20) +
               " MB, MORE THAN ANY INPUT DATA FILE NEEDS";
      return false;
    }
    text.append(block, read);
    if (read < sizeof block) break;
  }
  if (std::ferror(stdin)) {
    reason = "CANNOT BE READ";
    return false;
  }
  return true;
}
