#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "time_settlement/prepared_stack.h"

// The sums over a stack's depth points and sublayers that give points their modes'
// coefficients and weights, made for several points at once: the stack's rows are read once
// for all of them, a few hundred modes at a time so that the points' sums stay in the cache,
// and four rows are added to a sum while it is at hand. Each point's sum for each mode adds
// its terms one by one in the order given, whatever other points are summed with it.
namespace veldor::consolidation {

// coefficients[p][j] += u_p(k) times the projection's row k, mode j, over the stack's depth
// points k from the top, a point passing the depth points where its excess u_p is 0.
// excess[p][k - first depth point] holds u_p(k).
void addProjections(const PreparedStack& stack, const std::vector<const double*>& excess,
                    const std::vector<double*>& coefficients);

// What up to four sublayers add to a point's weights, in order: weights[j] += scale_i
// coefficients[j] times the integral of mode j over sublayer i.
struct SublayerTerms {
  static constexpr std::size_t kMost = 4;
  const double* coefficients;
  double* weights;
  std::size_t count = 0;
  std::array<std::int32_t, kMost> sublayers{};
  std::array<double, kMost> scales{};
};

// The terms added in their order; terms of the same sublayers next to each other share their
// rows.
void addSublayerTerms(const PreparedStack& stack, std::int32_t firstSublayer,
                      const std::vector<SublayerTerms>& terms);

}  // namespace veldor::consolidation
