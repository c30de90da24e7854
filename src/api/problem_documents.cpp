// The problem documents of the library interface: a handle's problem read from a JSON
// problem document, and written as one or as the classic input data text.
#include <fstream>
#include <iterator>
#include <string>
#include <variant>
#include <vector>

#include "api/api_run.h"
#include "api/call_guard.h"
#include "api/safe_file.h"
#include "api/stop_details.h"
#include "input/classic_writer.h"
#include "problem_json/problem_json_reader.h"
#include "problem_json/problem_json_writer.h"
#include "report/stop_message.h"
#include "veldor/veldor_api.h"

namespace {

using veldor::api::copyOut;
using veldor::api::guarded;
using veldor::api::HandleLock;
using veldor::api::refusal;
namespace problem_json = veldor::problem_json;

// Fallback status handed to guarded by every entry point here that returns a status.
constexpr std::int32_t kInternalFailure = VELDOR_STATUS_INTERNAL_FAILURE;

// ASCII-only upper-casing: "layer 2" becomes "LAYER 2", and every byte outside 'a' to 'z' passes
// through unchanged.
std::string upper(std::string text) {
  for (char& c : text)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return text;
}

// The record a pointer lies in, as describeIssue names it: "LAYER 2" for "/layers/1/...".
void nameRecord(const std::string& pointer, veldor_error_info& info) {
  // Tries each list key as a prefix such as "/points/", then reads the decimal index that follows
  // it; reading stops at the first non-digit.
  for (const auto kind :
       {veldor::ItemKind::kLayer, veldor::ItemKind::kCurve, veldor::ItemKind::kPoint,
        veldor::ItemKind::kArea, veldor::ItemKind::kPile, veldor::ItemKind::kLoad}) {
    const std::string list = std::string("/").append(veldor::listKey(kind)).append("/");
    if (!pointer.starts_with(list)) continue;
    std::size_t at = list.size();
    std::int64_t position = 0;
    for (; at < pointer.size() && pointer[at] >= '0' && pointer[at] <= '9' && position < 1 << 30;
         ++at)
      position = position * 10 + (pointer[at] - '0');
    // A prefix followed by no digit, as in "/layers/" or "/layers/x", names no record and leaves
    // info as it was.
    if (at == list.size()) return;
    // Pointer indices count from 0 and records from 1, so "/points/0/x" gives record number 1.
    info.record_number = static_cast<std::int32_t>(position + 1);
    veldor::api::copyText(info.record_name, upper(std::string(veldor::itemName(kind))) + " " +
                                                std::to_string(position + 1));
  }
}

// The whole pointer goes into field_name, and the record is named from it when it points into one
// of the six lists.
veldor_error_info errorInfoOf(const problem_json::DocumentError& error) {
  veldor_error_info info{};
  info.status = error.status;
  info.line = error.line;
  nameRecord(error.pointer, info);
  veldor::api::copyText(info.field_name, error.pointer);
  veldor::api::copyText(info.found, error.found);
  veldor::api::copyText(info.message, "JSON PROBLEM ERROR: " + error.text());
  return info;
}

// Reads a document into the handle; the handle's lock is held.
std::int32_t readDocument(veldor_run& run, const std::string& document) {
  // The reader gives either the whole problem or the first error it met.
  std::variant<veldor::Problem, problem_json::DocumentError> read =
      problem_json::readProblemJson(document);
  if (auto* error = std::get_if<problem_json::DocumentError>(&read)) {
    // failRead records the error on the handle, and run.status is what the call returns.
    run.failRead(errorInfoOf(*error));
    // The report and the message file tell of the stop as they tell of a data error.
    struct Discarded final : veldor::TextOutput {
      void writeLine(std::string_view) override {}
    } console;
    const veldor::RunOutputs outputs{run.report, run.plot, run.message, console};
    veldor::RunStop stop;
    stop.status = error->status;
    stop.kind = veldor::StopKind::kDataError;
    stop.line = error->line;
    stop.record = "JSON PROBLEM";
    if (error->line > 0) stop.record.append(", COLUMN ").append(std::to_string(error->column));
    if (!error->pointer.empty()) stop.record.append(", ").append(error->pointer);
    stop.found = error->found;
    stop.what = error->message;
    veldor::writeStop(stop, *run.data, outputs);
    return run.status;
  }
  // The input path is kept across adopt: the file's path for a file read, empty for a text read.
  const std::filesystem::path file = run.inputFile;
  run.adopt(std::move(std::get<veldor::Problem>(read)));
  run.inputFile = file;  // the document read, which no writer replaces
  return 0;
}

// What a problem writer makes of the handle's problem: the text, or why it has none.
struct ProblemText {
  // Empty whenever refusal holds a failure.
  std::string text;
  // Tests false when the text was made, and that test is how callers tell success.
  veldor::files::FileError refusal;
};

// The text of the handle's problem in one format; the handle's lock is held.
template <typename Write>
ProblemText problemText(const veldor_run& run, const std::string& role, const char* path,
                        Write write) {
  // A handle whose problem is not complete refuses the write with an out-of-sequence status before
  // any writer runs.
  if (!run.problemComplete)
    return {{},
            {VELDOR_STATUS_OUT_OF_SEQUENCE, role, path,
             "CANNOT BE WRITTEN: THE HANDLE HOLDS NO WHOLE PROBLEM"}};
  // A writer gives either the whole text or the one issue that stops the problem from being
  // written in its format.
  std::variant<std::string, veldor::Issue> written = write(run.problem);
  if (auto* issue = std::get_if<veldor::Issue>(&written)) {
    // The found value is added after a space only when there is one, so an empty value leaves no
    // trailing blank.
    const std::string found = issue->value.empty() ? "" : " " + issue->value;
    return {{},
            {issue->status, role, path,
             "CANNOT HOLD THE PROBLEM: " + upper(issue->item() + ", " + issue->field) + found +
                 " (" + problem_json::pointerOf(*issue) + ") " + upper(issue->message)}};
  }
  return {std::move(std::get<std::string>(written)), {}};
}

// Checks the path before taking the lock. It records the outcome in writeError, including a
// refusal made before any file is touched. The read document's path is passed as a file that the
// write must not replace.
template <typename Write>
std::int32_t writeProblem(const veldor_run* run, const char* path, const char* role, Write write) {
  if (path == nullptr) return VELDOR_STATUS_INVALID_ARGUMENT;
  return guarded(kInternalFailure, [&] {
    const HandleLock lock(run);
    if (!lock.held()) return refusal(run);
    ProblemText made = problemText(*run, role, path, write);
    if (made.refusal) {
      run->writeError = made.refusal;
      return made.refusal.status;
    }
    run->writeError = veldor::api::writeFilesSafely(
        {{role, path, std::move(made.text), veldor::files::LineEnds::kNewline}}, {run->inputFile});
    return run->writeError.status;
  });
}

// Uses an empty path in any refusal. writeError is overwritten on each locked call, so a success
// clears an earlier refusal; on a refusal the text copied out is empty.
template <typename Write>
size_t problemTextOf(const veldor_run* run, const char* role, char* buffer, size_t capacity,
                     Write write) {
  return guarded<size_t>(0, [&]() -> size_t {
    const HandleLock lock(run);
    if (!lock.held()) return copyOut("", buffer, capacity);
    ProblemText made = problemText(*run, role, "", write);
    run->writeError = made.refusal;
    return copyOut(made.text, buffer, capacity);
  });
}

// Adapts the JSON writer to the Write parameter of problemText.
constexpr auto kJsonWriter = [](const veldor::Problem& problem) {
  return problem_json::writeProblemJson(problem);
};
constexpr auto kTextWriter = [](const veldor::Problem& problem) {
  return veldor::writeClassicText(problem);
};

}  // namespace

extern "C" {

// inputFile is set before the open, so it stays set even when the open fails.
int32_t veldor_read_problem_json_file(veldor_run* run, const char* path) {
  if (path == nullptr) return VELDOR_STATUS_INVALID_ARGUMENT;
  return guarded(kInternalFailure, [&] {
    const HandleLock lock(run);
    if (!lock.held()) return refusal(run);
    run->inputFile = veldor::api::pathFromUtf8(path);
    std::ifstream input;
    if (const veldor::files::FileError refused = veldor::api::openInputFile(path, input)) {
      run->failRead(veldor::api::errorInfoOf(refused));
      return run->status;
    }
    // The file is read in one piece; bad() afterwards reports a read that broke off before the
    // end.
    const std::string document{std::istreambuf_iterator<char>(input),
                               std::istreambuf_iterator<char>()};
    if (input.bad()) {
      run->failRead(veldor::api::errorInfoOf(veldor::files::cannotBeOpened(
          "INPUT DATA FILE", path, "IT COULD NOT BE READ TO ITS END")));
      return run->status;
    }
    return readDocument(*run, document);
  });
}

int32_t veldor_read_problem_json_text(veldor_run* run, const char* text, size_t length) {
  // A null text is accepted only with length 0, and it reads as an empty document. The length
  // bounds the copy, so the text needs no terminating NUL.
  if (text == nullptr && length > 0) return VELDOR_STATUS_INVALID_ARGUMENT;
  return guarded(kInternalFailure, [&] {
    const HandleLock lock(run);
    if (!lock.held()) return refusal(run);
    // Cleared so that a problem read from text names no file behind it.
    run->inputFile.clear();
    return readDocument(*run, std::string(text == nullptr ? "" : text, length));
  });
}

int32_t veldor_write_problem_json(const veldor_run* run, const char* path) {
  return writeProblem(run, path, "JSON PROBLEM FILE", kJsonWriter);
}

size_t veldor_problem_json_text(const veldor_run* run, char* buffer, size_t capacity) {
  return problemTextOf(run, "JSON PROBLEM FILE", buffer, capacity, kJsonWriter);
}

int32_t veldor_write_problem_text(const veldor_run* run, const char* path) {
  return writeProblem(run, path, "INPUT DATA FILE", kTextWriter);
}

size_t veldor_problem_text(const veldor_run* run, char* buffer, size_t capacity) {
  return problemTextOf(run, "INPUT DATA FILE", buffer, capacity, kTextWriter);
}

// index is 1-based over the validation records. An out-of-range index, or a record whose status is
// 0, yields an empty pointer.
size_t veldor_issue_pointer(const veldor_run* run, int32_t index, char* buffer, size_t capacity) {
  return guarded<size_t>(0, [&]() -> size_t {
    const HandleLock lock(run);
    if (!lock.held() || index < 1 || static_cast<std::size_t>(index) > run->validation.size())
      return copyOut("", buffer, capacity);
    const veldor_issue& record = run->validation[static_cast<std::size_t>(index - 1)];
    if (record.status == 0) return copyOut("", buffer, capacity);
    // Only the kind, index and field are filled in, because they are what pointerOf needs.
    veldor::Issue issue;
    issue.kind = static_cast<veldor::ItemKind>(record.kind);
    issue.index = record.index;
    issue.field = record.field;
    return copyOut(problem_json::pointerOf(issue), buffer, capacity);
  });
}

}  // extern "C"
