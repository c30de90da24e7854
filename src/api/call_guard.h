#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "parallel/exception_state.h"
#include "veldor/veldor_api.h"

namespace veldor::api {

// Runs body, turning any exception into onFailure: no exception leaves the library.
template <typename Result, typename Body>
Result guarded(Result onFailure, Body body) noexcept {
  prepareExceptionState();
  try {
    return body();
  } catch (...) {
    return onFailure;
  }
}

// The handle's status for a call refused for want of its handle: NULL, or held by a callback.
inline std::int32_t refusal(const veldor_run* run) {
  return run == nullptr ? VELDOR_STATUS_INVALID_ARGUMENT : VELDOR_STATUS_OUT_OF_SEQUENCE;
}

// Copies text into a host's buffer as the text getters do; returns the whole text's length.
inline std::size_t copyOut(const std::string& text, char* buffer, std::size_t capacity) {
  if (buffer != nullptr && capacity > 0) {
    const std::size_t length = text.size() < capacity - 1 ? text.size() : capacity - 1;
    std::memcpy(buffer, text.data(), length);
    buffer[length] = '\0';
  }
  return text.size();
}

}  // namespace veldor::api
