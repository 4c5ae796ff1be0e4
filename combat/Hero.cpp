#include "combat/Hero.h"

#include "game/GameManager.h"
#include "platform/core/GameObject.h"

namespace ts {

void Hero::SetActiveWeapon(const Weapon& weapon) {
  m_currentWeapon = weapon;
  GameManager* gm = GameManager::get();
  gm->m_maxAmmo = weapon.m_maxAmmo;
  gm->m_ammo = gm->m_maxAmmo;

  GameObject* container = m_weaponsContainer.get();
  if (!container) return;
  const std::string modelName = "Weapon_" + weapon.m_name;
  GameObject* model = nullptr;
  for (int i = 0; i < container->transform().ChildCount(); ++i) {
    GameObject* child = container->GetChild(i);
    bool active = child->Name() == modelName;
    child->SetActive(active);
    if (active && !model) model = child;
  }
  m_shootPoint = model ? model->FindChild("ShootPoint") : nullptr;
}

void Hero::Reflect(Fields& f) {
  f("m_autoShoot", m_autoShoot);
  f("ViewCamera", ViewCamera);
  f("mAudioSource", mAudioSource);
  f("anim", anim);
  f("navMeshAgent", navMeshAgent);
  f("targetedEnemy", targetedEnemy);
  f("enemyClicked", enemyClicked);
  f("m_lastShotTime", m_lastShotTime);
  f("m_explosionPrefab", m_explosionPrefab);
  f("m_grenadePrefab", m_grenadePrefab);
  f("m_grenadeLaunchPoint", m_grenadeLaunchPoint);
  f("m_shootPoint", m_shootPoint);
  f("m_weaponsContainer", m_weaponsContainer);
  f("m_health", m_health);
  f("m_dead", m_dead);
  f("m_invulnerable", m_invulnerable);
  f("m_grenades", m_grenades);
  f("m_drugs", m_drugs);
  f("m_medkits", m_medkits);
}

}  // namespace ts
