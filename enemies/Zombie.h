#pragma once
// An ordinary zombie: a copy of the zombie template that takes its kind from an entry of the
// zombie table.
#include <memory>

#include "enemies/Enemy.h"
#include "enemies/ZombiesConfig.h"

namespace ts {

class Zombie : public Enemy {
  TS_COMPONENT(Zombie)

 public:
  std::shared_ptr<const ZombiesConfig> zombiesConfig;  // shared by every copy of the template
  int zombieConfigIndex = 0;

  void Reflect(Fields& f) override;
};

}  // namespace ts
