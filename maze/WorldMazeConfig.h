#pragma once
// One world's look: the material of every wall and of every floor of its levels; and how often
// the tombs of its maze levels raise a zombie.
#include <string>

#include "platform/render/Material.h"

namespace ts {

struct WorldMazeConfig {
  int worldNum = 0;  // for the author; the entry's place in the table decides its levels
  std::string name;  // shown on the world-select buttons
  MaterialPtr wallMaterial;
  MaterialPtr floorMaterial;
  // Each tomb of the world's maze levels draws its spawn period from [min, max] seconds; 0 for
  // both keeps the tomb template's own.
  float tombMinSpawnTime = 0;
  float tombMaxSpawnTime = 0;
};

}  // namespace ts
