#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "veldor/veldor.h"

namespace veldor::files {

// What stands in the way of one file of a run, made where it is found and shown by each
// face in its own way; its message reads "THE <role> <name> <problem>".
struct FileError {
  std::int32_t status = 0;  // VELDOR_STATUS_FILES_NOT_SET_UP or _OUTPUT_NOT_WRITTEN; 0: none
  std::string role;         // "JSON FILE", "INPUT DATA FILE", ...
  std::string name;         // the file as named
  std::string problem;      // "CANNOT BE OPENED: IT IS A DEVICE, NOT A REGULAR FILE", ...

  explicit operator bool() const { return status != 0; }
  std::string message() const { return "THE " + role + " " + name + " " + problem; }
};

// A file that cannot be set up for the run (status 10) for the reason given.
inline FileError cannotBeOpened(std::string role, std::string name, const std::string& reason) {
  return {VELDOR_STATUS_FILES_NOT_SET_UP, std::move(role), std::move(name),
          "CANNOT BE OPENED: " + reason};
}

// An output that could not be written completely (status 16) for the reason given.
inline FileError notWrittenCompletely(std::string role, std::string name,
                                      const std::string& reason) {
  return {VELDOR_STATUS_OUTPUT_NOT_WRITTEN, std::move(role), std::move(name),
          "COULD NOT BE WRITTEN COMPLETELY: " + reason};
}

// An output that would replace a file the run reads or writes in another role (status 10).
inline FileError alsoAnotherRole(std::string role, std::string name, const std::string& other) {
  return {VELDOR_STATUS_FILES_NOT_SET_UP, std::move(role), std::move(name), "IS ALSO THE " + other};
}

}  // namespace veldor::files
