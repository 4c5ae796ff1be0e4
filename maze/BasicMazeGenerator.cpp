/*
 * Holds the grid of shared cells and checks access to it. The constructor corrects the sizes and
 * gives each slot its own cell; the accessors test the range before they index.
 */
#include "maze/BasicMazeGenerator.h"

#include <cstdlib>
#include <limits>
#include <stdexcept>
#include <string>
#include <utility>

#include "platform/core/Log.h"

namespace ts {

namespace {

int NormalisedSize(int n) {
  // Guard INT_MIN, whose absolute value does not fit in an int.
  if (n == std::numeric_limits<int>::min()) return std::numeric_limits<int>::max();
  int a = std::abs(n);
  // A size of -5 becomes 5, and 0 becomes 1.
  return a == 0 ? 1 : a;
}

std::string OutOfRangeMessage(int row, int column, int rows, int columns) {
  return "maze cell (" + std::to_string(row) + ", " + std::to_string(column) + ") is outside the " +
         std::to_string(rows) + " x " + std::to_string(columns) + " grid";
}

}  // namespace

BasicMazeGenerator::BasicMazeGenerator(int rows, int columns)
    : mMazeRows(NormalisedSize(rows)), mMazeColumns(NormalisedSize(columns)) {
  // Uses the corrected members rather than the arguments, as a negative int would turn into a huge
  // vector size.
  mMaze.resize(mMazeRows);
  for (auto& row : mMaze) {
    row.reserve(mMazeColumns);
    // A separate cell is made for each slot; one shared pointer repeated along the row would make
    // a change to one cell show in all of them.
    for (int c = 0; c < mMazeColumns; ++c) row.push_back(std::make_shared<MazeCell>());
  }
}

std::shared_ptr<MazeCell> BasicMazeGenerator::GetMazeCell(int row, int column) const {
  if (!InRange(row, column)) {
    Log::Info(std::to_string(row) + " " + std::to_string(column));
    throw std::out_of_range(OutOfRangeMessage(row, column, mMazeRows, mMazeColumns));
  }
  return mMaze[row][column];
}

void BasicMazeGenerator::SetMazeCell(int row, int column, std::shared_ptr<MazeCell> cell) {
  if (!InRange(row, column))
    throw std::out_of_range(OutOfRangeMessage(row, column, mMazeRows, mMazeColumns));
  if (!cell) throw std::invalid_argument("SetMazeCell: the cell must not be null");
  // Only the slot's pointer is replaced: code still holding the old cell keeps it alive, but its
  // changes no longer reach the grid.
  mMaze[row][column] = std::move(cell);
}

}  // namespace ts
