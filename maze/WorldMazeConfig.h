#pragma once
// One world's look: the material of every wall and of every floor of its levels.
#include <string>

#include "platform/render/Material.h"

namespace ts {

struct WorldMazeConfig {
  int worldNum = 0;  // for the author; the entry's place in the table decides its levels
  std::string name;  // shown on the world-select buttons
  MaterialPtr wallMaterial;
  MaterialPtr floorMaterial;
};

}  // namespace ts
