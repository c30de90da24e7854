#include "distortion/grid_distortion.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "distortion/settled_point.h"
#include "model/value_text.h"

namespace veldor::distortion {

bool worseThan(const GridPair& a, const GridPair& b) {
  if (a.angularDistortion != b.angularDistortion) {
    return a.angularDistortion > b.angularDistortion;
  }
  if (a.first != b.first) return a.first < b.first;
  return a.second < b.second;
}

namespace {

std::optional<Issue> checkSpacing(const char* field, double spacing) {
  if (std::isfinite(spacing) && spacing > 0.0) return std::nullopt;
  return distortionIssue(field, valueText(spacing), "a grid's spacing is a finite number above 0");
}

std::string settlementField(std::size_t row, std::size_t column) {
  std::string field = "settlements/";
  return field.append(std::to_string(row + 1)).append("/").append(std::to_string(column + 1));
}

}  // namespace

GridDistortionAccumulator::GridDistortionAccumulator(const GridShape& shape, std::size_t worstCount,
                                                     std::optional<double> limit)
    : shape_(shape),
      diagonal_(std::sqrt(shape.dx * shape.dx + shape.dy * shape.dy)),
      worstCount_(worstCount) {
  result_.limit = limit;
}

std::variant<GridDistortionAccumulator, Issue> GridDistortionAccumulator::start(
    const GridShape& shape, std::size_t worstCount, std::optional<double> limit) {
  if (shape.nx == 0) return distortionIssue("nx", "0", "a grid has at least one column");
  if (shape.ny == 0) return distortionIssue("ny", "0", "a grid has at least one row");
  if (shape.ny > std::numeric_limits<std::size_t>::max() / shape.nx) {
    return distortionIssue("ny", std::to_string(shape.ny),
                           "a grid's points are more than a size can count");
  }
  if (auto issue = checkSpacing("dx", shape.dx)) return *issue;
  if (auto issue = checkSpacing("dy", shape.dy)) return *issue;
  if (limit && !(std::isfinite(*limit) && *limit > 0.0)) {
    return distortionIssue("limit", valueText(*limit), "a limit is a finite number above 0");
  }
  GridDistortionAccumulator accumulator(shape, worstCount, limit);
  if (!std::isfinite(accumulator.diagonal_)) {
    return distortionIssue("dx", valueText(shape.dx),
                           "a grid's diagonal spacing is a finite number");
  }
  return accumulator;
}

std::optional<Issue> GridDistortionAccumulator::addRows(std::span<const double> settlements) {
  if (settlements.size() % shape_.nx != 0) {
    return distortionIssue("settlements", std::to_string(settlements.size()),
                           "settlements come in whole rows of nx values");
  }
  const std::size_t rows = settlements.size() / shape_.nx;
  if (rows > shape_.ny - rowsTaken_) {
    return distortionIssue("ny", std::to_string(rowsTaken_ + rows),
                           "more rows are given than the grid has");
  }
  for (std::size_t k = 0; k < settlements.size(); ++k) {
    if (std::isinf(settlements[k])) {
      return distortionIssue(settlementField(rowsTaken_ + k / shape_.nx, k % shape_.nx),
                             valueText(settlements[k]),
                             "a settlement is a finite number, or NaN where none was computed");
    }
  }
  for (std::size_t r = 0; r < rows; ++r) addRow(settlements.subspan(r * shape_.nx, shape_.nx));
  return std::nullopt;
}

std::variant<GridDistortion, Issue> GridDistortionAccumulator::finish() const {
  if (rowsTaken_ != shape_.ny) {
    return distortionIssue("ny", std::to_string(rowsTaken_),
                           "fewer rows are given than the grid has");
  }
  GridDistortion result = result_;
  std::sort(result.worst.begin(), result.worst.end(), worseThan);
  return result;
}

void GridDistortionAccumulator::addRow(std::span<const double> row) {
  const std::size_t nx = shape_.nx;
  const std::size_t start = rowsTaken_ * nx;
  for (std::size_t i = 0; i + 1 < nx; ++i) {
    consider(start + i, start + i + 1, GridDirection::kAlongX, row[i], row[i + 1], shape_.dx,
             result_.largestAlongX, result_.alongX);
  }
  if (rowsTaken_ > 0) {
    const std::size_t below = start - nx;
    for (std::size_t i = 0; i < nx; ++i) {
      consider(below + i, start + i, GridDirection::kAlongY, previousRow_[i], row[i], shape_.dy,
               result_.largestAlongY, result_.alongY);
      if (i + 1 == nx) continue;
      consider(below + i, start + i + 1, GridDirection::kDiagonal, previousRow_[i], row[i + 1],
               diagonal_, result_.largestDiagonal, result_.diagonal);
      consider(below + i + 1, start + i, GridDirection::kAntidiagonal, previousRow_[i + 1], row[i],
               diagonal_, result_.largestDiagonal, result_.diagonal);
    }
  }
  previousRow_.assign(row.begin(), row.end());
  ++rowsTaken_;
}

void GridDistortionAccumulator::consider(std::size_t first, std::size_t second,
                                         GridDirection direction, double from, double to,
                                         double distance, std::optional<GridPair>& largest,
                                         GridPairCount& count) {
  if (std::isnan(from) || std::isnan(to)) return;
  const double differential = to - from;
  const GridPair pair{first, second, direction, differential, std::fabs(differential) / distance};
  ++result_.pairsCompared;
  ++count.compared;
  if (result_.limit && pair.angularDistortion > *result_.limit) ++count.overLimit;
  if (!largest || worseThan(pair, *largest)) largest = pair;
  if (worstCount_ == 0) return;
  std::vector<GridPair>& worst = result_.worst;
  if (worst.size() < worstCount_) {
    worst.push_back(pair);
    std::push_heap(worst.begin(), worst.end(), worseThan);
  } else if (worseThan(pair, worst.front())) {
    std::pop_heap(worst.begin(), worst.end(), worseThan);
    worst.back() = pair;
    std::push_heap(worst.begin(), worst.end(), worseThan);
  }
}

}  // namespace veldor::distortion
