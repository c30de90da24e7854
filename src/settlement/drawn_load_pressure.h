#pragma once

#include "model/problem.h"

namespace veldor {

// The pressure a drawn load puts on its plane, in ksf (unit system 1) or kPa (2): a
// polygon's own, a strip's on its left edge; a fill's or an embankment's (on its crest) unit
// weight times its height; for an excavation the total vertical
// stress of the soil it removes, with the sign of an unloading (the weight of the soil and of
// the water in it down to the excavation's depth: the pore pressure below is left as it was).
double drawnLoadPressure(const DrawnLoad& load, const Problem& soil);

}  // namespace veldor
