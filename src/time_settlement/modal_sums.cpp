#include "time_settlement/modal_sums.h"

#include <algorithm>
#include <array>

namespace veldor::consolidation {

namespace {

// Modes summed at a time: 256 modes of 8 points and four rows take about 24 KB.
constexpr std::size_t kModesAtATime = 256;
// Rows added to a sum at a time.
constexpr std::int32_t kRowsAtATime = 4;

// Where GCC or Clang build for x86, the loops are also compiled for AVX2 and run so when the
// processor has it: the same multiplications and additions in the same order (no fused
// multiply-add), four modes at a time instead of two, so the same bits.
#if defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__))
#define VELDOR_TIME_AVX2 1
#define VELDOR_EACH_BUILD [[gnu::always_inline]] inline
#else
#define VELDOR_TIME_AVX2 0
#define VELDOR_EACH_BUILD inline
#endif

VELDOR_EACH_BUILD void projectionLoops(const PreparedStack& stack,
                                       const std::vector<const double*>& excess,
                                       const std::vector<double*>& coefficients) {
  for (std::size_t from = 0; from < stack.modes; from += kModesAtATime) {
    const std::size_t to = std::min(stack.modes, from + kModesAtATime);
    for (std::int32_t k = 0; k < stack.depthPoints; k += kRowsAtATime) {
      const std::int32_t rows = std::min(kRowsAtATime, stack.depthPoints - k);
      std::array<const double*, kRowsAtATime> row{};
      for (std::int32_t i = 0; i < rows; ++i)
        row[static_cast<std::size_t>(i)] = stack.projectionAt(stack.firstDepthPoint + k + i);
      const auto [r0, r1, r2, r3] = row;
      for (std::size_t p = 0; p < excess.size(); ++p) {
        const double* u = excess[p] + k;
        double* sums = coefficients[p];
        if (rows == kRowsAtATime && u[0] != 0.0 && u[1] != 0.0 && u[2] != 0.0 && u[3] != 0.0) {
          const double u0 = u[0];
          const double u1 = u[1];
          const double u2 = u[2];
          const double u3 = u[3];
          for (std::size_t j = from; j < to; ++j)
            sums[j] = sums[j] + u0 * r0[j] + u1 * r1[j] + u2 * r2[j] + u3 * r3[j];
          continue;
        }
        for (std::int32_t i = 0; i < rows; ++i) {
          const double ui = u[i];
          if (ui == 0.0) continue;
          const double* ri = row[static_cast<std::size_t>(i)];
          for (std::size_t j = from; j < to; ++j) sums[j] += ui * ri[j];
        }
      }
    }
  }
}

VELDOR_EACH_BUILD void sublayerLoops(const PreparedStack& stack, std::int32_t firstSublayer,
                                     const std::vector<SublayerTerms>& terms) {
  for (std::size_t from = 0; from < stack.modes; from += kModesAtATime) {
    const std::size_t to = std::min(stack.modes, from + kModesAtATime);
    for (const SublayerTerms& term : terms) {
      const double* c = term.coefficients;
      double* w = term.weights;
      if (term.count == SublayerTerms::kMost) {
        const double* i0 = stack.integralsOf(term.sublayers[0], firstSublayer);
        const double* i1 = stack.integralsOf(term.sublayers[1], firstSublayer);
        const double* i2 = stack.integralsOf(term.sublayers[2], firstSublayer);
        const double* i3 = stack.integralsOf(term.sublayers[3], firstSublayer);
        const auto [a0, a1, a2, a3] = term.scales;
        for (std::size_t j = from; j < to; ++j)
          w[j] =
              w[j] + a0 * c[j] * i0[j] + a1 * c[j] * i1[j] + a2 * c[j] * i2[j] + a3 * c[j] * i3[j];
        continue;
      }
      for (std::size_t n = 0; n < term.count; ++n) {
        const double* integrals = stack.integralsOf(term.sublayers[n], firstSublayer);
        const double scale = term.scales[n];
        for (std::size_t j = from; j < to; ++j) w[j] += scale * c[j] * integrals[j];
      }
    }
  }
}

#if VELDOR_TIME_AVX2
[[gnu::target("avx2")]] void projectionLoopsAvx2(const PreparedStack& stack,
                                                 const std::vector<const double*>& excess,
                                                 const std::vector<double*>& coefficients) {
  projectionLoops(stack, excess, coefficients);
}

[[gnu::target("avx2")]] void sublayerLoopsAvx2(const PreparedStack& stack,
                                               std::int32_t firstSublayer,
                                               const std::vector<SublayerTerms>& terms) {
  sublayerLoops(stack, firstSublayer, terms);
}

// Asked once: the answer never changes while the program runs.
bool hasAvx2() {
  static const bool has = [] {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2") != 0;
  }();
  return has;
}
#endif

}  // namespace

void addProjections(const PreparedStack& stack, const std::vector<const double*>& excess,
                    const std::vector<double*>& coefficients) {
#if VELDOR_TIME_AVX2
  if (hasAvx2()) return projectionLoopsAvx2(stack, excess, coefficients);
#endif
  projectionLoops(stack, excess, coefficients);
}

void addSublayerTerms(const PreparedStack& stack, std::int32_t firstSublayer,
                      const std::vector<SublayerTerms>& terms) {
#if VELDOR_TIME_AVX2
  if (hasAvx2()) return sublayerLoopsAvx2(stack, firstSublayer, terms);
#endif
  sublayerLoops(stack, firstSublayer, terms);
}

}  // namespace veldor::consolidation
