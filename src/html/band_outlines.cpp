#include "html/band_outlines.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <optional>

#include "html/plan_region.h"

namespace veldor::html {

namespace {

// A vertex of the bands' pieces: a map node, or where the edge between two nodes crosses a
// level. Pieces of neighbouring triangles name a shared vertex alike, so that the edges they
// share cancel exactly.
struct Vertex {
  std::uint64_t node;      // the node, or the lower of the edge's two nodes
  std::uint64_t crossing;  // 0 for a node; else (the higher node + 1) << 16 | the level's index

  bool operator==(const Vertex&) const = default;
};

struct Edge {
  Vertex from, to;

  bool operator==(const Edge&) const = default;
};

Vertex nodeVertex(std::size_t node) { return {node, 0}; }

Vertex crossingVertex(std::size_t a, std::size_t b, std::size_t level) {
  return {std::min(a, b), ((static_cast<std::uint64_t>(std::max(a, b)) + 1) << 16) | level};
}

// The directed edges of one band's pieces in the order added, less those that two pieces share
// (added once each way). Sorting the edges by their two ends brings each to its twin.
class BandEdges {
 public:
  void add(const Vertex& from, const Vertex& to) { edges_.push_back({from, to}); }

  std::vector<Edge> remaining() const {
    auto ends = [](const Edge& e) {
      return before(e.from, e.to) ? std::pair(e.from, e.to) : std::pair(e.to, e.from);
    };
    std::vector<std::size_t> order(edges_.size());
    for (std::size_t k = 0; k < order.size(); ++k) order[k] = k;
    std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
      const auto [a0, a1] = ends(edges_[a]);
      const auto [b0, b1] = ends(edges_[b]);
      if (!(a0 == b0)) return before(a0, b0);
      if (!(a1 == b1)) return before(a1, b1);
      return a < b;
    });
    std::vector<bool> alive(edges_.size(), true);
    for (std::size_t first = 0; first < order.size();) {
      std::size_t last = first + 1;
      while (last < order.size() && ends(edges_[order[last]]) == ends(edges_[order[first]])) ++last;
      // Within one pair of ends, each edge one way cancels one the other way.
      std::vector<std::size_t> forward, backward;
      for (std::size_t k = first; k < last; ++k) {
        const Edge& e = edges_[order[k]];
        (before(e.from, e.to) ? forward : backward).push_back(order[k]);
      }
      const std::size_t cancelled = std::min(forward.size(), backward.size());
      for (std::size_t k = 0; k < cancelled; ++k) alive[forward[k]] = alive[backward[k]] = false;
      first = last;
    }
    std::vector<Edge> kept;
    for (std::size_t k = 0; k < edges_.size(); ++k) {
      if (alive[k]) kept.push_back(edges_[k]);
    }
    return kept;
  }

 private:
  static bool before(const Vertex& a, const Vertex& b) {
    return a.node != b.node ? a.node < b.node : a.crossing < b.crossing;
  }

  std::vector<Edge> edges_;
};

class Merger {
 public:
  Merger(const MapSurface& surface, const std::vector<float>& levels)
      : surface_(surface), levels_(levels.begin(), levels.end()), bands_(levels.size() - 1) {}

  // The band that holds [low, high] whole, or -1.
  int wholeBand(double low, double high) const {
    const int count = static_cast<int>(bands_.size());
    for (int b = 0; b < count; ++b) {
      if (low < levels_[b] || high > levels_[b + 1]) continue;
      if (low == high && low == levels_[b + 1] && b + 1 < count) continue;
      return b;
    }
    return -1;
  }

  void addWhole(int band, const std::array<std::size_t, 3>& t) {
    for (std::size_t k = 0; k < 3; ++k)
      bands_[band].add(nodeVertex(t[k]), nodeVertex(t[(k + 1) % 3]));
  }

  // A triangle, counter-clockwise in plan, split among the bands it meets.
  void addTriangle(const std::array<std::size_t, 3>& t) {
    const double fa = surface_.value[t[0]];
    const double fb = surface_.value[t[1]];
    const double fc = surface_.value[t[2]];
    if (!std::isfinite(fa) || !std::isfinite(fb) || !std::isfinite(fc)) return;
    const double low = std::min({fa, fb, fc});
    const double high = std::max({fa, fb, fc});
    const int whole = wholeBand(low, high);
    if (whole >= 0) {
      addWhole(whole, t);
      return;
    }
    for (std::size_t b = 0; b < bands_.size(); ++b) {
      if (levels_[b] <= high && levels_[b + 1] >= low) addPiece(b, t);
    }
  }

  BandEdges& band(int b) { return bands_[b]; }
  std::size_t bandCount() const { return bands_.size(); }

  PlanXY position(const Vertex& v) const {
    const PlanXY& a = surface_.node[v.node];
    if (v.crossing == 0) return a;
    const std::size_t high = static_cast<std::size_t>(v.crossing >> 16) - 1;
    const double level = levels_[v.crossing & 0xffff];
    const PlanXY& b = surface_.node[high];
    const double fa = surface_.value[v.node];
    const double t = (level - fa) / (surface_.value[high] - fa);
    return {a.x + t * (b.x - a.x), a.y + t * (b.y - a.y)};
  }

 private:
  // The part of the triangle in band b: walking round it, each corner within the band and
  // each crossing of the band's levels in the order met. The field is linear on the triangle,
  // so the part is convex and these are its vertices.
  void addPiece(std::size_t b, const std::array<std::size_t, 3>& t) {
    const double lower = levels_[b];
    const double upper = levels_[b + 1];
    std::array<Vertex, 9> piece{};
    std::size_t n = 0;
    for (std::size_t k = 0; k < 3; ++k) {
      const std::size_t a = t[k];
      const std::size_t c = t[(k + 1) % 3];
      const double fa = surface_.value[a];
      const double fc = surface_.value[c];
      if (fa >= lower && fa <= upper) piece[n++] = nodeVertex(a);
      const bool rising = fa < fc;
      const double first = rising ? lower : upper;
      const double second = rising ? upper : lower;
      const std::size_t firstIndex = rising ? b : b + 1;
      if ((fa < first && first < fc) || (fc < first && first < fa))
        piece[n++] = crossingVertex(a, c, firstIndex);
      if ((fa < second && second < fc) || (fc < second && second < fa))
        piece[n++] = crossingVertex(a, c, 2 * b + 1 - firstIndex);
    }
    if (n < 3) return;
    for (std::size_t k = 0; k < n; ++k) bands_[b].add(piece[k], piece[(k + 1) % n]);
  }

  const MapSurface& surface_;
  std::vector<double> levels_;
  std::vector<BandEdges> bands_;
};

// A direction's angle counter-clockwise from +X as a monotone value in [0, 4).
double pseudoAngle(double dx, double dy) {
  const double p = dy / (std::fabs(dx) + std::fabs(dy));
  if (dx < 0) return 2 - p;
  return dy < 0 ? 4 + p : p;
}

// The rings the remaining edges close, as vertices. Where several edges leave one vertex,
// the next is the first clockwise from the edge arrived by, turned back: the ring keeps to the
// one area on its left, so areas that touch at a corner get a ring each.
std::vector<std::vector<Vertex>> closedRings(const Merger& merger, const std::vector<Edge>& edges) {
  // The edges in order of the vertex they leave.
  std::vector<std::size_t> leaving(edges.size());
  for (std::size_t k = 0; k < leaving.size(); ++k) leaving[k] = k;
  auto leavesBefore = [&edges](std::size_t a, std::size_t b) {
    const Vertex& va = edges[a].from;
    const Vertex& vb = edges[b].from;
    if (va.node != vb.node) return va.node < vb.node;
    return va.crossing != vb.crossing ? va.crossing < vb.crossing : a < b;
  };
  std::sort(leaving.begin(), leaving.end(), leavesBefore);
  auto leavingFrom = [&](const Vertex& v) {
    const auto first = std::partition_point(leaving.begin(), leaving.end(), [&](std::size_t k) {
      const Vertex& f = edges[k].from;
      return f.node != v.node ? f.node < v.node : f.crossing < v.crossing;
    });
    auto last = first;
    while (last != leaving.end() && edges[*last].from == v) ++last;
    return std::pair(first, last);
  };
  std::vector<bool> used(edges.size(), false);
  std::vector<std::vector<Vertex>> rings;
  for (std::size_t start = 0; start < edges.size(); ++start) {
    if (used[start]) continue;
    used[start] = true;
    std::vector<Vertex> ring{edges[start].from};
    std::size_t arrivedBy = start;
    bool closed = true;
    while (!(edges[arrivedBy].to == ring.front())) {
      const Vertex& at = edges[arrivedBy].to;
      ring.push_back(at);
      std::optional<std::size_t> next;
      const PlanXY here = merger.position(at);
      const PlanXY back = merger.position(edges[arrivedBy].from);
      const double backAngle = pseudoAngle(back.x - here.x, back.y - here.y);
      double best = 5;
      const auto [firstLeaving, endLeaving] = leavingFrom(at);
      for (auto it = firstLeaving; it != endLeaving; ++it) {
        const std::size_t k = *it;
        if (used[k]) continue;
        const PlanXY to = merger.position(edges[k].to);
        double turn = backAngle - pseudoAngle(to.x - here.x, to.y - here.y);
        if (turn <= 0) turn += 4;
        if (turn < best) {
          best = turn;
          next = k;
        }
      }
      if (!next) {
        closed = false;
        break;
      }
      used[*next] = true;
      arrivedBy = *next;
    }
    if (closed) rings.push_back(std::move(ring));
  }
  return rings;
}

// A vertex's grid row and column: a node has both, a crossing on a row or column edge one of
// them, a crossing on a diagonal neither (-1).
struct GridLines {
  std::int64_t row = -1, column = -1;
};

GridLines linesOf(const Vertex& v, std::int64_t countX) {
  const auto low = static_cast<std::int64_t>(v.node);
  if (v.crossing == 0) return {low / countX, low % countX};
  const auto high = static_cast<std::int64_t>(v.crossing >> 16) - 1;
  if (high - low == 1) return {low / countX, -1};
  if (high - low == countX) return {-1, low % countX};
  return {};
}

// The ring without the grid nodes that lie on a straight run of one grid row or column.
std::vector<Vertex> withoutStraightRuns(const std::vector<Vertex>& ring, std::int64_t countX) {
  const std::size_t n = ring.size();
  auto straight = [&](const Vertex& before, const Vertex& v, const Vertex& after) {
    if (v.crossing != 0) return false;
    const GridLines a = linesOf(before, countX);
    const GridLines m = linesOf(v, countX);
    const GridLines b = linesOf(after, countX);
    return (a.row == m.row && b.row == m.row) || (a.column == m.column && b.column == m.column);
  };
  std::size_t corner = n;
  for (std::size_t k = 0; k < n && corner == n; ++k) {
    if (!straight(ring[(k + n - 1) % n], ring[k], ring[(k + 1) % n])) corner = k;
  }
  if (corner == n) return ring;
  std::vector<Vertex> kept{ring[corner]};
  for (std::size_t step = 1; step < n; ++step) {
    const Vertex& v = ring[(corner + step) % n];
    if (!straight(kept.back(), v, ring[(corner + step + 1) % n])) kept.push_back(v);
  }
  return kept;
}

// An outline's edges sorted into horizontal slabs, so that testing a point reads the edges of
// its slab alone: a long outline round many holes is read a little for each.
class OutlineIndex {
 public:
  OutlineIndex(const Polygon& ring, const PlanBox& box)
      : low_(box.yMin),
        slabs_(std::clamp<std::size_t>(ring.size() / 8, 1, 4096)),
        height_(box.height() / static_cast<double>(slabs_)),
        edges_(slabs_) {
    for (std::size_t k = 0, last = ring.size() - 1; k < ring.size(); last = k++) {
      const double from = std::min(ring[k].y, ring[last].y);
      const double to = std::max(ring[k].y, ring[last].y);
      for (std::size_t slab = slabOf(from); slab <= slabOf(to); ++slab)
        edges_[slab].push_back({k, last});
    }
  }

  // Whether the point lies inside, by the count of edges crossed on its way to +X.
  bool contains(const Polygon& ring, PlanXY p) const {
    bool inside = false;
    for (const std::array<std::size_t, 2>& edge : edges_[slabOf(p.y)]) {
      const PlanXY& a = ring[edge[0]];
      const PlanXY& b = ring[edge[1]];
      if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x)
        inside = !inside;
    }
    return inside;
  }

 private:
  std::size_t slabOf(double y) const {
    if (!(height_ > 0)) return 0;
    const double slab = std::floor((y - low_) / height_);
    return static_cast<std::size_t>(std::clamp(slab, 0.0, static_cast<double>(slabs_ - 1)));
  }

  double low_;
  std::size_t slabs_;
  double height_;
  std::vector<std::vector<std::array<std::size_t, 2>>> edges_;
};

// The outlines whose boxes reach into each cell of a square grid over them all.
class OutlineBuckets {
 public:
  explicit OutlineBuckets(const std::vector<PlanBox>& boxes) {
    for (const PlanBox& box : boxes) {
      all_.include(box.xMin, box.yMin);
      all_.include(box.xMax, box.yMax);
    }
    side_ = std::clamp<std::size_t>(
        static_cast<std::size_t>(std::sqrt(static_cast<double>(boxes.size()))), 1, 256);
    cells_.resize(side_ * side_);
    for (std::size_t k = 0; k < boxes.size(); ++k) {
      for (std::size_t j = row(boxes[k].yMin); j <= row(boxes[k].yMax); ++j) {
        for (std::size_t i = column(boxes[k].xMin); i <= column(boxes[k].xMax); ++i)
          cells_[j * side_ + i].push_back(k);
      }
    }
  }

  const std::vector<std::size_t>& near(PlanXY p) const {
    return cells_[row(p.y) * side_ + column(p.x)];
  }

 private:
  std::size_t step(double value, double low, double width) const {
    if (!(width > 0)) return 0;
    const double at = std::floor((value - low) / width * static_cast<double>(side_));
    return static_cast<std::size_t>(std::clamp(at, 0.0, static_cast<double>(side_ - 1)));
  }
  std::size_t row(double y) const { return step(y, all_.yMin, all_.height()); }
  std::size_t column(double x) const { return step(x, all_.xMin, all_.width()); }

  PlanBox all_;
  std::size_t side_ = 1;
  std::vector<std::vector<std::size_t>> cells_;
};

// Each hole given to the smallest outline around it.
std::vector<BandArea> areasOf(std::vector<Polygon> rings) {
  std::vector<BandArea> areas;
  std::vector<double> areaOf;
  std::vector<PlanBox> boxes;
  std::vector<Polygon> holes;
  for (Polygon& ring : rings) {
    const double twice = twiceSignedArea(ring);
    if (twice > 0) {
      PlanBox box;
      for (const PlanXY& p : ring) box.include(p.x, p.y);
      boxes.push_back(box);
      areaOf.push_back(twice);
      areas.push_back({std::move(ring), {}});
    } else if (twice < 0) {
      holes.push_back(std::move(ring));
    }
  }
  if (areas.empty()) return areas;
  const OutlineBuckets buckets(boxes);
  std::vector<std::optional<OutlineIndex>> indices(areas.size());
  for (Polygon& hole : holes) {
    const PlanXY probe{0.5 * (hole[0].x + hole[1].x), 0.5 * (hole[0].y + hole[1].y)};
    std::optional<std::size_t> around;
    for (std::size_t k : buckets.near(probe)) {
      const PlanBox& box = boxes[k];
      if (probe.x < box.xMin || probe.x > box.xMax || probe.y < box.yMin || probe.y > box.yMax)
        continue;
      if (around && areaOf[k] >= areaOf[*around]) continue;
      if (!indices[k]) indices[k].emplace(areas[k].outer, box);
      if (indices[k]->contains(areas[k].outer, probe)) around = k;
    }
    if (around) areas[*around].holes.push_back(std::move(hole));
  }
  return areas;
}

}  // namespace

double twiceSignedArea(const Polygon& ring) {
  double twice = 0.0;
  for (std::size_t k = 0; k < ring.size(); ++k) {
    const PlanXY& a = ring[k];
    const PlanXY& b = ring[(k + 1) % ring.size()];
    twice += a.x * b.y - b.x * a.y;
  }
  return twice;
}

std::vector<BandOutline> bandOutlines(const MapSurface& surface, const std::vector<float>& levels) {
  std::vector<BandOutline> outlines;
  for (std::size_t b = 0; b + 1 < levels.size(); ++b)
    outlines.push_back({levels[b], levels[b + 1], {}});
  if (outlines.empty()) return outlines;
  Merger merger(surface, levels);
  const bool grid = surface.grid();
  if (grid) {
    const std::size_t nx = static_cast<std::size_t>(surface.countX);
    const std::size_t cellsX = nx - 1;
    const std::size_t cellsY = static_cast<std::size_t>(surface.countY) - 1;
    // The cells' corners counter-clockwise in plan: (i, j), (i + 1, j), (i + 1, j + 1), (i, j + 1)
    // unless the spacings' signs turn the grid over.
    const bool turnedOver = surface.spacingX * surface.spacingY < 0;
    auto cornersOf = [&](std::size_t i, std::size_t j) {
      const std::size_t n = j * nx + i;
      std::array<std::size_t, 4> c{n, n + 1, n + nx + 1, n + nx};
      if (turnedOver) std::swap(c[1], c[3]);
      return c;
    };
    // First the cells that lie whole in one band: between two of them no edge is drawn.
    std::vector<int> whole(cellsX * cellsY, -1);
    for (std::size_t j = 0; j < cellsY; ++j) {
      for (std::size_t i = 0; i < cellsX; ++i) {
        const std::array<std::size_t, 4> c = cornersOf(i, j);
        double f[4];
        for (std::size_t k = 0; k < 4; ++k) f[k] = surface.value[c[k]];
        if (!std::isfinite(f[0] + f[1] + f[2] + f[3])) {
          whole[j * cellsX + i] = -2;
          continue;
        }
        const int first =
            merger.wholeBand(std::min({f[0], f[1], f[2]}), std::max({f[0], f[1], f[2]}));
        const int second =
            merger.wholeBand(std::min({f[0], f[2], f[3]}), std::max({f[0], f[2], f[3]}));
        if (first >= 0 && first == second) whole[j * cellsX + i] = first;
      }
    }
    for (std::size_t j = 0; j < cellsY; ++j) {
      for (std::size_t i = 0; i < cellsX; ++i) {
        const std::array<std::size_t, 4> c = cornersOf(i, j);
        const int band = whole[j * cellsX + i];
        if (band == -2) continue;
        if (band == -1) {
          merger.addTriangle({c[0], c[1], c[2]});
          merger.addTriangle({c[0], c[2], c[3]});
          continue;
        }
        // Sides in the order (i, j)-(i + 1, j), (i + 1, j)-(i + 1, j + 1), ... and the cell
        // across each.
        const std::array<std::optional<std::size_t>, 4> across{
            j > 0 ? std::optional<std::size_t>((j - 1) * cellsX + i) : std::nullopt,
            i + 1 < cellsX ? std::optional<std::size_t>(j * cellsX + i + 1) : std::nullopt,
            j + 1 < cellsY ? std::optional<std::size_t>((j + 1) * cellsX + i) : std::nullopt,
            i > 0 ? std::optional<std::size_t>(j * cellsX + i - 1) : std::nullopt};
        const std::array<std::size_t, 4> plain{j * nx + i, j * nx + i + 1, (j + 1) * nx + i + 1,
                                               (j + 1) * nx + i};
        for (std::size_t k = 0; k < 4; ++k) {
          if (across[k] && whole[*across[k]] == band) continue;
          std::size_t from = plain[k];
          std::size_t to = plain[(k + 1) % 4];
          if (turnedOver) std::swap(from, to);
          merger.band(band).add(nodeVertex(from), nodeVertex(to));
        }
      }
    }
  } else {
    for (const Triangle& t : surface.triangles) {
      merger.addTriangle({static_cast<std::size_t>(t[0]), static_cast<std::size_t>(t[1]),
                          static_cast<std::size_t>(t[2])});
    }
  }
  for (std::size_t b = 0; b < outlines.size(); ++b) {
    std::vector<Polygon> rings;
    for (std::vector<Vertex>& ring :
         closedRings(merger, merger.band(static_cast<int>(b)).remaining())) {
      if (grid) ring = withoutStraightRuns(ring, surface.countX);
      if (ring.size() < 3) continue;
      Polygon polygon;
      polygon.reserve(ring.size());
      for (const Vertex& v : ring) polygon.push_back(merger.position(v));
      rings.push_back(std::move(polygon));
    }
    outlines[b].areas = areasOf(std::move(rings));
  }
  return outlines;
}

}  // namespace veldor::html
