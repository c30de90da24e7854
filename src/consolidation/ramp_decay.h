#pragma once

// The factor by which a mode of rate lambda carries a load that rises linearly from 0 at time 0
// to full at `period` and is then held, the mode's coefficient being that of the full load's
// initial excess:
//   (1/period) * integral of exp(-lambda s) over s from max(0, time - period) to time,
// i.e. the mean of exp(-lambda s) over the last `period` once the load is full
// (exp(-lambda (time - period)) (1 - exp(-lambda period))/(lambda period)), and
// (time/period) (1 - exp(-lambda time))/(lambda time) while it rises; exp(-lambda time) for a
// period of 0 (the load applied at once), 0 at time 0 for a period above 0. (1 - e^-x)/x is
// summed from its series below x = 1, so nothing cancels when lambda period is small.
// A negative or NaN argument gives NaN.
namespace veldor::consolidation {

double rampMeanDecay(double rate, double time, double period);

}  // namespace veldor::consolidation
