#include "time_settlement/modal_sums.h"

#include <algorithm>

namespace veldor::consolidation {

namespace {

// Modes summed at a time: 256 modes of 8 points and a row take about 18 KB.
constexpr std::size_t kModesAtATime = 256;

}  // namespace

void addProjections(const PreparedStack& stack, const std::vector<const double*>& excess,
                    const std::vector<double*>& coefficients) {
  for (std::size_t from = 0; from < stack.modes; from += kModesAtATime) {
    const std::size_t to = std::min(stack.modes, from + kModesAtATime);
    for (std::int32_t k = 0; k < stack.depthPoints; ++k) {
      const double* row = stack.projectionAt(stack.firstDepthPoint + k);
      for (std::size_t p = 0; p < excess.size(); ++p) {
        const double u = excess[p][static_cast<std::size_t>(k)];
        if (u == 0.0) continue;
        double* sums = coefficients[p];
        for (std::size_t j = from; j < to; ++j) sums[j] += u * row[j];
      }
    }
  }
}

void addSublayerTerms(const PreparedStack& stack, std::int32_t firstSublayer,
                      const std::vector<SublayerTerm>& terms) {
  for (std::size_t from = 0; from < stack.modes; from += kModesAtATime) {
    const std::size_t to = std::min(stack.modes, from + kModesAtATime);
    for (const SublayerTerm& term : terms) {
      const double* integrals = stack.integralsOf(term.sublayer, firstSublayer);
      for (std::size_t j = from; j < to; ++j)
        term.weights[j] += term.scale * term.coefficients[j] * integrals[j];
    }
  }
}

}  // namespace veldor::consolidation
