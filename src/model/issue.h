#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "model/problem_fields.h"
#include "model/run_stop.h"

namespace veldor {

// Something wrong with a value of a problem, made where it is found and rendered by each
// face (the library's error and findings, the JSON reader's pointer, the runner's lines).
struct Issue {
  std::int32_t status = 0;  // the status of the stop it causes (veldor.h, veldor_api.h)
  ItemKind kind = ItemKind::kProblem;
  std::int32_t index = 0;  // 1-based position among the records of its kind; 0 for the problem
  std::string field;       // the value's key, e.g. "curve" or "pairs/3/pressure"
  std::string value;       // the value found, as text
  std::string message;     // what is wrong with it

  // "layer 2", "curve 1", or "problem", "time" and "map", the single records.
  std::string item() const {
    return kind == ItemKind::kProblem || kind == ItemKind::kTime || kind == ItemKind::kMap
               ? std::string(itemName(kind))
               : std::string(itemName(kind)) + " " + std::to_string(index);
  }
};

// The first value a writer cannot put into its format (status 20), naming the record by its
// 0-based position among those of its kind; later refusals are dropped.
class FirstRefusal {
 public:
  void refuse(ItemKind kind, std::size_t position, std::string field, std::string value,
              std::string message);
  std::optional<Issue> issue;
};

// The stop an issue causes: its item as the record ("LAYER" 2), its key as the field name,
// its value as found and its message as what is wrong; the area checks show as their lists.
RunStop stopOf(const Issue& issue);

}  // namespace veldor
