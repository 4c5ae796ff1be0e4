#pragma once
// An ordinary zombie: a copy of the zombie template that, at its set-up, takes its model
// variant, size, health, loot and walking settings from one entry of the zombie table, chosen
// by whoever created it (a tomb or the boss writes the entry into the template before copying).
// It carries a segmented life bar that loses one segment per whole point of damage.
#include <memory>

#include "enemies/Enemy.h"
#include "enemies/ZombiesConfig.h"

namespace ts {

class ZombieLifebar;

class Zombie : public Enemy {
  TS_COMPONENT(Zombie)

 public:
  std::shared_ptr<const ZombiesConfig> zombiesConfig;  // shared by every copy of the template
  int zombieConfigIndex = 0;
  Ref<ZombieLifebar> m_lifeBar;  // a child object

  void Start() override;
  void GetDamage(float damage) override;
  void Die() override;

  void Reflect(Fields& f) override;

 private:
  // Shows model variant `meshIndex` of the model container (the first child); child 0 stays as
  // authored.
  void ShowModel(int meshIndex);
};

}  // namespace ts
