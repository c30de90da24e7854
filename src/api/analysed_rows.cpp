// Many variants of one problem analysed in one call: each row sets a few fields and takes
// every point's total settlement, as a study's samples do.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

#include "api/call_guard.h"
#include "veldor/veldor_api.h"

using veldor::api::guarded;

namespace {

// A curve as it stands when the call begins: its pairs, or its slope when it has none.
struct CurveShape {
  std::vector<double> strain, pressure;
  double slope = 0.0;
};

CurveShape shapeOf(veldor_run* run, std::int32_t curve) {
  CurveShape shape;
  const std::int32_t pairs = veldor_get_curve_pair_values(run, curve, nullptr, nullptr, 0);
  shape.strain.resize(static_cast<std::size_t>(std::max(pairs, 0)));
  shape.pressure.resize(shape.strain.size());
  veldor_get_curve_pair_values(run, curve, shape.strain.data(), shape.pressure.data(), pairs);
  veldor_get_value(run, VELDOR_CURVE, curve, VELDOR_CURVE_SLOPE_PERCENT, &shape.slope);
  return shape;
}

bool heldAsFloat(double value) {
  return std::isfinite(value) && std::abs(value) <= std::numeric_limits<float>::max();
}

// The curve's strains (or slope) times factor, as a host would set them: the pairs, then the
// slope (0 for a tabulated curve).
std::int32_t setScaled(veldor_run* run, std::int32_t curve, const CurveShape& shape, double factor,
                       std::vector<double>& scaled) {
  scaled.resize(shape.strain.size());
  for (std::size_t k = 0; k < scaled.size(); ++k) {
    scaled[k] = shape.strain[k] * factor;
    if (!heldAsFloat(scaled[k])) return VELDOR_STATUS_INVALID_ARGUMENT;
  }
  const double slope = scaled.empty() ? shape.slope * factor : 0.0;
  if (!heldAsFloat(slope)) return VELDOR_STATUS_INVALID_ARGUMENT;
  if (const std::int32_t status =
          veldor_set_curve_pairs(run, curve, scaled.data(), shape.pressure.data(),
                                 static_cast<std::int32_t>(scaled.size())))
    return status;
  return veldor_set_value(run, VELDOR_CURVE, curve, VELDOR_CURVE_SLOPE_PERCENT, slope);
}

}  // namespace

extern "C" {

int32_t veldor_analyse_rows(veldor_run* run, int32_t rows, int32_t columns, const int32_t* kinds,
                            const int32_t* indices, const int32_t* fields, const double* values,
                            double* totals, int32_t* statuses) {
  if (run == nullptr || rows < 0 || columns < 1 || statuses == nullptr || totals == nullptr ||
      kinds == nullptr || indices == nullptr || fields == nullptr || values == nullptr)
    return VELDOR_STATUS_INVALID_ARGUMENT;
  return guarded<std::int32_t>(VELDOR_STATUS_INTERNAL_FAILURE, [&]() -> std::int32_t {
    // Each call takes the handle in turn, as a host's calls one after another would.
    const std::int32_t points = veldor_count(run, VELDOR_POINT);
    std::vector<CurveShape> shapes(static_cast<std::size_t>(columns));
    for (std::int32_t c = 0; c < columns; ++c)
      if (kinds[c] == VELDOR_CURVE && fields[c] == VELDOR_CURVE_STRAIN_FACTOR)
        shapes[static_cast<std::size_t>(c)] = shapeOf(run, indices[c]);
    std::vector<veldor_point> records(static_cast<std::size_t>(points));
    std::vector<double> scaled;
    for (std::int32_t r = 0; r < rows; ++r) {
      const double* row = values + static_cast<std::ptrdiff_t>(r) * columns;
      double* out = totals + static_cast<std::ptrdiff_t>(r) * points;
      std::int32_t status = 0;
      for (std::int32_t c = 0; c < columns && status == 0; ++c)
        status =
            fields[c] == VELDOR_CURVE_STRAIN_FACTOR && kinds[c] == VELDOR_CURVE
                ? setScaled(run, indices[c], shapes[static_cast<std::size_t>(c)], row[c], scaled)
                : veldor_set_value(run, kinds[c], indices[c], fields[c], row[c]);
      if (status == 0) status = veldor_analyse(run);
      if (status == 0 && veldor_get_points(run, records.data(), points) != points)
        status = VELDOR_STATUS_INTERNAL_FAILURE;
      statuses[r] = status;
      for (std::int32_t p = 0; p < points; ++p)
        out[p] = status == 0
                     ? static_cast<double>(records[static_cast<std::size_t>(p)].total_settlement)
                     : std::numeric_limits<double>::quiet_NaN();
    }
    return std::int32_t{0};
  });
}

}  // extern "C"
