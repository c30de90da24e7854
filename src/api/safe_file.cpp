#include "api/safe_file.h"

#include <deque>

#include "api/stop_details.h"
#include "files/file_reasons.h"

namespace veldor::api {

std::filesystem::path pathFromUtf8(std::string_view path) {
  return std::filesystem::path(
      std::u8string(reinterpret_cast<const char8_t*>(path.data()), path.size()));
}

files::FileError openInputFile(const char* path, std::ifstream& input) {
  const std::filesystem::path file = pathFromUtf8(path);
  const std::string reason = files::nameReason(file, true);
  if (!reason.empty()) return files::cannotBeOpened("INPUT DATA FILE", path, reason);
  input.open(file, std::ios::in | std::ios::binary);
  if (input.is_open()) return {};
  return files::cannotBeOpened("INPUT DATA FILE", path,
                               "PERMISSION DENIED OR THE SYSTEM REFUSED TO OPEN IT");
}

files::FileError writeFilesSafely(const std::vector<RequestedFile>& requested,
                                  const std::vector<std::filesystem::path>& inputs) {
  std::deque<files::AtomicFile> outputs;
  for (const RequestedFile& file : requested) {
    files::AtomicFile& output = outputs.emplace_back(file.role, file.name, pathFromUtf8(file.name));
    for (const std::filesystem::path& input : inputs)
      output.refuseIfItReplaces(input, "INPUT DATA FILE");
    if (!output.write(file.text, file.lineEnds)) return output.error();
  }
  for (files::AtomicFile& output : outputs)
    if (!output.commit()) return output.error();
  return {};
}

veldor_error_info errorInfoOf(const files::FileError& error) {
  veldor_error_info info{};
  info.status = error.status;
  if (!error) return info;
  copyText(info.record_name, error.role);
  copyText(info.found, error.name);
  copyText(info.message, "FILE ERROR: " + error.message());
  return info;
}

}  // namespace veldor::api
