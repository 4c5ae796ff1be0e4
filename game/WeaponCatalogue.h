#pragma once
// The six weapons of the game, fixed in code, in index order (index = id - 1).
#include <vector>

#include "game/Weapon.h"

namespace ts {

class WeaponCatalogue {
 public:
  static constexpr int COUNT = 6;
  // A new list holding the six weapons in table order.
  static std::vector<Weapon> Build();
  static bool IsValidIndex(int index) { return index >= 0 && index < COUNT; }
};

}  // namespace ts
