#pragma once

#include <filesystem>
#include <string>
#include <vector>

// The output files of one run, each written first under a temporary name beside its final
// one and renamed into place only when all of them have been written: two runs on the same
// problem never write into one another's files, and an interrupted or failed run leaves no
// half-written file under a final name.
class StagedOutputs {
 public:
  StagedOutputs() = default;
  StagedOutputs(const StagedOutputs&) = delete;
  StagedOutputs& operator=(const StagedOutputs&) = delete;
  ~StagedOutputs();  // removes whatever was staged and not put in place

  // Writes text (lines ended by '\n') under a temporary name beside finalName; false with the
  // reason in error when it cannot be written completely. Text mode, as the engine writes.
  bool stage(const std::filesystem::path& finalName, const std::string& text, std::string& error);

  // Renames every staged file into place; false with the reason when one cannot be.
  bool commit(std::string& error);

 private:
  struct Staged {
    std::filesystem::path temporary;
    std::filesystem::path final;
  };
  void discard(Staged& staged);
  std::vector<Staged> staged_;
};
