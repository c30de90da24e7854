/*
 * Sweeps all 2^32 float bit patterns for a function and counts arguments whose result differs from
 * the reference. sweepAllFloats hands out chunks of 2^22 patterns through one atomic counter. Each
 * thread runs sweepRange into its own Sweep, so the counter is the only state the threads share.
 * The per-thread tallies are then summed, and expectCorrectlyRounded prints and checks them.
 * FunctionUnderTest carries the four versions of the function compared: the engine's float
 * function, its double kernel, the platform's double function and the quadruple reference.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <iostream>
#include <limits>
#include <thread>
#include <vector>

#include "elementary/elementary.h"
#include "elementary/quad_reference.h"

// Every one of the 2^32 float arguments against a correctly rounded reference: the
// platform's double function rounded to float wherever that double lies clearly away from a
// midpoint between two floats (its error is below a double ulp, a 2^-29 part of a float step),
// and the quadruple-precision function near such a midpoint.
namespace veldor::testing {
namespace {

namespace elementary = veldor::elementary;

// How close, in double ulps, the platform's double may come to a float midpoint before the
// quadruple-precision reference decides.
constexpr std::uint64_t kPlatformMargin = 64;

// The low 29 bits of a double are the ones dropped when rounding to float (52 - 23), and
// 0x10000000 is their midpoint. For example, dropped = 0x10000020 gives distance 32, which is
// within the margin, so the quadruple reference decides.
bool nearMidpoint(double value) {
  const std::int64_t dropped = static_cast<std::int64_t>(bitsOfDouble(value) & 0x1FFFFFFF);
  const std::int64_t distance = dropped - 0x10000000;
  return static_cast<std::uint64_t>(distance < 0 ? -distance : distance) <= kPlatformMargin;
}

float floatOfBits(std::uint32_t bits) {
  float value;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

std::uint32_t bitsOfFloat(float value) {
  std::uint32_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}

bool sameFloat(float a, float b) {
  return bitsOfFloat(a) == bitsOfFloat(b) || (std::isnan(a) && std::isnan(b));
}

// Each thread owns one of these and fills it alone; the totals are summed after join.
struct Sweep {
  std::uint64_t checked = 0;
  std::uint64_t decidedInQuad = 0;
  std::uint64_t undecidable = 0;
  std::uint64_t preciseInEngine = 0;  // arguments whose kernel value was near a midpoint
  double largestKernelDistance = 0;   // ulps between the kernel's and the platform's double
  std::vector<std::uint32_t> wrong;
};

struct FunctionUnderTest {
  float (*engine)(float);
  double (*kernel)(double);
  double (*platform)(double);
  Quad (*quad)(Quad);
};

// Compares engine results for bit patterns [begin, end) and accumulates into sweep.
void sweepRange(const FunctionUnderTest& f, std::uint64_t begin, std::uint64_t end, Sweep& sweep) {
  for (std::uint64_t n = begin; n < end; ++n) {
    const float x = floatOfBits(static_cast<std::uint32_t>(n));
    const float result = f.engine(x);
    const double platform = f.platform(x);
    const double kernel = f.kernel(x);
    if (elementary::kernels::nearFloatMidpoint(kernel)) ++sweep.preciseInEngine;
    if (std::isfinite(platform) && platform != 0.0) {
      // The relative difference scaled by 2^52 approximates the gap in double ulps without
      // handling exponents.
      const double distance = std::fabs(kernel - platform) / std::fabs(platform) * 0x1p52;
      sweep.largestKernelDistance = std::max(sweep.largestKernelDistance, distance);
    }
    // Away from a midpoint, the platform double's error cannot change the float it rounds to. Near
    // one, the quadruple value replaces it.
    float expected = static_cast<float>(platform);
    if (std::isfinite(platform) && nearMidpoint(platform)) {
      ++sweep.decidedInQuad;
      const Quad exact = f.quad(x);
      // If even the 113-bit value lies within 2^-100 of a float rounding boundary, the reference
      // cannot settle the case, and the case is counted.
      if (!floatRoundingIsClear(exact, static_cast<Quad>(0x1p-100))) ++sweep.undecidable;
      expected = static_cast<float>(exact);
    }
    ++sweep.checked;
    // At most 20 failing patterns are kept per thread, so the report stays short.
    if (!sameFloat(result, expected) && sweep.wrong.size() < 20) {
      sweep.wrong.push_back(static_cast<std::uint32_t>(n));
    }
  }
}

Sweep sweepAllFloats(const FunctionUnderTest& f) {
  constexpr std::uint64_t kArguments = std::uint64_t{1} << 32;
  constexpr std::uint64_t kChunk = std::uint64_t{1} << 22;
  // hardware_concurrency may return 0, so at least two threads are started.
  const unsigned threadCount = std::max(2u, std::thread::hardware_concurrency());
  std::atomic<std::uint64_t> nextChunk{0};
  std::vector<Sweep> sweeps(threadCount);
  std::vector<std::thread> threads;
  for (unsigned t = 0; t < threadCount; ++t) {
    threads.emplace_back([&, t] {
      // fetch_add returns the chunk start before the increment. 2^32 is a multiple of 2^22, so the
      // last chunk ends exactly at 2^32. A thread stops once the counter passes the end.
      for (std::uint64_t chunk; (chunk = nextChunk.fetch_add(kChunk)) < kArguments;) {
        sweepRange(f, chunk, chunk + kChunk, sweeps[t]);
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  Sweep total;
  for (const Sweep& sweep : sweeps) {
    total.checked += sweep.checked;
    total.decidedInQuad += sweep.decidedInQuad;
    total.undecidable += sweep.undecidable;
    total.preciseInEngine += sweep.preciseInEngine;
    total.largestKernelDistance =
        std::max(total.largestKernelDistance, sweep.largestKernelDistance);
    total.wrong.insert(total.wrong.end(), sweep.wrong.begin(), sweep.wrong.end());
  }
  return total;
}

void expectCorrectlyRounded(const char* name, const Sweep& sweep) {
  std::cout << name << ": " << sweep.checked << " arguments, " << sweep.decidedInQuad
            << " decided in quadruple precision, " << sweep.preciseInEngine
            << " taking the engine's precise path, kernel within " << sweep.largestKernelDistance
            << " ulps of the platform's double\n";
  // A count other than 2^32 means some chunk was skipped or swept twice.
  EXPECT_EQ(sweep.checked, std::uint64_t{1} << 32);
  EXPECT_EQ(sweep.undecidable, 0u);
  for (std::uint32_t bits : sweep.wrong) {
    ADD_FAILURE() << name << " wrong for the argument with bits 0x" << std::hex << bits << " ("
                  << floatOfBits(bits) << ")";
  }
}

TEST(AllFloats, AtanIsCorrectlyRounded) {
  // Captureless lambdas convert to the plain function pointers that FunctionUnderTest holds.
  const Sweep sweep = sweepAllFloats({
      elementary::atan,
      [](double x) { return elementary::kernels::atanOfFloat(x); },
      [](double x) { return std::atan(x); },
      [](Quad x) { return atanq(x); },
  });
  expectCorrectlyRounded("atan", sweep);
}

TEST(AllFloats, Log10IsCorrectlyRounded) {
  const Sweep sweep = sweepAllFloats({
      elementary::log10,
      [](double x) { return elementary::kernels::log10OfFloat(x); },
      // Negative arguments give NaN without the platform's slow error path.
      [](double x) { return x < 0.0 ? std::numeric_limits<double>::quiet_NaN() : std::log10(x); },
      [](Quad x) { return log10q(x); },
  });
  expectCorrectlyRounded("log10", sweep);
}

}  // namespace
}  // namespace veldor::testing
