#pragma once
// How big a maze level is, from its level number. The maze grows within each world of ten
// levels, from 3 x 3 at level mod 10 = 1 to 11 x 11 at 9, and starts small again in the next
// world; both sizes are always odd. The number of interior walls knocked out grows with it.
namespace ts {

struct MazeSize {
  int rows = 0;
  int columns = 0;
  int wallsToDelete = 0;

  static constexpr MazeSize ForLevel(int level) {
    int a = level % 10;
    if (a < 0) a += 10;  // a negative level number still gives a usable size
    const bool odd = a % 2 == 1;
    MazeSize s;
    s.rows = odd ? a + 2 : a + 3;
    s.columns = odd ? a + 2 : a + 1;
    s.wallsToDelete = a + s.rows / 3;
    return s;
  }
};

}  // namespace ts
