#pragma once
// The boss of a boss fight. Its scene object stays inactive until the level starts; its fight
// comes with the navigation and physics facilities.
#include "enemies/Enemy.h"

namespace ts {

class Boss : public Enemy {
  TS_COMPONENT(Boss)
};

}  // namespace ts
