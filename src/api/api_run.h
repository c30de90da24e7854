#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <istream>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "api/line_buffer.h"
#include "files/file_error.h"
#include "model/issue.h"
#include "model/problem.h"
#include "model/problem_data.h"
#include "model/run_observer.h"
#include "model/run_stop.h"
#include "report/format/text_output.h"
#include "veldor/veldor_api.h"

// One analysis of the library interface. Everything a run needs lives here, so that
// handles share nothing and can be analysed on different threads at once.
struct veldor_run {
  veldor_run();

  // Replaces the problem with the one read from input. Returns 0 or the status of the stop.
  // read and analyse leave the handle stopped with status 17 when they throw.
  std::int32_t read(std::istream& input);
  // Marks the handle as stopped before anything could be read, e.g. an input that is not a
  // regular file.
  void failRead(const veldor_error_info& failure);
  std::int32_t analyse();
  // Replaces the problem with one built as a model, ready to analyse; its values are checked
  // when it is analysed or validated.
  void adopt(veldor::Problem built);
  // Marks the problem as changed by the building calls: the results go, the handle is ready
  // to analyse again. `stressKept` tells that loads, points and layer depths are as they
  // were, so that the stress increases already computed still hold.
  void changed(bool stressKept);

  // Serialises the calls on the handle. A call made from inside a callback of the same
  // handle finds the handle held by its own thread and is refused instead of deadlocking.
  mutable std::mutex mutex;
  mutable std::atomic<std::thread::id> holder{};

  veldor::Problem problem;  // the records as given, which the building calls change
  std::unique_ptr<veldor::ProblemData> data;
  veldor::api::LineBuffer report;  // every line after the heading
  veldor::api::LineBuffer plot;
  veldor::api::LineBuffer message;
  std::int32_t stage = VELDOR_STAGE_EMPTY;
  bool problemComplete = false;          // the last read took in the whole problem without a stop
  bool modelChanged = false;             // data must be filled again from problem before analysing
  bool readAsText = false;               // the problem is the classic text read, unchanged since
  bool stressCurrent = false;            // data's stress increases belong to the problem as it is
  std::vector<veldor::Issue> issues;     // of the last preparation of a built problem
  std::vector<veldor_issue> validation;  // of the last veldor_validate
  std::int32_t status = 0;
  veldor_error_info error{};
  std::vector<veldor_warning> warnings;
  // The final settlement of every point of the problem's map, in the map's order, once an
  // analysis has completed; the positions follow from the map itself.
  std::vector<double> mapSettlement;

  veldor_trace_fn trace = nullptr;
  void* traceUser = nullptr;
  veldor_progress_fn progress = nullptr;
  void* progressUser = nullptr;
  // Threads an analysis may use (veldor_set_threads; 0: one per hardware thread).
  std::int32_t threads = 0;

  std::filesystem::path inputFile;  // the file read, which no writer replaces; empty for text
  std::string inputText;            // the text read by veldor_read_text; empty for a file
  mutable veldor::files::FileError writeError;  // of the last write

 private:
  // The console of the run: the host's trace callback, or nowhere.
  class Trace final : public veldor::TextOutput {
   public:
    explicit Trace(const veldor_run& run) : run_(run) {}
    void writeLine(std::string_view line) override;

   private:
    const veldor_run& run_;
  };

  // Keeps the warnings as records and passes the progress to the host.
  class Observer final : public veldor::RunObserver {
   public:
    explicit Observer(veldor_run& run) : run_(run) {}
    void warning(const veldor::RunWarning& warning) override;
    bool stressProgress(std::int32_t done, std::int32_t total) override;

   private:
    veldor_run& run_;
  };

  std::int32_t readProblem(std::istream& input);
  std::int32_t prepareBuiltProblem();
  // Marks the handle as stopped by the exception being handled (17); needs no memory.
  void failInternally() noexcept;
  void clearResults();
  void stop(const veldor::RunStop& stopped);

  Trace console_{*this};
  Observer observer_{*this};
  veldor::RunOutputs outputs_{report, plot, message, console_, &observer_};
};

namespace veldor::api {

// Holds a handle for the length of one call; see veldor_run::mutex.
class HandleLock {
 public:
  explicit HandleLock(const veldor_run* run);
  ~HandleLock();
  HandleLock(const HandleLock&) = delete;
  HandleLock& operator=(const HandleLock&) = delete;
  // False for a NULL handle or a call from inside one of its own callbacks.
  bool held() const { return run_ != nullptr; }

 private:
  const veldor_run* run_ = nullptr;
};

}  // namespace veldor::api
