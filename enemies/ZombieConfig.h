#pragma once
// One zombie kind of the authored zombie table.
#include <string>

namespace ts {

class ZombieConfig {
 public:
  std::string name;
  int meshIndex = 0;
  float size = 1;
  int minLevelAppearance = 1;  // first level at which the kind may be spawned
  int health = 1;
  int loot = 1;
  float speed = 3.5f;
  float angularSpeed = 120;
  float acceleration = 8;
};

}  // namespace ts
