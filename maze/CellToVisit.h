#pragma once
// A cell waiting in the growing-tree carver's list, with the move by which it was reached.
#include <string>

#include "maze/Direction.h"

namespace ts {

class CellToVisit {
 public:
  int Row = 0;
  int Column = 0;
  Direction MoveMade = Direction::Start;  // Start for the first cell of a generation

  CellToVisit() = default;
  CellToVisit(int row, int column, Direction move) : Row(row), Column(column), MoveMade(move) {}

  // Equal when row, column and move are all equal.
  bool operator==(const CellToVisit&) const = default;

  // "[MazeCell <row> <column>]"
  std::string ToString() const {
    return "[MazeCell " + std::to_string(Row) + " " + std::to_string(Column) + "]";
  }
};

}  // namespace ts
