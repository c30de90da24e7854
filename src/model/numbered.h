#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <new>
#include <vector>

namespace veldor {

// A list numbered from 1, as the report numbers it. Entry 0 stands for the ground surface in
// the lists that have one and is unused in the others. The list holds what the problem has,
// however many: a reader makes room as it learns the counts.
template <typename T>
class Numbered {
 public:
  Numbered() = default;
  // The entries from entry 0 on.
  Numbered(std::initializer_list<T> entries) : items_(entries) {
    if (items_.empty()) items_.resize(1);
  }

  // Makes room for the entries up to `last`, keeping those already there; new entries are
  // zero. A last entry below 1 leaves the list as it is.
  void reserveThrough(std::int32_t last) {
    if (last >= 0 && static_cast<std::size_t>(last) >= items_.size())
      items_.resize(static_cast<std::size_t>(last) + 1);
  }
  // The highest entry there is room for.
  std::int32_t last() const { return static_cast<std::int32_t>(items_.size()) - 1; }

  // Entry 1 onwards as a plain array (also when the list is empty).
  T* fromFirst() { return items_.data() + 1; }
  const T* fromFirst() const { return items_.data() + 1; }

  T& operator[](std::int32_t i) { return items_[static_cast<std::size_t>(i)]; }
  const T& operator[](std::int32_t i) const { return items_[static_cast<std::size_t>(i)]; }

 private:
  std::vector<T> items_ = std::vector<T>(1);
};

// A table of rows numbered from 1 by columns numbered from 1 (row and column 0 unused),
// held in one block. Each row is contiguous, so a row can be handed to a loop as a pointer.
template <typename T>
class NumberedRows {
 public:
  // Room for rows 1..lastRow and columns 1..lastColumn, every value zero.
  void resize(std::int32_t lastRow, std::int32_t lastColumn) {
    rows_ = lastRow > 0 ? static_cast<std::size_t>(lastRow) + 1 : 1;
    width_ = lastColumn > 0 ? static_cast<std::size_t>(lastColumn) + 1 : 1;
    if (rows_ > std::numeric_limits<std::size_t>::max() / sizeof(T) / width_)
      throw std::bad_alloc();
    values_.assign(rows_ * width_, T{});
  }
  std::int32_t lastRow() const { return static_cast<std::int32_t>(rows_) - 1; }
  std::int32_t lastColumn() const { return static_cast<std::int32_t>(width_) - 1; }

  T* operator[](std::int32_t row) {
    return values_.data() + static_cast<std::size_t>(row) * width_;
  }
  const T* operator[](std::int32_t row) const {
    return values_.data() + static_cast<std::size_t>(row) * width_;
  }

 private:
  std::size_t rows_ = 1;
  std::size_t width_ = 1;
  std::vector<T> values_ = std::vector<T>(1);
};

}  // namespace veldor
