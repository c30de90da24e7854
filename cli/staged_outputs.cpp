#include "staged_outputs.h"

#include "interrupt_cleanup.h"

namespace fs = std::filesystem;

StagedOutputs::Staged::Staged(const std::string& role, const fs::path& name)
    : file(role, name.string(), name) {
  if (!file.error()) registered = interrupt_cleanup::add(file.temporary());
}

StagedOutputs::Staged::~Staged() {
  file.discard();
  if (registered) interrupt_cleanup::remove(file.temporary());
}

bool StagedOutputs::stage(const std::string& role, const fs::path& name, const std::string& text,
                          veldor::files::LineEnds lineEnds) {
  Staged& staged = staged_.emplace_back(role, name);
  if (!staged.file.error() && !staged.registered) {
    error_ = veldor::files::cannotBeOpened(role, name.string(), "TOO MANY FILES ARE IN PROGRESS");
    return false;
  }
  if (!staged.file.write(text, lineEnds)) {
    error_ = staged.file.error();
    return false;
  }
  return true;
}

bool StagedOutputs::commit() {
  for (Staged& staged : staged_) {
    if (!staged.file.commit()) {
      error_ = staged.file.error();
      return false;
    }
  }
  return true;
}
