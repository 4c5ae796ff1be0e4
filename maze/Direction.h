#pragma once
// A move between neighbouring maze cells. Column runs along +x and row along +z in the world,
// so Right is +x and Front is +z. Opposite pairs: Right/Left and Front/Back.

namespace ts {

enum class Direction : int {
  Start = 0,  // no move: the first cell of a generation
  Right = 1,  // column + 1
  Front = 2,  // row + 1
  Left = 3,   // column - 1
  Back = 4,   // row - 1
};

// Row change of a move (Front +1, Back -1, otherwise 0).
constexpr int RowStep(Direction d) {
  return d == Direction::Front ? 1 : d == Direction::Back ? -1 : 0;
}

// Column change of a move (Right +1, Left -1, otherwise 0).
constexpr int ColumnStep(Direction d) {
  return d == Direction::Right ? 1 : d == Direction::Left ? -1 : 0;
}

}  // namespace ts
