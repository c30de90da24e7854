/*
 * Writes the report lines for a soil described by models rather than by curves. These are the
 * groundwater lines under Table 2 and, in Table 3, each soil's model with its values. Unit labels
 * follow the unit system. Numbers go through valueText, with the unit label appended after one
 * blank.
 */
#include "report/described_soil_lines.h"

#include <string>

#include "model/value_text.h"
#include "report/format/fixed_line.h"
#include "settlement/in_situ_stress.h"
#include "settlement/soil_strain.h"

namespace veldor {

namespace {

struct SoilUnits {
  const char* length;
  const char* pressure;
  const char* unitWeight;
};

SoilUnits soilUnits(std::int32_t unitSystem) {
  // Any unit system other than kSiAbsolute, including an unknown one, gets the foot and KSF
  // labels.
  if (unitSystem == kSiAbsolute) return {"M", "KPA", "KN/M**3"};
  return {"FT", "KSF", "LB/FT**3"};
}

void writeIndented(TextOutput& report, const std::string& text) {
  report.writeLine(FixedLine().blanks(13).text(text));
}

std::string withUnit(double value, const char* unit) { return valueText(value) + " " + unit; }

void writePreconsolidation(const CurveInput& soil, const SoilUnits& units, TextOutput& report) {
  // Only the compression-index and compression-ratio models reach this function. Any form other
  // than the three named ones is reported as normally consolidated.
  switch (soil.preconsolidationForm) {
    case kPreconsolidationPressure:
      writeIndented(report, "PRECONSOLIDATION PRESSURE = " +
                                withUnit(soil.preconsolidationPressure, units.pressure));
      return;
    case kOverconsolidationRatio:
      writeIndented(report, "OVERCONSOLIDATION RATIO = " + valueText(soil.overconsolidationRatio));
      return;
    case kPreoverburdenPressure:
      writeIndented(report, "PREOVERBURDEN PRESSURE = " +
                                withUnit(soil.preoverburdenPressure, units.pressure));
      return;
    default:
      writeIndented(report, "NORMALLY CONSOLIDATED");
  }
}

}  // namespace

void writeGroundwaterLines(const Problem& soil, TextOutput& report) {
  const SoilUnits units = soilUnits(soil.unitSystem);
  report.writeLine("");
  report.writeLine(FixedLine().blanks(6).text(
      "OVERBURDEN PRESSURE: THE EFFECTIVE VERTICAL STRESS IN PLACE AT THE CENTRE"));
  // Any groundwater flag other than exactly 1 counts as no groundwater, so the water table and
  // piezometric lines appear only for 1.
  if (soil.groundwater != 1) {
    report.writeLine(FixedLine().blanks(6).text("NO GROUNDWATER"));
    return;
  }
  // The water's unit weight comes from waterUnitWeightOf, not from a stored field.
  const double water = waterUnitWeightOf(soil);
  report.writeLine(FixedLine().blanks(6).text(
      "WATER TABLE AT DEPTH " + withUnit(soil.waterTableDepth, units.length) +
      ", UNIT WEIGHT OF WATER " + withUnit(water, units.unitWeight)));
  // Layers are numbered from 1 in the text. Only a layer whose own-level flag is exactly 1 gets a
  // line, so layers 2 and 4 can appear with layer 3 absent.
  for (std::size_t j = 0; j < soil.layers.size(); ++j) {
    const LayerInput& layer = soil.layers[j];
    if (layer.ownPiezometricLevel != 1) continue;
    report.writeLine(FixedLine().blanks(6).text(
        "SOIL LAYER " + valueText(static_cast<std::int32_t>(j + 1)) +
        ": PIEZOMETRIC LEVEL AT DEPTH " + withUnit(layer.piezometricDepth, units.length)));
  }
}

void writeSoilModelLines(const CurveInput& soil, std::int32_t unitSystem, TextOutput& report) {
  const SoilUnits units = soilUnits(unitSystem);
  switch (soil.model) {
    case kCompressionIndices:
      writeIndented(report, "SOIL MODEL: COMPRESSION INDICES");
      writeIndented(report, "CC = " + valueText(soil.compressionIndex) +
                                ", CR = " + valueText(soil.recompressionIndex) +
                                ", E0 = " + valueText(soil.voidRatio));
      writePreconsolidation(soil, units, report);
      break;
    case kCompressionRatios:
      writeIndented(report, "SOIL MODEL: COMPRESSION RATIOS");
      writeIndented(report, "COMPRESSION RATIO = " + valueText(soil.compressionRatio) +
                                ", RECOMPRESSION RATIO = " + valueText(soil.recompressionRatio));
      writePreconsolidation(soil, units, report);
      break;
    case kConstrainedModulus:
      writeIndented(report, "SOIL MODEL: CONSTRAINED MODULUS");
      writeIndented(report, "M = " + withUnit(soil.constrainedModulus, units.pressure));
      break;
    case kVolumeCompressibility:
      writeIndented(report, "SOIL MODEL: VOLUME COMPRESSIBILITY");
      writeIndented(report, "MV = " + withUnit(soil.volumeCompressibility,
                                               unitSystem == kSiAbsolute ? "1/KPA" : "1/KSF"));
      break;
    case kModulusNumber:
      writeIndented(report, "SOIL MODEL: MODULUS NUMBER");
      writeIndented(report, "M = " + valueText(soil.modulusNumber) + ", A = " +
                                valueText(soil.stressExponent) + ", REFERENCE PRESSURE = " +
                                withUnit(referencePressureOf(soil, unitSystem), units.pressure));
      break;
    case kElasticModulus:
      writeIndented(report, "SOIL MODEL: ELASTIC MODULUS AND POISSON'S RATIO");
      writeIndented(report, "E = " + withUnit(soil.elasticModulus, units.pressure) +
                                ", POISSON'S RATIO = " + valueText(soil.poissonRatio));
      break;
    // An unknown model writes nothing and returns before the closing empty line, so it leaves no
    // gap either.
    default:
      return;
  }
  // The empty line closes the block of every named model.
  report.writeLine("");
}

}  // namespace veldor
