#pragma once
// Shared helpers of the maze generator tests: making a generator by algorithm, snapshots of the
// wall flags, and a graph view of the carved passages.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <ostream>
#include <queue>
#include <string>
#include <vector>

#include "maze/BasicMazeGenerator.h"
#include "maze/DivisionMazeGenerator.h"
#include "maze/OldestTreeMazeGenerator.h"
#include "maze/RandomTreeMazeGenerator.h"
#include "maze/RecursiveMazeGenerator.h"
#include "maze/RecursiveTreeMazeGenerator.h"
#include "platform/core/Random.h"

namespace ts::mazetest {

enum class Alg { PureRecursive, RecursiveTree, RandomTree, OldestTree, RecursiveDivision };

inline const char* AlgName(Alg a) {
  switch (a) {
    case Alg::PureRecursive:
      return "PureRecursive";
    case Alg::RecursiveTree:
      return "RecursiveTree";
    case Alg::RandomTree:
      return "RandomTree";
    case Alg::OldestTree:
      return "OldestTree";
    case Alg::RecursiveDivision:
      return "RecursiveDivision";
  }
  return "?";
}

inline void PrintTo(Alg a, std::ostream* os) {
  *os << AlgName(a);
}

inline std::unique_ptr<BasicMazeGenerator> Make(Alg a, int rows, int columns) {
  switch (a) {
    case Alg::PureRecursive:
      return std::make_unique<RecursiveMazeGenerator>(rows, columns);
    case Alg::RecursiveTree:
      return std::make_unique<RecursiveTreeMazeGenerator>(rows, columns);
    case Alg::RandomTree:
      return std::make_unique<RandomTreeMazeGenerator>(rows, columns);
    case Alg::OldestTree:
      return std::make_unique<OldestTreeMazeGenerator>(rows, columns);
    case Alg::RecursiveDivision:
      return std::make_unique<DivisionMazeGenerator>(rows, columns);
  }
  return nullptr;
}

inline bool IsTree(Alg a) {
  return a == Alg::RecursiveTree || a == Alg::RandomTree || a == Alg::OldestTree;
}

// Seeds the shared random source and generates a maze.
inline std::unique_ptr<BasicMazeGenerator> Generate(Alg a, int rows, int columns, uint64_t seed) {
  Random::InitState(seed);
  auto g = Make(a, rows, columns);
  g->GenerateMaze();
  return g;
}

// All six flags of every cell, row by row: Visited, Right, Front, Left, Back, Goal.
using Snapshot = std::vector<std::array<bool, 6>>;

inline Snapshot Flags(const BasicMazeGenerator& g) {
  Snapshot s;
  for (int r = 0; r < g.RowCount(); ++r)
    for (int c = 0; c < g.ColumnCount(); ++c) {
      auto m = g.GetMazeCell(r, c);
      s.push_back({m->IsVisited, m->WallRight, m->WallFront, m->WallLeft, m->WallBack, m->IsGoal});
    }
  return s;
}

// The passages of a finished maze as a graph over cell indices r * columns + c. An edge between
// neighbours is open when neither cell flags a wall on it.
class MazeGraph {
 public:
  explicit MazeGraph(const BasicMazeGenerator& g)
      : rows(g.RowCount()), columns(g.ColumnCount()), adjacent(rows * columns) {
    for (int r = 0; r < rows; ++r)
      for (int c = 0; c < columns; ++c) {
        auto m = g.GetMazeCell(r, c);
        if (c + 1 < columns && !m->WallRight && !g.GetMazeCell(r, c + 1)->WallLeft)
          Link(r, c, r, c + 1);
        if (r + 1 < rows && !m->WallFront && !g.GetMazeCell(r + 1, c)->WallBack)
          Link(r, c, r + 1, c);
      }
  }

  int Index(int r, int c) const { return r * columns + c; }
  int Cells() const { return rows * columns; }
  int OpenEdges() const { return openEdges; }
  int Degree(int r, int c) const { return static_cast<int>(adjacent[Index(r, c)].size()); }

  // Breadth-first distances from a root over open passages; -1 for unreachable cells.
  std::vector<int> Distances(int r, int c) const {
    std::vector<int> dist(Cells(), -1);
    std::queue<int> q;
    dist[Index(r, c)] = 0;
    q.push(Index(r, c));
    while (!q.empty()) {
      int i = q.front();
      q.pop();
      for (int j : adjacent[i])
        if (dist[j] < 0) {
          dist[j] = dist[i] + 1;
          q.push(j);
        }
    }
    return dist;
  }

  // Parent of every cell in the tree rooted at (r, c); the root's parent is itself.
  std::vector<int> Parents(int r, int c) const {
    std::vector<int> parent(Cells(), -1);
    std::queue<int> q;
    parent[Index(r, c)] = Index(r, c);
    q.push(Index(r, c));
    while (!q.empty()) {
      int i = q.front();
      q.pop();
      for (int j : adjacent[i])
        if (parent[j] < 0) {
          parent[j] = i;
          q.push(j);
        }
    }
    return parent;
  }

  const int rows;
  const int columns;

 private:
  void Link(int r1, int c1, int r2, int c2) {
    adjacent[Index(r1, c1)].push_back(Index(r2, c2));
    adjacent[Index(r2, c2)].push_back(Index(r1, c1));
    ++openEdges;
  }

  std::vector<std::vector<int>> adjacent;
  int openEdges = 0;
};

// True when `ancestor` lies on the tree path from `cell` to the root.
inline bool IsAncestor(const std::vector<int>& parent, int ancestor, int cell) {
  while (true) {
    if (cell == ancestor) return true;
    if (parent[cell] == cell || parent[cell] < 0) return false;
    cell = parent[cell];
  }
}

}  // namespace ts::mazetest
