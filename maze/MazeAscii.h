#pragma once
// Draws a maze grid as ASCII art, for the command line and for looking at mazes in tests.
//
// Row 0 is at the bottom and column 0 at the left, as the maze looks from above with +x to the
// right and +z up the page: Right is right and Front is up. Corners are "+", walls "--" and
// "|", goal cells "()". A wall is drawn when either cell beside it carries the flag, so the
// single-flag and the both-flags layouts draw alike. A rows x columns grid gives
// 2 * rows + 1 lines of 3 * columns + 1 characters, each line ending in '\n'. For 2 x 3:
//
//   +--+--+--+
//   |()      |
//   +--+--+  +
//   |        |
//   +--+--+--+
#include <string>

namespace ts {

class BasicMazeGenerator;

class MazeAscii {
 public:
  static std::string Draw(const BasicMazeGenerator& maze);
};

}  // namespace ts
