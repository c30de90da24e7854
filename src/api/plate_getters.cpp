// The getters of the settlement plates' answer: Asaoka's and the hyperbolic estimates, the fit
// and its values, and the series beside the readings, copied out of a completed analysis.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "api/api_run.h"
#include "api/call_guard.h"
#include "api/copy_values.h"
#include "api/stop_details.h"
#include "model/time_results.h"
#include "veldor/veldor_api.h"

namespace {

using veldor::api::copyText;
using veldor::api::guarded;
using veldor::api::HandleLock;

// Calls body with the 1-based plate's answer of a completed analysis under the handle's lock;
// 0 when there is none.
template <typename Body>
std::int32_t withPlate(const veldor_run* run, std::int32_t plate, Body body) {
  return guarded<std::int32_t>(0, [&]() -> std::int32_t {
    const HandleLock lock(run);
    if (!lock.held() || run->stage != VELDOR_STAGE_ANALYSED || !run->data->timeResults) return 0;
    const std::vector<veldor::PlateResult>& plates = run->data->timeResults->plates;
    if (plate < 1 || static_cast<std::size_t>(plate) > plates.size()) return 0;
    return body(plates[static_cast<std::size_t>(plate - 1)]);
  });
}

veldor_plate_estimate asaokaRecord(const veldor::AsaokaResult& asaoka) {
  veldor_plate_estimate record{};
  record.made = asaoka.made ? 1 : 0;
  record.start_time = asaoka.startTime;
  record.interval = asaoka.interval;
  record.intercept = asaoka.intercept;
  record.slope = asaoka.slope;
  record.determination = asaoka.determination;
  record.final_settlement = asaoka.finalSettlement;
  record.cv_over_drainage_path_squared = asaoka.cvOverDrainagePathSquared;
  copyText(record.reason, asaoka.reason);
  return record;
}

veldor_plate_estimate hyperbolicRecord(const veldor::HyperbolicResult& hyperbolic) {
  veldor_plate_estimate record{};
  record.made = hyperbolic.made ? 1 : 0;
  record.start_time = hyperbolic.startTime;
  record.start_settlement = hyperbolic.startSettlement;
  record.intercept = hyperbolic.intercept;
  record.slope = hyperbolic.slope;
  record.determination = hyperbolic.determination;
  record.final_settlement = hyperbolic.finalSettlement;
  copyText(record.reason, hyperbolic.reason);
  return record;
}

veldor_plate_fit fitRecord(const veldor::PlateFit& fit) {
  veldor_plate_fit record{};
  record.made = fit.made ? 1 : 0;
  record.curve = fit.curve;
  record.converged = fit.converged ? 1 : 0;
  record.iterations = fit.iterations;
  record.value_count = static_cast<std::int32_t>(fit.values.size());
  record.root_mean_square_error = fit.rootMeanSquareError;
  copyText(record.reason, fit.reason);
  return record;
}

veldor_fitted_value valueRecord(const veldor::FittedValue& value) {
  veldor_fitted_value record{};
  copyText(record.name, value.name);
  record.initial = value.initial;
  record.fitted = value.fitted;
  record.standard_error = value.standardError;
  copyText(record.soil_value, value.soilValue);
  record.soil_initial = value.soilInitial;
  record.soil_fitted = value.soilFitted;
  return record;
}

// The series that `series` names; nullptr when none.
const std::vector<double>* seriesOf(const veldor::PlateResult& plate, std::int32_t series) {
  switch (series) {
    case VELDOR_PLATE_SERIES_MODEL:
      return &plate.modelSettlement;
    case VELDOR_PLATE_SERIES_RESIDUALS:
      return &plate.fit.residuals;
    case VELDOR_PLATE_SERIES_FITTED:
      return &plate.fit.settlement;
    default:
      return nullptr;
  }
}

}  // namespace

extern "C" {

int32_t veldor_get_plate_estimates(const veldor_run* run, int32_t plate,
                                   veldor_plate_estimate* asaoka, veldor_plate_estimate* hyperbolic,
                                   veldor_plate_fit* fit) {
  return withPlate(run, plate, [&](const veldor::PlateResult& answer) {
    if (asaoka != nullptr) *asaoka = asaokaRecord(answer.asaoka);
    if (hyperbolic != nullptr) *hyperbolic = hyperbolicRecord(answer.hyperbolic);
    if (fit != nullptr) *fit = fitRecord(answer.fit);
    return 1;
  });
}

int32_t veldor_get_plate_fitted_values(const veldor_run* run, int32_t plate,
                                       veldor_fitted_value* out, int32_t capacity) {
  return withPlate(run, plate, [&](const veldor::PlateResult& answer) {
    const auto count = static_cast<std::int32_t>(answer.fit.values.size());
    if (out != nullptr)
      for (std::int32_t k = 0; k < count && k < capacity; ++k)
        out[k] = valueRecord(answer.fit.values[static_cast<std::size_t>(k)]);
    return count;
  });
}

int32_t veldor_get_plate_series(const veldor_run* run, int32_t plate, int32_t series, double* out,
                                int32_t capacity) {
  return withPlate(run, plate, [&](const veldor::PlateResult& answer) {
    const std::vector<double>* values = seriesOf(answer, series);
    return values == nullptr ? 0 : veldor::api::copyValues(*values, out, capacity);
  });
}

}  // extern "C"
