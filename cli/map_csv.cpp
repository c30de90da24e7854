/*
 * Builds CSV text for a run's map. It first asks for the point count with null buffers, then
 * fetches the three columns in one call and writes them row by row.
 */
#include "map_csv.h"

#include <charconv>
#include <cstdint>
#include <vector>

namespace {

void appendNumber(std::string& text, double value) {
  char digits[32];
  // to_chars without a format gives the shortest text that reads back to the same double, which
  // fits well within 32 characters.
  text.append(digits, std::to_chars(digits, digits + sizeof digits, value).ptr);
}

}  // namespace

std::string mapCsvText(const veldor_run* run) {
  std::string text = "x,y,settlement\n";
  const std::int32_t count = veldor_get_map_values(run, nullptr, nullptr, nullptr, 0);
  // A zero or negative count leaves only the header.
  if (count <= 0) return text;
  const auto size = static_cast<std::size_t>(count);
  std::vector<double> x(size);
  std::vector<double> y(size);
  std::vector<double> settlement(size);
  veldor_get_map_values(run, x.data(), y.data(), settlement.data(), count);
  text.reserve(text.size() + size * 40);
  for (std::size_t k = 0; k < size; ++k) {
    appendNumber(text, x[k]);
    text += ',';
    appendNumber(text, y[k]);
    text += ',';
    appendNumber(text, settlement[k]);
    text += '\n';
  }
  return text;
}
