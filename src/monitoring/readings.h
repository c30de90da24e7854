#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "model/issue.h"

// Settlement-plate readings: the settlement at one point against time, settlement counted
// positive downwards, in any consistent units of time and length.
namespace veldor::monitoring {

struct Reading {
  double time;
  double settlement;
};

// The status of every fault in the readings or in what a method makes of them: input out of
// range. Each is an issue of the problem, its field naming the value, e.g. "readings/3/time"
// (readings numbered from 1).
inline constexpr std::int32_t kOutOfRange = 15;

Issue monitoringIssue(std::string field, std::string value, std::string message);

// "readings/3/settlement" for the reading at 0-based position 2.
std::string readingField(std::size_t position, const char* part);

// At least `least` readings, every time and settlement finite, times strictly increasing;
// otherwise the first fault.
std::optional<Issue> checkReadings(std::span<const Reading> readings, std::size_t least);

// A time from which a method takes the readings: within [first time, last time).
std::optional<Issue> checkStartTime(std::span<const Reading> readings, double start);

// The settlement at `time` within the readings' span (checked), linear between the two
// readings around it; a reading's own settlement at its time.
double settlementAt(std::span<const Reading> readings, double time);

}  // namespace veldor::monitoring
