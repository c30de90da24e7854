#pragma once

#include <exception>

namespace veldor {

// Tells on the console why a run failed inside the engine (17): out of memory, or the
// exception's own text. Writes nothing more when even that fails.
void reportInternalFailure(std::exception_ptr failure) noexcept;

}  // namespace veldor
