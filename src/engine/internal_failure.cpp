#include "engine/internal_failure.h"

#include <new>
#include <string>

#include "report/format/text_output.h"

namespace veldor {

void reportInternalFailure(std::exception_ptr failure) noexcept {
  ConsoleOutput console;
  try {
    std::rethrow_exception(failure);
  } catch (const std::bad_alloc&) {
    console.writeLine("INTERNAL FAILURE: THE ENGINE RAN OUT OF MEMORY; THE RUN STOPPED");
  } catch (const std::exception& error) {
    try {
      console.writeLine("INTERNAL FAILURE: " + std::string(error.what()) + "; THE RUN STOPPED");
    } catch (...) {
      console.writeLine("INTERNAL FAILURE: THE RUN STOPPED");
    }
  } catch (...) {
    console.writeLine("INTERNAL FAILURE: THE RUN STOPPED");
  }
}

}  // namespace veldor
