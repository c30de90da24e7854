#include "elementary/log10_batch.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <limits>
#include <vector>

#include "elementary/elementary.h"

namespace veldor::elementary {
namespace {

// The batch must give the bits of the scalar function (checked over every float by the
// exhaustive tests) lane by lane, whatever the count (an odd count leaves a lone last
// argument), for special values and a sweep of the positive floats.
TEST(Log10Batch, GivesTheScalarBitsForEveryArgument) {
  std::vector<float> x = {1.0f,
                          10.0f,
                          0.0f,
                          -1.0f,
                          std::numeric_limits<float>::infinity(),
                          std::numeric_limits<float>::quiet_NaN(),
                          std::numeric_limits<float>::denorm_min()};
  // Every 4099th float bit pattern among the positive finite floats.
  for (std::uint32_t bits = 1; bits < 0x7F800000u; bits += 4099)
    x.push_back(std::bit_cast<float>(bits));
  for (const std::size_t count : {x.size(), x.size() - 1}) {
    std::vector<float> y(count);
    log10Batch(x.data(), y.data(), count);
    for (std::size_t i = 0; i < count; ++i) {
      ASSERT_EQ(std::bit_cast<std::uint32_t>(y[i]), std::bit_cast<std::uint32_t>(log10(x[i])))
          << "argument " << x[i];
    }
  }
}

}  // namespace
}  // namespace veldor::elementary
