#pragma once
// A grid maze as boxes, for navigation tests and benchmarks: one floor tile per cell (top at
// y = 0), wall boxes between cells that have no passage and around the border. Cell (r, c) is
// centred at (c * cell, 0, r * cell).
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <queue>
#include <random>
#include <vector>

#include "platform/core/Math.h"
#include "platform/navigation/NavMeshGeometry.h"

namespace ts::test {

struct GridMaze {
  struct Box {
    Vec3 center, half;
    // Distance in the ground plane from `p` to the box footprint (0 inside).
    float Distance2D(Vec3 p) const {
      const float dx = std::max(0.0f, std::abs(p.x - center.x) - half.x);
      const float dz = std::max(0.0f, std::abs(p.z - center.z) - half.z);
      return std::sqrt(dx * dx + dz * dz);
    }
  };

  int rows = 0, cols = 0;
  float cell = 6.0f, wallThickness = 0.5f, wallHeight = 3.0f;
  std::vector<uint8_t> eastOpen;   // passage (r, c) -> (r, c + 1), index r * cols + c
  std::vector<uint8_t> northOpen;  // passage (r, c) -> (r + 1, c)

  static GridMaze Closed(int rows, int cols) {
    GridMaze m;
    m.rows = rows;
    m.cols = cols;
    m.eastOpen.assign(rows * cols, 0);
    m.northOpen.assign(rows * cols, 0);
    return m;
  }
  // A perfect maze (one way between any two cells) by depth-first carving.
  static GridMaze Perfect(int rows, int cols, uint32_t seed) {
    GridMaze m = Closed(rows, cols);
    std::mt19937 rng(seed);
    std::vector<uint8_t> seen(rows * cols, 0);
    std::vector<int> stack{0};
    seen[0] = 1;
    while (!stack.empty()) {
      int cur = stack.back(), r = cur / cols, c = cur % cols;
      int options[4], n = 0;
      if (c + 1 < cols && !seen[cur + 1]) options[n++] = 0;
      if (c > 0 && !seen[cur - 1]) options[n++] = 1;
      if (r + 1 < rows && !seen[cur + cols]) options[n++] = 2;
      if (r > 0 && !seen[cur - cols]) options[n++] = 3;
      if (n == 0) {
        stack.pop_back();
        continue;
      }
      int next = 0;
      switch (options[rng() % n]) {
        case 0:
          m.eastOpen[cur] = 1;
          next = cur + 1;
          break;
        case 1:
          m.eastOpen[cur - 1] = 1;
          next = cur - 1;
          break;
        case 2:
          m.northOpen[cur] = 1;
          next = cur + cols;
          break;
        default:
          m.northOpen[cur - cols] = 1;
          next = cur - cols;
          break;
      }
      seen[next] = 1;
      stack.push_back(next);
    }
    return m;
  }

  Vec3 CellCenter(int r, int c) const { return {c * cell, 0, r * cell}; }

  std::vector<Box> Floors() const {
    std::vector<Box> out;
    for (int r = 0; r < rows; ++r)
      for (int c = 0; c < cols; ++c)
        out.push_back({CellCenter(r, c) + Vec3{0, -0.1f, 0}, {cell / 2, 0.1f, cell / 2}});
    return out;
  }
  std::vector<Box> Walls() const {
    std::vector<Box> out;
    const float h = wallHeight / 2, t = wallThickness / 2, s = cell / 2;
    for (int r = 0; r < rows; ++r)
      for (int c = 0; c < cols; ++c) {
        const Vec3 p = CellCenter(r, c);
        if (c == cols - 1 || !eastOpen[r * cols + c])
          out.push_back({p + Vec3{s, h, 0}, {t, h, s + t}});
        if (c == 0) out.push_back({p + Vec3{-s, h, 0}, {t, h, s + t}});
        if (r == rows - 1 || !northOpen[r * cols + c])
          out.push_back({p + Vec3{0, h, s}, {s + t, h, t}});
        if (r == 0) out.push_back({p + Vec3{0, h, -s}, {s + t, h, t}});
      }
    return out;
  }
  void AddTo(NavMeshGeometry& g) const {
    for (const Box& b : Floors()) g.AddBox(b.center, b.half);
    for (const Box& b : Walls()) g.AddBox(b.center, b.half);
  }
  NavMeshGeometry Geometry() const {
    NavMeshGeometry g;
    AddTo(g);
    return g;
  }
  // The same boxes as twelve triangles each (as a mesh collider would give them).
  NavMeshGeometry TriangleGeometry() const {
    NavMeshGeometry g;
    auto add = [&](const Box& b) {
      std::vector<Vec3> v;
      for (int i = 0; i < 8; ++i)
        v.push_back(b.center + Vec3{(i & 1) ? b.half.x : -b.half.x, (i & 2) ? b.half.y : -b.half.y,
                                    (i & 4) ? b.half.z : -b.half.z});
      g.AddTriangles(v, {0, 4, 6, 0, 6, 2, 1, 3, 7, 1, 7, 5, 0, 1, 5, 0, 5, 4,
                         2, 6, 7, 2, 7, 3, 0, 2, 3, 0, 3, 1, 4, 5, 7, 4, 7, 6});
    };
    for (const Box& b : Floors()) add(b);
    for (const Box& b : Walls()) add(b);
    return g;
  }

  // Steps between two cells through the passages (-1 when not connected).
  int CellSteps(int r0, int c0, int r1, int c1) const {
    std::vector<int> dist(rows * cols, -1);
    std::queue<int> q;
    dist[r0 * cols + c0] = 0;
    q.push(r0 * cols + c0);
    while (!q.empty()) {
      int cur = q.front(), r = cur / cols, c = cur % cols;
      q.pop();
      auto visit = [&](int next, bool open) {
        if (open && dist[next] < 0) {
          dist[next] = dist[cur] + 1;
          q.push(next);
        }
      };
      if (c + 1 < cols) visit(cur + 1, eastOpen[cur]);
      if (c > 0) visit(cur - 1, eastOpen[cur - 1]);
      if (r + 1 < rows) visit(cur + cols, northOpen[cur]);
      if (r > 0) visit(cur - cols, northOpen[cur - cols]);
    }
    return dist[r1 * cols + c1];
  }
};

}  // namespace ts::test
