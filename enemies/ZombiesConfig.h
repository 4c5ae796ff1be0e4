#pragma once
// The authored table of zombie kinds; a zombie template refers to it.
#include <vector>

#include "enemies/ZombieConfig.h"

namespace ts {

class ZombiesConfig {
 public:
  std::vector<ZombieConfig> zombiesConfig;
};

}  // namespace ts
