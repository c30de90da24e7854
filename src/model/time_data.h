#pragma once

#include <cstdint>
#include <string>
#include <vector>

// What a problem asks about time, and the drains that shorten it. Every time, and the time in
// the coefficients of consolidation and the permeabilities, is in the problem's unit of time
// (TimeRequest::unit). A problem without times asked is analysed as if it had no time data.
namespace veldor {

inline constexpr std::int32_t kDays = 0;
inline constexpr std::int32_t kYears = 1;

// Whether a face of the soil profile lets the pore water out.
inline constexpr std::int32_t kOpenFace = 1;
inline constexpr std::int32_t kClosedFace = 2;

// How a soil's secondary compression index is given (CurveInput::secondaryForm).
inline constexpr std::int32_t kNoSecondary = 0;
inline constexpr std::int32_t kVoidRatioSecondary = 1;  // C_alpha = de / dlog10 t, with e0
inline constexpr std::int32_t kStrainSecondary = 2;     // C_alpha_eps = dstrain / dlog10 t

// A drain pattern's layout in plan.
inline constexpr std::int32_t kSquarePattern = 1;
inline constexpr std::int32_t kTriangularPattern = 2;

// The times of the answer: those listed, and `timeCount` more spaced evenly in the
// logarithm of time from `firstTime` to `lastTime` (one at `firstTime` when the count is 1).
// `degrees` asks for the time at which each point reaches each degree of consolidation;
// `isochroneTimes` for the excess pore pressure against depth at those times.
struct TimeRequest {
  std::int32_t unit = kDays;
  std::int32_t topDrainage = kOpenFace;     // the ground surface
  std::int32_t baseDrainage = kClosedFace;  // the bottom of the deepest layer
  double firstTime = 0.0;
  double lastTime = 0.0;
  std::int32_t timeCount = 0;
  double endOfPrimaryDegree = 0.95;  // where secondary compression starts
  std::vector<double> times;
  std::vector<double> degrees;
  std::vector<double> isochroneTimes;
};

// Vertical drains through the layers firstLayer to lastLayer (1-based, inclusive), at a
// spacing in a square or triangular pattern; the diameter is the drain's equivalent
// diameter; smear: the smeared zone's diameter over the drain's, and the soil's horizontal
// permeability over the smeared zone's; dischargeCapacity q_w (length^3 per unit of time) for
// the well resistance, 0 for none.
struct DrainInput {
  std::string id;  // at most 16 characters
  std::int32_t pattern = kSquarePattern;
  double spacing = 0.0;
  double diameter = 0.0;
  double smearRatio = 1.0;
  double permeabilityRatio = 1.0;
  double dischargeCapacity = 0.0;
  std::int32_t firstLayer = 1;
  std::int32_t lastLayer = 1;
};

// A settlement plate: readings of the settlement at a point against time, in the problem's
// unit of time and the results' unit of settlement (inches or millimetres), counted from the
// same origin of time as the loads. They give the final settlement and its rate by Asaoka's
// and the hyperbolic methods, each from its start time (0: from the first reading) and
// Asaoka's at its interval (0: the readings' mean spacing); and, when fitCurve names a soil,
// the values of that soil that fit the readings best by least squares: a factor on its rate
// of consolidation (its c_v, c_h and permeability together) when fitRate is 1, a factor on its
// compressibility (its strains) when fitCompressibility is 1.
struct PlateReading {
  double time = 0.0;
  double settlement = 0.0;
};

struct PlateInput {
  std::string id;  // at most 16 characters
  std::int32_t point = 1;
  std::vector<PlateReading> readings;
  double asaokaStartTime = 0.0;
  double asaokaInterval = 0.0;
  double hyperbolicStartTime = 0.0;
  std::int32_t fitCurve = 0;
  std::int32_t fitRate = 0;
  std::int32_t fitCompressibility = 0;
};

// Does the problem ask for settlements in time?
inline bool asksForTime(const TimeRequest& request) {
  return !request.times.empty() || request.timeCount > 0 || !request.degrees.empty() ||
         !request.isochroneTimes.empty();
}

}  // namespace veldor
