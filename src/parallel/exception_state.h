#pragma once

#include <exception>

namespace veldor {

// A library loaded into a running host (dlopen) gets the C++ runtime's per-thread exception
// state only when a thread first touches it, and the C library ends the process when it
// cannot allocate it then: typically in a thread that has just run out of memory and throws
// std::bad_alloc. Touching it where a thread enters the engine makes that small allocation
// while there is still memory for it.
// (The function is declared pure: without a use of its value the call would be left out.)
inline void prepareExceptionState() noexcept {
  [[maybe_unused]] volatile const int uncaught = std::uncaught_exceptions();
}

}  // namespace veldor
