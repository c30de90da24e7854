#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "files/atomic_file.h"
#include "files/file_error.h"
#include "veldor/veldor_api.h"

// The library's files: the input a handle reads and the outputs its writers replace.
namespace veldor::api {

// A path given as UTF-8.
std::filesystem::path pathFromUtf8(std::string_view path);

// Opens the input data file named path (UTF-8) into input, or says why it cannot be read:
// it must be an existing regular file, since a device or a pipe could feed the read without
// end, and one the system lets the library open.
files::FileError openInputFile(const char* path, std::ifstream& input);

// One file that a writer of the library is asked for.
struct RequestedFile {
  std::string role;  // "JSON FILE", ...
  std::string name;  // as the host gave it, UTF-8
  std::string text;
  files::LineEnds lineEnds;
};

// Writes every file whole and puts them in place together (see files::AtomicFile), never
// over one of inputs, the files the handle reads or names as its input. Returns the error
// of the first that cannot be written, status 0 when all were.
files::FileError writeFilesSafely(const std::vector<RequestedFile>& requested,
                                  const std::vector<std::filesystem::path>& inputs);

// A file error as the library's error record: the role as the record, the name as the value
// found, and the message line "FILE ERROR: THE ... ".
veldor_error_info errorInfoOf(const files::FileError& error);

}  // namespace veldor::api
