#include "monitoring/least_squares_fit.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <string>
#include <utility>

#include "elementary/double_functions.h"
#include "model/value_text.h"
#include "monitoring/normal_equations.h"

namespace veldor::monitoring {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kRelativeStep = 6.0554544523933395e-6;  // cube root of 2^-52
constexpr double kFirstDamping = 1e-3;
constexpr double kLeastDamping = 1e-12;
constexpr double kMostDamping = 1e32;
constexpr double kStepTolerance = 1e-10;
constexpr double kSumTolerance = 1e-15;

std::string parameterField(std::size_t j) {
  std::string field = "parameters/";
  return field.append(std::to_string(j + 1));
}

// The model in the fitted variables q (ln p for a positive parameter) and the sums built
// on it.
class FittedModel {
 public:
  FittedModel(const SettlementModel& model, std::span<const Reading> readings,
              std::vector<bool> positive)
      : model_(model), readings_(readings), positive_(std::move(positive)) {}

  std::size_t count() const { return positive_.size(); }
  bool positive(std::size_t j) const { return positive_[j]; }

  std::vector<double> parametersOf(std::span<const double> q) const {
    std::vector<double> p(q.begin(), q.end());
    for (std::size_t j = 0; j < p.size(); ++j) {
      if (positive_[j]) p[j] = elementary::exponential(q[j]);
    }
    return p;
  }

  std::vector<double> variablesOf(std::span<const double> p) const {
    std::vector<double> q(p.begin(), p.end());
    for (std::size_t j = 0; j < q.size(); ++j) {
      if (positive_[j]) q[j] = elementary::naturalLog(p[j]);
    }
    return q;
  }

  // The model at every reading's time; nothing when a value is not finite, the position of
  // the first such reading in `bad`.
  std::optional<std::vector<double>> values(std::span<const double> q, std::size_t* bad) const {
    const std::vector<double> p = parametersOf(q);
    std::vector<double> f(readings_.size());
    for (std::size_t i = 0; i < readings_.size(); ++i) {
      f[i] = model_(p, readings_[i].time);
      if (!std::isfinite(f[i])) {
        if (bad != nullptr) *bad = i;
        return std::nullopt;
      }
    }
    return f;
  }

  std::optional<std::vector<double>> residuals(std::span<const double> q) const {
    auto f = values(q, nullptr);
    if (!f) return std::nullopt;
    for (std::size_t i = 0; i < f->size(); ++i) (*f)[i] = readings_[i].settlement - (*f)[i];
    return f;
  }

  // Central differences, column j in entries i*m + j; nothing when the model is not finite
  // at a side step.
  std::optional<std::vector<double>> jacobian(std::span<const double> q) const {
    const std::size_t m = count();
    std::vector<double> jac(readings_.size() * m);
    std::vector<double> side(q.begin(), q.end());
    for (std::size_t j = 0; j < m; ++j) {
      const double h = kRelativeStep * std::max(std::fabs(q[j]), 1.0);
      side[j] = q[j] + h;
      const auto up = values(side, nullptr);
      const double upper = side[j];
      side[j] = q[j] - h;
      const auto down = values(side, nullptr);
      const double width = upper - side[j];
      side[j] = q[j];
      if (!up || !down) return std::nullopt;
      for (std::size_t i = 0; i < readings_.size(); ++i) {
        jac[i * m + j] = ((*up)[i] - (*down)[i]) / width;
      }
    }
    return jac;
  }

 private:
  const SettlementModel& model_;
  std::span<const Reading> readings_;
  std::vector<bool> positive_;
};

double sumOfSquares(std::span<const double> r) {
  double sum = 0.0;
  for (double value : r) sum += value * value;
  return sum;
}

// J^T J, row by row.
std::vector<double> normalMatrix(std::span<const double> jac, std::size_t n, std::size_t m) {
  std::vector<double> a(m * m, 0.0);
  for (std::size_t j = 0; j < m; ++j) {
    for (std::size_t k = 0; k <= j; ++k) {
      double sum = 0.0;
      for (std::size_t i = 0; i < n; ++i) sum += jac[i * m + j] * jac[i * m + k];
      a[j * m + k] = sum;
      a[k * m + j] = sum;
    }
  }
  return a;
}

std::vector<double> gradientSide(std::span<const double> jac, std::span<const double> r,
                                 std::size_t m) {
  std::vector<double> g(m, 0.0);
  for (std::size_t j = 0; j < m; ++j) {
    for (std::size_t i = 0; i < r.size(); ++i) g[j] += jac[i * m + j] * r[i];
  }
  return g;
}

Issue steppedOutside(std::span<const double> parameters) {
  std::string values;
  for (double p : parameters) values.append(values.empty() ? "" : " ").append(valueText(p));
  return monitoringIssue("parameters", std::move(values),
                         "the model is not finite next to these parameters, where the fit needs "
                         "its slopes");
}

std::optional<Issue> checkArguments(std::span<const Reading> readings,
                                    std::span<const double> initial, const FitOptions& options) {
  if (initial.empty()) {
    return monitoringIssue("parameters", "0", "the fit needs at least one parameter");
  }
  if (!options.positive.empty() && options.positive.size() != initial.size()) {
    std::string message = "one flag for each of the ";
    message.append(std::to_string(initial.size())).append(" parameters, or none");
    return monitoringIssue("positive", std::to_string(options.positive.size()), std::move(message));
  }
  for (std::size_t j = 0; j < initial.size(); ++j) {
    if (!std::isfinite(initial[j])) {
      return monitoringIssue(parameterField(j), valueText(initial[j]),
                             "an initial parameter is a finite number");
    }
    if (!options.positive.empty() && options.positive[j] && !(initial[j] > 0.0)) {
      return monitoringIssue(parameterField(j), valueText(initial[j]),
                             "a parameter held positive starts above 0");
    }
  }
  if (options.maximumIterations < 1) {
    return monitoringIssue("maximum iterations", std::to_string(options.maximumIterations),
                           "the fit is allowed at least one iteration");
  }
  if (readings.size() < initial.size() + 1) {
    std::string message = "a fit of ";
    message.append(std::to_string(initial.size()))
        .append(" parameters needs at least ")
        .append(std::to_string(initial.size() + 1))
        .append(" readings");
    return monitoringIssue("readings", std::to_string(readings.size()), std::move(message));
  }
  return checkReadings(readings, initial.size() + 1);
}

}  // namespace

std::variant<LeastSquaresFit, Issue> fitLeastSquares(const SettlementModel& model,
                                                     std::span<const Reading> readings,
                                                     std::span<const double> initial,
                                                     const FitOptions& options) {
  if (auto issue = checkArguments(readings, initial, options)) return *issue;
  const std::size_t n = readings.size();
  const std::size_t m = initial.size();
  const FittedModel fitted(
      model, readings, options.positive.empty() ? std::vector<bool>(m, false) : options.positive);

  std::vector<double> q = fitted.variablesOf(initial);
  std::size_t bad = 0;
  if (!fitted.values(q, &bad)) {
    return monitoringIssue(readingField(bad, "time"), valueText(readings[bad].time),
                           "the model is not finite at this reading with the initial parameters");
  }
  std::vector<double> r = *fitted.residuals(q);
  double sum = 0.0;
  for (std::size_t i = 0; i < n; ++i) {
    sum += r[i] * r[i];
    if (!std::isfinite(sum)) {
      return monitoringIssue(readingField(i, "settlement"), valueText(readings[i].settlement),
                             "the residuals up to this reading with the initial parameters are "
                             "too large to square and add");
    }
  }
  double damping = kFirstDamping;
  bool converged = sum == 0.0;
  int iterations = 0;
  while (!converged && iterations < options.maximumIterations) {
    ++iterations;
    const auto jac = fitted.jacobian(q);
    if (!jac) return steppedOutside(fitted.parametersOf(q));
    const std::vector<double> a = normalMatrix(*jac, n, m);
    const std::vector<double> g = gradientSide(*jac, r, m);
    for (std::size_t j = 0; j < m; ++j) {
      if (a[j * m + j] == 0.0) {
        return monitoringIssue(parameterField(j), valueText(fitted.parametersOf(q)[j]),
                               "the model does not change with this parameter at the readings");
      }
    }
    for (;;) {
      std::vector<double> damped = a;
      for (std::size_t j = 0; j < m; ++j) damped[j * m + j] += damping * a[j * m + j];
      const auto factor = choleskyFactor(damped, m);
      std::optional<std::vector<double>> trial;
      std::vector<double> next = q;
      bool small = true;
      if (factor) {
        const std::vector<double> step = choleskySolve(*factor, m, g);
        for (std::size_t j = 0; j < m; ++j) {
          next[j] = q[j] + step[j];
          small = small && std::fabs(step[j]) <= kStepTolerance * (1.0 + std::fabs(q[j]));
        }
        trial = fitted.residuals(next);
      }
      const double trialSum = trial ? sumOfSquares(*trial) : kNaN;
      if (trialSum < sum) {
        converged = small || sum - trialSum <= kSumTolerance * sum || trialSum == 0.0;
        q = std::move(next);
        r = std::move(*trial);
        sum = trialSum;
        damping = std::max(damping / 10.0, kLeastDamping);
        break;
      }
      damping *= 10.0;
      if (damping > kMostDamping) {
        converged = true;
        break;
      }
    }
  }

  LeastSquaresFit fit{fitted.parametersOf(q),
                      std::vector<double>(m, kNaN),
                      r,
                      std::sqrt(sum / static_cast<double>(n)),
                      iterations,
                      std::nullopt};
  if (!converged) {
    std::string message = "the fit did not converge in ";
    message.append(std::to_string(iterations)).append(" iterations");
    fit.nonConvergence =
        monitoringIssue("maximum iterations", std::to_string(iterations), std::move(message));
    return fit;
  }
  const auto jac = fitted.jacobian(q);
  if (!jac) return steppedOutside(fit.parameters);
  const auto factor = choleskyFactor(normalMatrix(*jac, n, m), m);
  if (!factor) {
    return monitoringIssue("parameters", std::to_string(m),
                           "the readings do not tell the parameters apart: the model's slopes "
                           "in them are dependent at the fitted values");
  }
  const double variance = sum / static_cast<double>(n - m);
  const std::vector<double> diagonal = inverseDiagonal(*factor, m);
  for (std::size_t j = 0; j < m; ++j) {
    const double error = std::sqrt(diagonal[j] * variance);
    fit.standardErrors[j] = fitted.positive(j) ? fit.parameters[j] * error : error;
  }
  return fit;
}

}  // namespace veldor::monitoring
