/*
 * Implements the run handle's life: reading a text problem or adopting a built one, analysing it,
 * and recording stops, exceptions, warnings and progress. Reads, adoptions and changes clear
 * earlier results; a changed problem is turned into fresh ProblemData by prepareBuiltProblem at
 * the next analyse, which may carry over the stress increases while stressCurrent holds. A handle
 * whose stage is read can be analysed; success moves it to analysed, and any stop or exception
 * moves it to stopped. Trace and Observer pass console lines, warnings and progress to the host,
 * and HandleLock serialises the calls on one handle.
 */
#include "api/api_run.h"

#include <algorithm>
#include <new>
#include <string>
#include <string_view>

#include "api/stop_details.h"
#include "engine/analyse_problem.h"
#include "engine/map_pass.h"

namespace {

// What veldor_error tells of a read or an analysis that failed inside the engine, as the
// console of the exported routine says it.
constexpr std::string_view kOutOfMemory =
    "INTERNAL FAILURE: THE ENGINE RAN OUT OF MEMORY; THE RUN STOPPED";
// Used for every exception other than std::bad_alloc.
constexpr std::string_view kFailedInternally = "INTERNAL FAILURE: THE RUN STOPPED";

}  // namespace

veldor_run::veldor_run() : data(std::make_unique<veldor::ProblemData>()) {}

void veldor_run::clearResults() {
  report.clear();
  plot.clear();
  message.clear();
  warnings.clear();
  // Assigning an empty vector also gives back the map's storage, which clear would keep.
  mapSettlement = std::vector<double>();
  error = veldor_error_info{};
  status = 0;
}

void veldor_run::stop(const veldor::RunStop& stopped) {
  status = stopped.status;
  stage = VELDOR_STAGE_STOPPED;
  error = veldor::api::describeStop(stopped, *data);
}

std::int32_t veldor_run::read(std::istream& input) {
  try {
    return readProblem(input);
  } catch (...) {
    // The handle is marked stopped before the exception goes on to the caller, so analyse then
    // returns out of sequence.
    failInternally();
    throw;
  }
}

std::int32_t veldor_run::readProblem(std::istream& input) {
  clearResults();
  // Every read starts from zeroed data, so that nothing of an earlier problem shows.
  data = std::make_unique<veldor::ProblemData>();
  problem = veldor::Problem();
  problemComplete = false;
  readAsText = false;
  // A RunStop tests true only when the read stopped.
  if (const veldor::RunStop stopped = veldor::readProblem(problem, *data, input, outputs_)) {
    stop(stopped);
    return stopped.status;
  }
  stage = VELDOR_STAGE_READ;
  problemComplete = true;
  modelChanged = false;
  stressCurrent = false;
  readAsText = true;
  return 0;
}

void veldor_run::adopt(veldor::Problem built) {
  clearResults();
  problem = std::move(built);
  inputFile.clear();
  stressCurrent = false;
  changed(false);
}

void veldor_run::changed(bool stressKept) {
  clearResults();
  readAsText = false;
  // The increases stay current only if they already were and the caller says loads, points and
  // depths are unchanged.
  stressCurrent = stressCurrent && stressKept;
  modelChanged = true;
  problemComplete = true;
  stage = VELDOR_STAGE_READ;
}

std::int32_t veldor_run::prepareBuiltProblem() {
  auto fresh = std::make_unique<veldor::ProblemData>();
  // An excavation's pressure is the weight of the soil it removes, and a rigid footing's
  // contact pressures follow the soil's stiffness: any change may move them.
  const bool excavates = std::ranges::any_of(problem.drawnLoads, [](const veldor::DrawnLoad& load) {
    return load.kind == veldor::kExcavationLoad;
  });
  const bool rigid = std::ranges::any_of(
      problem.areas, [](const veldor::AreaInput& area) { return area.rigid != 0; });
  if (excavates || rigid) stressCurrent = false;
  // Only the two stress vectors carry over; everything else in data is filled again from problem.
  if (stressCurrent) {
    fresh->stressIncrease = std::move(data->stressIncrease);
    fresh->preciseStressIncrease = std::move(data->preciseStressIncrease);
  }
  data = std::move(fresh);
  // Cleared before preparing: a failed preparation leaves the handle stopped, and only a new
  // change or read makes it ready again.
  modelChanged = false;
  const veldor::RunStop prepared = veldor::prepareProblem(problem, *data, outputs_, issues);
  if (prepared) {
    stop(prepared);
    stressCurrent = false;
  }
  return prepared.status;
}

void veldor_run::failRead(const veldor_error_info& failure) {
  clearResults();
  data = std::make_unique<veldor::ProblemData>();
  problem = veldor::Problem();
  problemComplete = false;
  readAsText = false;
  modelChanged = false;
  stressCurrent = false;
  status = failure.status;
  stage = VELDOR_STAGE_STOPPED;
  error = failure;
}

void veldor_run::failInternally() noexcept {
  status = VELDOR_STATUS_INTERNAL_FAILURE;
  stressCurrent = false;
  stage = VELDOR_STAGE_STOPPED;
  try {
    // Rethrowing the exception being handled lets its type choose the message, so this must only
    // be called from inside a catch block.
    throw;
  } catch (const std::bad_alloc&) {
    error = veldor::api::describeFailure(status, kOutOfMemory);
  } catch (...) {
    error = veldor::api::describeFailure(status, kFailedInternally);
  }
}

std::int32_t veldor_run::analyse() {
  // For example, a second analyse after a successful one is refused until the problem changes or
  // is read again.
  if (stage != VELDOR_STAGE_READ) return VELDOR_STATUS_OUT_OF_SEQUENCE;
  veldor::RunStop analysisStop;
  try {
    if (modelChanged) {
      if (const std::int32_t prepared = prepareBuiltProblem()) return prepared;
    }
    // Copied at each analysis, so a thread count set between analyses takes effect.
    data->threads = threads;
    analysisStop = veldor::analyseReadProblem(*data, outputs_, stressCurrent);
    // The map follows the problem's own points, on the same threads.
    if (!analysisStop && problem.map)
      analysisStop = veldor::analyseMap(problem, &observer_, threads, mapSettlement);
  } catch (...) {
    failInternally();
    throw;
  }
  if (analysisStop) {
    stressCurrent = false;
    stop(analysisStop);
    return analysisStop.status;
  }
  stage = VELDOR_STAGE_ANALYSED;
  // Lets a later changed(true) reuse the increases just computed.
  stressCurrent = true;
  return 0;
}

void veldor_run::Trace::writeLine(std::string_view line) {
  // With no trace callback the console lines are dropped.
  if (run_.trace == nullptr) return;
  const std::string text(line);
  run_.trace(run_.traceUser, text.c_str());
}

// Observer::warning casts the engine's kind straight to the interface value, so the two
// enumerations must agree.
static_assert(static_cast<std::int32_t>(veldor::WarningKind::kBelowRange) ==
              VELDOR_WARNING_BELOW_RANGE);
static_assert(static_cast<std::int32_t>(veldor::WarningKind::kAboveRange) ==
              VELDOR_WARNING_ABOVE_RANGE);
static_assert(static_cast<std::int32_t>(veldor::WarningKind::kPreconsolidationBelowOverburden) ==
              VELDOR_WARNING_PRECONSOLIDATION_BELOW_OVERBURDEN);
static_assert(static_cast<std::int32_t>(veldor::WarningKind::kNoEffectiveStress) ==
              VELDOR_WARNING_NO_EFFECTIVE_STRESS);

void veldor_run::Observer::warning(const veldor::RunWarning& warning) {
  run_.warnings.push_back({warning.point, warning.sublayer, warning.curveIndex,
                           static_cast<std::int32_t>(warning.kind), warning.finalPressure,
                           warning.limit});
}

bool veldor_run::Observer::stressProgress(std::int32_t done, std::int32_t total) {
  if (run_.progress == nullptr) return true;
  // Any nonzero answer from the host turns into false for the engine.
  return run_.progress(run_.progressUser, done, total) == 0;
}

namespace veldor::api {

HandleLock::HandleLock(const veldor_run* run) {
  // A call from a callback on the thread that already holds the handle takes no lock; run_ stays
  // null, so held() is false and the destructor unlocks nothing.
  if (run == nullptr || run->holder.load() == std::this_thread::get_id()) return;
  run->mutex.lock();
  run->holder.store(std::this_thread::get_id());
  run_ = run;
}

HandleLock::~HandleLock() {
  if (run_ == nullptr) return;
  run_->holder.store(std::thread::id());
  run_->mutex.unlock();
}

}  // namespace veldor::api
