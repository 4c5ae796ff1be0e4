#pragma once
// State of the level being played: its type, number, the zombie kinds it may spawn and the
// weapons owned and carried. One per scene that needs level state; it does not survive a scene
// change (the state travels through the preference store).
#include <vector>

#include "base/ELevelType.h"
#include "platform/core/Component.h"

namespace ts {

class LevelManager : public Component {
  TS_COMPONENT(LevelManager)

 public:
  static Ref<LevelManager> instance;

  ELevelType m_levelType = ELevelType::Maze;  // scene setting
  int m_maxEnemies = 50;
  int m_currentLevel = 1;
  std::vector<int> m_zombieConfigIndexes;
  int m_selectedWeaponIndex = 0;
  std::vector<int> m_availableWeaponIndexes;

  // The registered instance; when none is alive, the first LevelManager among the loaded scene
  // objects (registered), or nullptr when there is none.
  static LevelManager* get();

  // m_currentLevel <- level; outside boss fights also m_maxEnemies <- level + 10.
  void SetCurrentLevel(int level);
  bool IsBossFight() const { return m_levelType == ELevelType::BossFight; }

  void Awake() override;
  void Reflect(Fields& f) override;
};

}  // namespace ts
