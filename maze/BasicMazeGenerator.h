#pragma once
// Abstract base of the maze generators: a rows x columns grid of MazeCell instances that a
// generator carves a maze into. It knows nothing of the world; the maze builder reads the
// finished grid through GetMazeCell.
#include <memory>
#include <vector>

#include "maze/MazeCell.h"

namespace ts {

class BasicMazeGenerator {
 public:
  // Stores |rows| and |columns| (0 becomes 1) and fills the grid, row by row, with new cells.
  // The grid is allocated with those stored sizes, so a zero or negative argument still gives a
  // grid whose every in-bounds cell exists (callers are expected to pass at least 1 x 1).
  BasicMazeGenerator(int rows, int columns);
  virtual ~BasicMazeGenerator() = default;

  // Cells are shared instances; copying a generator would make two grids share them.
  BasicMazeGenerator(const BasicMazeGenerator&) = delete;
  BasicMazeGenerator& operator=(const BasicMazeGenerator&) = delete;

  // Carves the maze into the existing grid. The grid is not cleared first: a second call works
  // on the flags the previous call left.
  virtual void GenerateMaze() = 0;

  int RowCount() const { return mMazeRows; }
  int ColumnCount() const { return mMazeColumns; }

  // The cell instance at (row, column); changes made through it change the grid. Out of range
  // it logs "<row> <column>" and throws std::out_of_range.
  std::shared_ptr<MazeCell> GetMazeCell(int row, int column) const;

  // Puts the given instance into the grid at (row, column). Out of range it throws
  // std::out_of_range (without a log line); a null cell throws std::invalid_argument, since
  // every slot must hold a cell.
  void SetMazeCell(int row, int column, std::shared_ptr<MazeCell> cell);

 protected:
  int mMazeRows;
  int mMazeColumns;
  std::vector<std::vector<std::shared_ptr<MazeCell>>> mMaze;  // [row][column]

 private:
  bool InRange(int row, int column) const {
    return row >= 0 && column >= 0 && row < mMazeRows && column < mMazeColumns;
  }
};

}  // namespace ts
