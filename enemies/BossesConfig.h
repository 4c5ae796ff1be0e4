#pragma once
// The authored boss table: one record per boss level, in level order (level 10 first).
#include <vector>

#include "enemies/BossConfig.h"

namespace ts {

class BossesConfig {
 public:
  std::vector<BossConfig> bossesConfig;
};

}  // namespace ts
