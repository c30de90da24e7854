/*
 * Finds, among every point-and-slot pair, the rectangle pairs whose inputs match bit for bit, so
 * that each distinct pair's depth terms are computed once as a column. The constructor asks pairOf
 * for each pair and keys it by the bits of its fields and the address of its inverse-depth table.
 * A linear-probing hash table gives each pair the index of its distinct column. The result is kept
 * only when it pays, and fillColumn must fill each column before columnFor's pointers are read.
 */
#include "stress/rectangle_repeats.h"

#include <array>
#include <bit>

namespace veldor {

namespace {

// Everything a rectangle's depth loop reads, as bits: two pairs alike in these give the same
// terms at every depth point.
struct PairKey {
  // The float fields as raw bits, so +0 and -0 give different keys while equal NaN bit patterns
  // match.
  std::array<std::uint32_t, 10> words;
  // The table's address: pairs match only when they point at the same inverse-depth table.
  std::uintptr_t inverseDepths;

  bool operator==(const PairKey&) const = default;
};

PairKey keyOf(const RectangleBeneathPoint& pair) {
  const CornerRectangles& c = pair.corners;
  return {
      {std::bit_cast<std::uint32_t>(c.a1), std::bit_cast<std::uint32_t>(c.a2),
       std::bit_cast<std::uint32_t>(c.b1), std::bit_cast<std::uint32_t>(c.b2),
       std::bit_cast<std::uint32_t>(c.sideA), std::bit_cast<std::uint32_t>(c.sideB),
       static_cast<std::uint32_t>(c.positionCase), std::bit_cast<std::uint32_t>(pair.loadScaled),
       std::bit_cast<std::uint32_t>(pair.elevation),
       std::bit_cast<std::uint32_t>(pair.leastDepthBelow)},
      reinterpret_cast<std::uintptr_t>(pair.inverseDepths)};
}

// Seeds with the address, folds in each word by xor and multiply, then xors the high bits down,
// since the table keeps only the low bits through its mask.
std::size_t hashOf(const PairKey& key) {
  std::uint64_t hash = 0x9e3779b97f4a7c15ull ^ key.inverseDepths;
  for (const std::uint32_t word : key.words) hash = (hash ^ word) * 0x100000001b3ull;
  return static_cast<std::size_t>(hash ^ (hash >> 29));
}

}  // namespace

RectangleRepeats::RectangleRepeats(std::int32_t points, std::int32_t slots, std::int32_t depthCount,
                                   const PairOf& pairOf)
    : slots_(slots), depthCount_(depthCount) {
  // Any count of zero or less leaves every vector empty, so distinctCount is 0 and columnFor
  // returns null for every pair.
  if (points <= 0 || slots <= 0 || depthCount <= 0) return;
  const std::size_t pairCount = static_cast<std::size_t>(points) * slots;
  // An open-addressed table at most half full: each entry the index of a distinct pair.
  std::size_t capacity = 16;
  while (capacity < 2 * pairCount) capacity *= 2;
  std::vector<std::int32_t> table(capacity, -1);
  std::vector<PairKey> keys;
  std::vector<RectangleBeneathPoint> distinct;
  std::vector<std::int32_t> columnOfPair(pairCount, -1);
  std::int64_t rectanglePairs = 0;
  for (std::int32_t p = 0; p < points; ++p) {
    for (std::int32_t s = 0; s < slots; ++s) {
      const std::optional<RectangleBeneathPoint> pair = pairOf(p, s);
      if (!pair) continue;
      ++rectanglePairs;
      const PairKey key = keyOf(*pair);
      std::size_t at = hashOf(key) & (capacity - 1);
      // Probing stops at an empty entry or at the entry holding an equal key.
      while (table[at] >= 0 && !(keys[static_cast<std::size_t>(table[at])] == key)) {
        at = (at + 1) & (capacity - 1);
      }
      if (table[at] < 0) {
        table[at] = static_cast<std::int32_t>(distinct.size());
        keys.push_back(key);
        distinct.push_back(*pair);
      }
      columnOfPair[static_cast<std::size_t>(p) * slots + s] = table[at];
    }
  }
  // For example, 1000 rectangle pairs with 850 distinct spare 150, which is at least a tenth, so
  // the table is kept; with 950 distinct they spare only 50, and it is dropped.
  const auto spared = rectanglePairs - static_cast<std::int64_t>(distinct.size());
  const std::size_t bytes = distinct.size() * static_cast<std::size_t>(depthCount) * sizeof(float);
  if (spared == 0 || spared * 10 < rectanglePairs || bytes > kMostColumnBytes) return;
  distinct_ = std::move(distinct);
  columnOfPair_ = std::move(columnOfPair);
  // Zeroed, since fillColumn's depth loop adds its terms onto the column.
  columns_.assign(distinct_.size() * static_cast<std::size_t>(depthCount), 0.0f);
  reused_ = spared;
}

const float* RectangleRepeats::columnFor(std::int32_t point, std::int32_t slot) const {
  if (columnOfPair_.empty()) return nullptr;
  // The point and slot count from 0, and must be within the counts given to the constructor.
  const std::int32_t d = columnOfPair_[static_cast<std::size_t>(point) * slots_ + slot];
  return d < 0 ? nullptr : columns_.data() + static_cast<std::size_t>(d) * depthCount_;
}

}  // namespace veldor
