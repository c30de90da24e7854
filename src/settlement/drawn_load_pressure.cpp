#include "settlement/drawn_load_pressure.h"

#include "model/unit_system.h"
#include "settlement/in_situ_stress.h"

namespace veldor {

double drawnLoadPressure(const DrawnLoad& load, const Problem& soil) {
  switch (load.kind) {
    case kFillLoad:
    case kEmbankmentLoad: {
      // lb/ft3 x ft gives lb/ft2, a thousandth of a ksf; kN/m3 x m gives kPa.
      const double weight = load.unitWeight * load.height;
      return soil.unitSystem == kSiAbsolute ? weight : weight / 1000.0;
    }
    case kExcavationLoad:
      return -inSituStress(soil, load.depth).total;
    default:
      return load.pressure;
  }
}

}  // namespace veldor
