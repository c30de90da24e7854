#include "distortion/grid_distortion.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <tuple>
#include <vector>

#include "expect_value.h"

namespace veldor::distortion {
namespace {

const double kNaN = std::numeric_limits<double>::quiet_NaN();

std::optional<GridDistortionAccumulator> started(const GridShape& shape, std::size_t worstCount,
                                                 std::optional<double> limit = std::nullopt) {
  auto result = GridDistortionAccumulator::start(shape, worstCount, limit);
  if (auto* accumulator = std::get_if<GridDistortionAccumulator>(&result)) return *accumulator;
  ADD_FAILURE() << std::get<Issue>(result).field;
  return std::nullopt;
}

GridDistortion distortionOfGrid(const GridShape& shape, std::size_t worstCount,
                                const std::vector<double>& settlements, std::size_t blockRows,
                                std::optional<double> limit = std::nullopt) {
  auto accumulator = started(shape, worstCount, limit);
  if (!accumulator) return {};
  for (std::size_t row = 0; row < shape.ny; row += blockRows) {
    const std::size_t rows = std::min(blockRows, shape.ny - row);
    const std::span<const double> block(settlements.data() + row * shape.nx, rows * shape.nx);
    if (auto issue = accumulator->addRows(block)) ADD_FAILURE() << issue->field;
  }
  return expectValue(accumulator->finish());
}

void expectSamePair(const GridPair& a, const GridPair& b) {
  EXPECT_EQ(a.first, b.first);
  EXPECT_EQ(a.second, b.second);
  EXPECT_EQ(a.direction, b.direction);
  EXPECT_EQ(a.differential, b.differential);
  EXPECT_EQ(a.angularDistortion, b.angularDistortion);
}

// Three columns 4 apart, two rows 3 apart (diagonals 5):
//   row 1:  13  NaN  19        points 3 4 5
//   row 0:  10   12  11        points 0 1 2
// By hand, the pairs that touch no NaN: along x 0-1 (2/4) and 1-2 (1/4); along y 0-3 (3/3)
// and 2-5 (8/3); diagonal 1-5 (7/5); antidiagonal 1-3 (1/5). Six pairs; the worst three are
// 2-5, 1-5 and 0-3.
TEST(GridDistortion, HandWorkedGridSkipsNaN) {
  const GridShape shape{3, 2, 4.0, 3.0};
  const std::vector<double> settlements{10, 12, 11, 13, kNaN, 19};
  const GridDistortion grid = distortionOfGrid(shape, 3, settlements, 2);
  EXPECT_EQ(grid.pairsCompared, 6u);
  ASSERT_TRUE(grid.largestAlongX && grid.largestAlongY && grid.largestDiagonal);
  expectSamePair(*grid.largestAlongX, {0, 1, GridDirection::kAlongX, 2.0, 0.5});
  expectSamePair(*grid.largestAlongY, {2, 5, GridDirection::kAlongY, 8.0, 8.0 / 3.0});
  expectSamePair(*grid.largestDiagonal, {1, 5, GridDirection::kDiagonal, 7.0, 7.0 / 5.0});
  ASSERT_EQ(grid.worst.size(), 3u);
  expectSamePair(grid.worst[0], *grid.largestAlongY);
  expectSamePair(grid.worst[1], *grid.largestDiagonal);
  expectSamePair(grid.worst[2], {0, 3, GridDirection::kAlongY, 3.0, 1.0});

  // All points but one missing: no pair, nothing largest.
  const GridDistortion empty = distortionOfGrid(shape, 3, {kNaN, kNaN, 1, kNaN, kNaN, kNaN}, 1);
  EXPECT_EQ(empty.pairsCompared, 0u);
  EXPECT_FALSE(empty.largestAlongX || empty.largestAlongY || empty.largestDiagonal);
  EXPECT_TRUE(empty.worst.empty());
}

// A plane rising 1 per column, 1 apart both ways: every pair along x has beta 1, so the worst
// four are the first four along x by number, 0-1, 1-2, 3-4, 4-5. Along y nothing changes: the
// first pair, 0-3, with beta 0. Both diagonals have beta 1/sqrt(2) (0-4 rises 1, 1-3 falls 1):
// the one of the smaller first point, 0-4, is the largest.
TEST(GridDistortion, EqualDistortionsGoBySmallerNumbers) {
  const GridShape shape{3, 3, 1.0, 1.0};
  const std::vector<double> settlements{0, 1, 2, 0, 1, 2, 0, 1, 2};
  const GridDistortion grid = distortionOfGrid(shape, 4, settlements, 1);
  ASSERT_EQ(grid.worst.size(), 4u);
  const std::size_t expected[][2] = {{0, 1}, {1, 2}, {3, 4}, {4, 5}};
  for (std::size_t k = 0; k < 4; ++k) {
    EXPECT_EQ(grid.worst[k].first, expected[k][0]);
    EXPECT_EQ(grid.worst[k].second, expected[k][1]);
  }
  EXPECT_EQ(grid.largestAlongY->angularDistortion, 0.0);
  EXPECT_EQ(grid.largestAlongY->first, 0u);
  expectSamePair(*grid.largestDiagonal,
                 {0, 4, GridDirection::kDiagonal, 1.0, 1.0 / std::sqrt(2.0)});
}

// A 23 x 17 grid of small whole settlements (many equal distortions) with some points
// missing, fed whole and in blocks of 1, 2, 5 and 16 rows: the same bits each time, and the
// worst places those of a plain list of every pair, sorted.
TEST(GridDistortion, BlocksOfRowsGiveTheWholeGridsAnswer) {
  const GridShape shape{23, 17, 2.0, 3.0};
  std::vector<double> settlements(shape.nx * shape.ny);
  std::uint32_t state = 12345;
  for (double& s : settlements) {
    state = state * 1664525u + 1013904223u;
    s = (state >> 28) == 0 ? kNaN : static_cast<double>((state >> 24) % 9);
  }
  const std::size_t worstCount = 300;  // of over 1000 pairs: every direction among them
  const double limit = 1.0;
  const GridDistortion whole = distortionOfGrid(shape, worstCount, settlements, shape.ny, limit);

  // Every pair, listed plainly.
  const double diagonal = std::sqrt(2.0 * 2.0 + 3.0 * 3.0);
  // Every pair, listed plainly, and the pairs and those above the limit counted by direction.
  std::vector<std::tuple<double, std::size_t, std::size_t>> pairs;
  GridPairCount counts[3];
  auto add = [&](std::size_t a, std::size_t b, double distance, GridPairCount& count) {
    if (std::isnan(settlements[a]) || std::isnan(settlements[b])) return;
    const double beta = std::fabs(settlements[b] - settlements[a]) / distance;
    pairs.emplace_back(-beta, a, b);
    ++count.compared;
    if (beta > limit) ++count.overLimit;
  };
  for (std::size_t j = 0; j < shape.ny; ++j) {
    for (std::size_t i = 0; i < shape.nx; ++i) {
      const std::size_t p = j * shape.nx + i;
      if (i + 1 < shape.nx) add(p, p + 1, shape.dx, counts[0]);
      if (j + 1 < shape.ny) add(p, p + shape.nx, shape.dy, counts[1]);
      if (i + 1 < shape.nx && j + 1 < shape.ny) {
        add(p, p + shape.nx + 1, diagonal, counts[2]);
        add(p + 1, p + shape.nx, diagonal, counts[2]);
      }
    }
  }
  std::sort(pairs.begin(), pairs.end());
  EXPECT_EQ(whole.pairsCompared, pairs.size());
  const GridPairCount* found[] = {&whole.alongX, &whole.alongY, &whole.diagonal};
  for (std::size_t d = 0; d < 3; ++d) {
    EXPECT_EQ(found[d]->compared, counts[d].compared) << d;
    EXPECT_EQ(found[d]->overLimit, counts[d].overLimit) << d;
    EXPECT_GT(counts[d].overLimit, 0u) << d;  // the limit leaves pairs on both sides
    EXPECT_LT(counts[d].overLimit, counts[d].compared) << d;
  }
  ASSERT_EQ(whole.worst.size(), worstCount);
  for (std::size_t k = 0; k < worstCount; ++k) {
    EXPECT_EQ(-whole.worst[k].angularDistortion, std::get<0>(pairs[k])) << k;
    EXPECT_EQ(whole.worst[k].first, std::get<1>(pairs[k])) << k;
    EXPECT_EQ(whole.worst[k].second, std::get<2>(pairs[k])) << k;
    const GridPair& pair = whole.worst[k];
    EXPECT_EQ(pair.differential, settlements[pair.second] - settlements[pair.first]) << k;
    const std::size_t step = pair.second - pair.first;
    const GridDirection direction = step == 1              ? GridDirection::kAlongX
                                    : step == shape.nx     ? GridDirection::kAlongY
                                    : step == shape.nx + 1 ? GridDirection::kDiagonal
                                                           : GridDirection::kAntidiagonal;
    EXPECT_EQ(pair.direction, direction) << k;
  }

  for (std::size_t block : {1u, 2u, 5u, 16u}) {
    const GridDistortion blocks = distortionOfGrid(shape, worstCount, settlements, block, limit);
    EXPECT_EQ(blocks.pairsCompared, whole.pairsCompared);
    EXPECT_EQ(blocks.alongX.overLimit, whole.alongX.overLimit);
    EXPECT_EQ(blocks.alongY.overLimit, whole.alongY.overLimit);
    EXPECT_EQ(blocks.diagonal.overLimit, whole.diagonal.overLimit);
    expectSamePair(*blocks.largestAlongX, *whole.largestAlongX);
    expectSamePair(*blocks.largestAlongY, *whole.largestAlongY);
    expectSamePair(*blocks.largestDiagonal, *whole.largestDiagonal);
    ASSERT_EQ(blocks.worst.size(), worstCount);
    for (std::size_t k = 0; k < worstCount; ++k) expectSamePair(blocks.worst[k], whole.worst[k]);
  }
}

// A plane tilted 3 mm per column and 1 mm per row, 4 columns by 3 rows 1 m (1000 mm) apart,
// s(i, j) = 3 i + j. By hand: along x every pair has beta 3/1000 = 0.003, along y 1/1000 =
// 0.001; the diagonal (i + 1, j + 1) rises 4 over 1000 sqrt(2), beta 0.00283, the
// antidiagonal from (i + 1, j) to (i, j + 1) falls 2, beta 0.00141. Pairs: along x 3 x 3 = 9,
// along y 4 x 2 = 8, on the diagonals 2 x 3 x 2 = 12. Only two worst places are kept: the
// counts cover every pair all the same.
TEST(GridDistortion, EveryPairIsJudgedAgainstTheLimit) {
  const GridShape shape{4, 3, 1000.0, 1000.0};
  std::vector<double> settlements;
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 4; ++i) settlements.push_back(3.0 * i + j);
  struct Case {
    std::optional<double> limit;
    std::size_t overX, overY, overDiagonal;
  };
  const Case cases[] = {
      {0.002, 9, 0, 6},    // between y and x: every x pair and the rising diagonals
      {0.0005, 9, 8, 12},  // below all
      {0.003, 0, 0, 0},    // equal to x's beta: a pair at the limit does not exceed it
      {std::nullopt, 0, 0, 0},
  };
  for (const Case& c : cases) {
    const GridDistortion grid = distortionOfGrid(shape, 2, settlements, 1, c.limit);
    EXPECT_EQ(grid.limit, c.limit);
    EXPECT_EQ(grid.alongX.compared, 9u);
    EXPECT_EQ(grid.alongY.compared, 8u);
    EXPECT_EQ(grid.diagonal.compared, 12u);
    EXPECT_EQ(grid.alongX.overLimit, c.overX);
    EXPECT_EQ(grid.alongY.overLimit, c.overY);
    EXPECT_EQ(grid.diagonal.overLimit, c.overDiagonal);
    EXPECT_EQ(grid.worst.size(), 2u);
  }
  // The shares: 6 of 12 diagonal pairs, none of none.
  EXPECT_EQ((GridPairCount{12, 6}).fractionOver(), 0.5);
  EXPECT_EQ((GridPairCount{0, 0}).fractionOver(), 0.0);
}

TEST(GridDistortion, BadShapesAndRowsAreNamed) {
  const double infinity = std::numeric_limits<double>::infinity();
  struct Case {
    GridShape shape;
    const char* field;
  };
  const Case shapes[] = {
      {{0, 4, 1.0, 1.0}, "nx"},
      {{4, 0, 1.0, 1.0}, "ny"},
      {{4, 4, -1.0, 1.0}, "dx"},
      {{4, 4, 1.0, 0.0}, "dy"},
      {{4, 4, 1.0, kNaN}, "dy"},
      {{4, 4, infinity, 1.0}, "dx"},
      {{std::numeric_limits<std::size_t>::max(), 2, 1.0, 1.0}, "ny"},
  };
  for (const Case& c : shapes) {
    EXPECT_EQ(issueField(GridDistortionAccumulator::start(c.shape, 5)), c.field);
  }
  for (const double limit : {0.0, -0.002, kNaN, infinity}) {
    EXPECT_EQ(issueField(GridDistortionAccumulator::start({4, 4, 1.0, 1.0}, 5, limit)), "limit");
  }

  auto grid = started({3, 2, 1.0, 1.0}, 5);
  ASSERT_TRUE(grid);
  GridDistortionAccumulator& accumulator = *grid;
  const std::vector<double> partRow{1, 2}, badRow{1, 2, 3, 4, 5, infinity};
  EXPECT_EQ(accumulator.addRows(partRow)->field, "settlements");
  EXPECT_EQ(accumulator.addRows(badRow)->field, "settlements/2/3");
  const std::vector<double> row{1, 2, 3};
  EXPECT_FALSE(accumulator.addRows(row));
  EXPECT_EQ(issueField(accumulator.finish()), "ny");  // a row short
  EXPECT_FALSE(accumulator.addRows(row));
  EXPECT_EQ(accumulator.addRows(row)->field, "ny");  // a row too many
  EXPECT_EQ(expectValue(accumulator.finish()).pairsCompared, 4u + 3u + 4u);
}

}  // namespace
}  // namespace veldor::distortion
