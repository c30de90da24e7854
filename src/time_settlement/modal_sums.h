#pragma once

#include <cstdint>
#include <vector>

#include "time_settlement/prepared_stack.h"

// The sums over a stack's depth points and sublayers that give points their modes'
// coefficients and weights, made for several points at once: the stack's rows are read once
// for all of them, a few hundred modes at a time so that the points' sums stay in the cache.
// Each point's sum for each mode takes its terms in the order given, whatever other points are
// summed with it.
namespace veldor::consolidation {

// coefficients[p][j] += u_p(k) times the projection's row k, mode j, over the stack's depth
// points k from the top, a point passing the depth points where its excess u_p is 0.
// excess[p][k - first depth point] holds u_p(k).
void addProjections(const PreparedStack& stack, const std::vector<const double*>& excess,
                    const std::vector<double*>& coefficients);

// What a sublayer adds to a point's weights: weights[j] += scale coefficients[j] times the
// integral of mode j over the sublayer.
struct SublayerTerm {
  std::int32_t sublayer;
  double scale;
  const double* coefficients;
  double* weights;
};

// The terms added in their order; terms of one sublayer next to each other share its row.
void addSublayerTerms(const PreparedStack& stack, std::int32_t firstSublayer,
                      const std::vector<SublayerTerm>& terms);

}  // namespace veldor::consolidation
