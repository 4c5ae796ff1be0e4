#pragma once
// Base of every creature that hunts the hero (zombies and the boss). Chasing, biting, damage and
// death come with the navigation and physics facilities.
#include "platform/core/Component.h"

namespace ts {

class Enemy : public Component {
  TS_COMPONENT(Enemy)
};

}  // namespace ts
