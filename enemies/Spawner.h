#pragma once
// A tomb that raises zombies once the level has started. The level controller counts the tombs
// after the maze build; spawning and damage come with the physics facility.
#include "platform/core/Component.h"

namespace ts {

class Spawner : public Component {
  TS_COMPONENT(Spawner)
};

}  // namespace ts
