#pragma once

#include <functional>
#include <optional>
#include <span>
#include <variant>
#include <vector>

#include "model/issue.h"
#include "monitoring/readings.h"

// A general least-squares fit of a settlement model to readings: Levenberg-Marquardt on the
// sum of the squared residuals (reading - model), deterministic (no randomness, a fixed order
// of every operation), in double precision from IEEE operations and the engine's own
// logarithm and exponential.
//
// - A parameter held positive is fitted as its natural logarithm q = ln p, so that no step
//   leaves p > 0.
// - The Jacobian of the model in the fitted variables is taken by central differences,
//   (f(q + h) - f(q - h))/(2h) with h = 6.0554544523933395e-6 max(|q|, 1), the cube root of
//   the double epsilon, which balances the differences' truncation error (h^2) against their
//   rounding (eps/h).
// - Each step solves (J^T J + lambda diag(J^T J)) dq = J^T r. A step that lowers the sum is
//   taken and lambda divided by 10 (to no less than 1e-12); otherwise lambda is multiplied by
//   10 and the step tried again.
// - Converged: the sum is 0; a step taken changes no fitted variable by more than
//   1e-10 (1 + |q|), or lowers the sum by no more than 1e-15 of it; or no step lowers the sum
//   even with lambda at 1e32 (a minimum to the doubles' resolution).
// - Standard errors: the square roots of the diagonal of (J^T J)^-1 s^2 at the minimum, with
//   s^2 = sum r^2/(n - m) for n readings and m parameters; for a positive parameter
//   p times that of q (to first order). They are approximate: the model is linearised there,
//   and the residuals taken as independent with one spread.
namespace veldor::monitoring {

// The settlement that a model predicts at a time for the given parameters.
using SettlementModel = std::function<double(std::span<const double> parameters, double time)>;

struct FitOptions {
  // For each parameter whether it is held positive; empty: none is.
  std::vector<bool> positive;
  // The most Jacobians evaluated (each one an iteration).
  int maximumIterations = 100;
};

struct LeastSquaresFit {
  std::vector<double> parameters;
  std::vector<double> standardErrors;  // NaN when the fit did not converge
  std::vector<double> residuals;       // reading - model, at each reading
  double rootMeanSquareError;          // sqrt(sum r^2/n)
  int iterations;
  // Why the fit did not converge (the iterations ran out); empty when it converged. The
  // parameters and residuals are then those of the last step taken.
  std::optional<Issue> nonConvergence;

  bool converged() const { return !nonConvergence; }
};

// Errors: no parameters; a list of positive flags of another length; an initial parameter
// not finite, or not above 0 where it is held positive; fewer readings than parameters plus
// one; the readings' faults; a model not finite at a reading with the initial parameters or
// near those of a step taken, or its residuals there too large to square; a maximum of iterations
// below 1; readings that do not tell the parameters apart (J^T J singular at the minimum).
std::variant<LeastSquaresFit, Issue> fitLeastSquares(const SettlementModel& model,
                                                     std::span<const Reading> readings,
                                                     std::span<const double> initial,
                                                     const FitOptions& options = {});

}  // namespace veldor::monitoring
