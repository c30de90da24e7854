#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "model/capacities.h"
#include "model/fixed_text.h"
#include "model/numbered.h"
#include "model/problem.h"
#include "model/rigid_footing.h"
#include "model/time_results.h"
#include "model/unit_system.h"

namespace veldor {

struct SoilLayer {
  std::int32_t number;  // as written in the record; printed nowhere, used by nothing
  float depthToBottom;
  float unitWeight;         // lb/ft3 (U.S.) or kg/m3 (S.I., converted from kN/m3 when read)
  std::int32_t curveIndex;  // 1-based position of the layer's curve in the input
  float thicknessFactor;
};

struct Sublayer {
  std::int32_t number;
  float depthToBottom;
  float thickness;
  float unitWeight;
  std::int32_t curveIndex;
  float thicknessFactor;
  float overburden;     // pressure at the sublayer's centre
  float initialStrain;  // F0, a fraction
  std::int32_t layer;   // the soil layer it was cut from
};

struct CompressibilityCurve {
  std::int32_t number;     // printed in Table 3 only
  std::int32_t pairCount;  // below 2: the curve is given by its slope
  FixedText<60> title;
  float slope;               // fraction; negative: F-P slope of its magnitude, else F-log P slope
  Numbered<float> strain;    // [1..pairCount], fractions
  Numbered<float> pressure;  // [1..pairCount]
};

struct SettlementPoint {
  std::int32_t number;
  float x;
  float y;
  std::int32_t startLayer;
  std::int32_t startSublayer;
};

struct LoadedArea {
  FixedText<4> id;  // blank for piles
  std::int32_t shape;
  float x;
  float y;
  float xLength;
  float yLength;
  float slope;  // tangent of a rectangle's angle to the X axis
  float load;   // a pressure for areas, a force for piles
  float elevation;
  float pileTopDepth;
  float pileTipDepth;
};

// Indices of the area records that failed one data check, in input order.
struct AreaList {
  Numbered<std::int32_t> index;  // [1..count]
  std::int32_t count = 0;

  void append(std::int32_t area) {
    index.reserveThrough(++count);
    index[count] = area;
  }
};

// One sublayer in the effective-stress settlement pass: its in-situ state at its centre
// (the same beneath every point) and, beneath one point, the change and its outcome. Pressures
// in ksf or kPa; the strain a fraction, positive in compression; the settlement in inches or
// millimetres, negative for heave.
struct SublayerInSitu {
  double depth;  // of the centre
  double totalStress;
  double porePressure;
  double effectiveStress;
};
struct SublayerOutcome {
  double preconsolidation;
  double stressIncrease;
  double finalEffectiveStress;
  double strain;
  double settlement;
  std::int32_t branch;  // how the soil model took the change (settlement/soil_strain.h)
};

// Every value of one run: the problem as the engine uses it (unit weights and strains
// converted), the soil profile cut from it, and the results. Each list holds as many entries
// as the problem has; the reader, the profile and the analysis make room as they fill them.
struct ProblemData {
  std::array<FixedText<68>, 2> title;
  std::int32_t unitSystem = 0;
  std::int32_t layerCount = 0;
  std::int32_t curveCount = 0;
  std::int32_t pointCount = 0;
  std::int32_t areaCount = 0;
  std::int32_t pileCount = 0;
  std::int32_t loadCount = 0;
  std::int32_t pileLoadDepthMode = 0;
  std::int32_t sublayerCount = 0;
  std::int32_t depthPointCount = 0;
  float gravityFactor = 0.0f;
  float settlementUnitFactor = 0.0f;
  // Threads the analysis may share its points among (0: one per hardware thread); every
  // count gives the same bits.
  std::int32_t threads = 0;

  Numbered<float> layerBottom;  // [0] is the ground surface
  Numbered<SoilLayer> layers;
  Numbered<CompressibilityCurve> curves;
  Numbered<SettlementPoint> points;
  Numbered<LoadedArea> loads;    // areas, then piles
  Numbered<Sublayer> sublayers;  // [0] is the ground surface
  Numbered<float> depthPoints;
  AreaList badShapeAreas;
  AreaList offBoundaryAreas;

  NumberedRows<float> stressIncrease;         // [point][depth point]
  NumberedRows<float> averageStressIncrease;  // [point][sublayer]
  NumberedRows<float> sublayerSettlement;     // [point][sublayer]
  Numbered<float> totalSettlement;

  // A problem whose soil goes beyond the tabulated and slope curves (soil models or
  // groundwater) is settled in double precision on effective stresses: its layers, curves and
  // groundwater as given (no points, areas or piles), and that pass's results, from which the
  // single-precision tables above are rounded.
  std::optional<Problem> describedSoil;
  Numbered<SublayerInSitu> inSitu;          // [sublayer]
  NumberedRows<SublayerOutcome> outcomes;   // [point][sublayer]
  Numbered<double> preciseTotalSettlement;  // [point]

  // The loads drawn in plan (outlines, fills, excavations) as given, and, in a problem with
  // any, the stress increase of every load in double precision: the areas' and piles' in
  // single precision plus the drawn loads', from which stressIncrease is rounded.
  // Under a stress method other than Boussinesq's the areas too are spread in double precision
  // with the drawn loads; the piles keep their own spread.
  std::vector<DrawnLoad> drawnLoads;
  std::int32_t stressMethod = kBoussinesq;
  double westergaardPoissonRatio = 0.0;
  NumberedRows<double> preciseStressIncrease;  // [point][depth point]

  // The rigid areas' numbers, in input order, and, once analysed, each one's contact
  // pressures, settlement and tilt. The stress step leaves them out; the pressures found
  // join the drawn loads.
  std::vector<std::int32_t> rigidAreas;
  std::vector<RigidFooting> rigidFootings;

  // When each load acts, areas then piles [load]; and, in a problem that asks for time, the
  // settlement in time.
  Numbered<LoadTiming> loadTimings;
  std::optional<TimeResults> timeResults;
};

}  // namespace veldor
