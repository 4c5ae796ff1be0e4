#pragma once
// A rectangle of grid cells for the recursive-division builder: columns left <= c < right and
// rows bottom <= r < top (left and bottom inclusive, right and top exclusive).
#include <string>

namespace ts {

class IntRect {
 public:
  int left = 0;
  int right = 0;
  int top = 0;
  int bottom = 0;

  bool operator==(const IntRect&) const = default;

  // "[IntRect <left>-<right> <bottom>-<top>]"
  std::string ToString() const {
    return "[IntRect " + std::to_string(left) + "-" + std::to_string(right) + " " +
           std::to_string(bottom) + "-" + std::to_string(top) + "]";
  }
};

}  // namespace ts
