#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <variant>
#include <vector>

#include "model/issue.h"

// The angular distortion between neighbours of a regular grid of settlements, taken one pass
// over its rows and kept in memory of the order of one row and the worst places asked for.
//
// The grid has nx columns and ny rows, dx and dy apart; point (i, j) lies at (i dx, j dy) and
// is number j nx + i in the row-major order of its settlements. A settlement may be NaN where
// none was computed: every pair touching one is left out. Each point is paired with its
// neighbours along x (i + 1, j), along y (i, j + 1) and along the two diagonals, (i + 1, j + 1)
// and (i + 1, j) with (i, j + 1), sqrt(dx^2 + dy^2) apart.
//
// Places are ordered worst first: the larger angular distortion, then, between equal ones, the
// smaller first point and the smaller second point. The order is total, so the result does not
// depend on the order in which the pairs are met: a grid fed in blocks of rows of any size
// gives the bits of the grid fed whole.
//
// Given a limit of angular distortion, every pair is also judged against it, over the whole
// grid and not only among the worst places kept: a pair exceeds the limit when its angular
// distortion is above it.
namespace veldor::distortion {

struct GridShape {
  std::size_t nx = 0;  // columns, along x
  std::size_t ny = 0;  // rows, along y
  double dx = 0.0;
  double dy = 0.0;
};

enum class GridDirection { kAlongX, kAlongY, kDiagonal, kAntidiagonal };

// Two neighbouring points, by their numbers in row-major order, first < second.
struct GridPair {
  std::size_t first = 0;
  std::size_t second = 0;
  GridDirection direction = GridDirection::kAlongX;
  double differential = 0.0;       // s_second - s_first
  double angularDistortion = 0.0;  // |differential| / their distance
};

// Whether a is worse than b: a larger angular distortion, or an equal one at smaller numbers.
bool worseThan(const GridPair& a, const GridPair& b);

// The pairs of one direction (the two diagonals together) or of all: how many were compared
// and how many of them exceed the limit (0 without one).
struct GridPairCount {
  std::size_t compared = 0;
  std::size_t overLimit = 0;

  // The share of the pairs compared above the limit; 0 without pairs.
  double fractionOver() const {
    return compared == 0 ? 0.0 : static_cast<double>(overLimit) / static_cast<double>(compared);
  }
};

struct GridDistortion {
  // The worst pair in each direction (the two diagonals together); none when every pair in it
  // touches a NaN or the grid has none.
  std::optional<GridPair> largestAlongX;
  std::optional<GridPair> largestAlongY;
  std::optional<GridPair> largestDiagonal;
  std::vector<GridPair> worst;  // at most the number asked for, worst first
  std::size_t pairsCompared = 0;
  // The limit the pairs were judged against, and the counts by direction; the counts hold
  // the pairs compared with or without a limit.
  std::optional<double> limit;
  GridPairCount alongX;
  GridPairCount alongY;
  GridPairCount diagonal;
};

class GridDistortionAccumulator {
 public:
  // Errors: nx or ny 0, a grid of more points than a size can count ("nx", "ny"); dx or dy not
  // a finite number above 0 ("dx", "dy"); a limit not a finite number above 0 ("limit").
  static std::variant<GridDistortionAccumulator, Issue> start(
      const GridShape& shape, std::size_t worstCount, std::optional<double> limit = std::nullopt);

  // One or more whole rows, next in order. Errors, before any row is taken: a length that is
  // not a whole number of rows ("settlements"), more rows than the grid has ("ny"), and a
  // settlement that is infinite ("settlements/<row>/<column>", numbered from 1).
  std::optional<Issue> addRows(std::span<const double> settlements);

  // Errors: fewer rows taken than the grid has ("ny").
  std::variant<GridDistortion, Issue> finish() const;

 private:
  GridDistortionAccumulator(const GridShape& shape, std::size_t worstCount,
                            std::optional<double> limit);
  void addRow(std::span<const double> row);
  void consider(std::size_t first, std::size_t second, GridDirection direction, double from,
                double to, double distance, std::optional<GridPair>& largest, GridPairCount& count);

  GridShape shape_;
  double diagonal_;
  std::size_t worstCount_;
  std::size_t rowsTaken_ = 0;
  std::vector<double> previousRow_;
  GridDistortion result_;  // its worst places kept as a heap, mildest on top
};

}  // namespace veldor::distortion
