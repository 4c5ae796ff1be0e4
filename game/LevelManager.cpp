/*
 * Holds one scene's level settings behind a registered instance and derives m_maxEnemies from the
 * level number.
 */
#include "game/LevelManager.h"

#include "base/Singleton.h"

namespace ts {

Ref<LevelManager> LevelManager::instance;

LevelManager* LevelManager::get() {
  return Singleton::LiveOrFound(instance);
}

void LevelManager::SetCurrentLevel(int level) {
  m_currentLevel = level;
  // Level 7 gives 17; a boss fight keeps its earlier value, so m_levelType must be set first.
  if (m_levelType != ELevelType::BossFight) m_maxEnemies = level + 10;
}

void LevelManager::Awake() {
  Singleton::Register(instance, this);
  // Replaces the whole list, so owned weapons must be filled in after Awake; index 0 alone
  // remains.
  m_availableWeaponIndexes = {0};
}

void LevelManager::Reflect(Fields& f) {
  f("m_levelType", m_levelType);
  f("m_maxEnemies", m_maxEnemies);
  f("m_currentLevel", m_currentLevel);
  f("m_zombieConfigIndexes", m_zombieConfigIndexes);
  f("m_selectedWeaponIndex", m_selectedWeaponIndex);
  f("m_availableWeaponIndexes", m_availableWeaponIndexes);
}

}  // namespace ts
