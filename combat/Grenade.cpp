/*
 * Trigger entries and a fuse timer both lead to CheckExplode, which starts the blast routine once.
 * Until the blast, enter and exit events keep m_victims current, so whoever walks in during the
 * delay is hit and whoever leaves is spared. The routine then damages what is left in the list and
 * destroys the grenade.
 */
#include "combat/Grenade.h"

#include <algorithm>

#include "enemies/Enemy.h"
#include "enemies/Spawner.h"
#include "game/GameManager.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"

namespace ts {

void Grenade::Start() {
  m_victims.clear();
  // The timer finds its method by the name registered in Reflect, so the two strings must stay
  // equal.
  Invoke("CheckExplode", FUSE_TIME);
}

void Grenade::OnTriggerEnter(Collider& other) {
  GameObject* obj = other.gameObject();
  if (!obj->CompareTag("Enemy") && !obj->CompareTag("Spawner")) return;
  // One entry per collider: an object with two is listed twice, and each exit removes one entry.
  m_victims.push_back(obj);
  CheckExplode();
}

void Grenade::OnTriggerExit(Collider& other) {
  GameObject* obj = other.gameObject();
  auto it = std::find_if(m_victims.begin(), m_victims.end(),
                         [obj](const Ref<GameObject>& r) { return r.get() == obj; });
  if (it != m_victims.end()) m_victims.erase(it);
}

void Grenade::CheckExplode() {
  // The fuse is not cancelled by an early contact; its later call ends here.
  if (m_exploding) return;
  m_exploding = true;
  StartRoutine("ExplodeCR", ExplodeCR());
}

bool Grenade::Sheltered(GameObject* victim) const {
  Vec3 from = transform().Position();
  Vec3 to = victim->transform().Position() - from;
  float length = to.Length();
  // A victim at the very centre has no direction to divide by.
  if (length <= 0) return false;
  // All hits are checked, so a wall counts even behind other bodies; for a victim 4 away the ray
  // runs 4.1.
  for (const RaycastHit& hit :
       Physics::RaycastAll(from, to / length, length + SHELTER_MARGIN, Layers::kAll))
    if (hit.gameObject && hit.gameObject->CompareTag("Wall")) return true;
  return false;
}

Routine Grenade::ExplodeCR() {
  co_await WaitForSeconds{EXPLODE_DELAY};
  if (GameObject* prefab = GameManager::get()->m_grenadeExplosionParticlesPrefab.get())
    GameObject::Instantiate(prefab, transform().Position(), Quat::Identity());
  co_await EndOfFrame{};

  // Damage can kill, and a dead enemy's colliders leave the volume at once (which edits
  // m_victims): work on a copy. An enemy listed through several of its colliders, or a part
  // below the object holding its Enemy, is damaged once.
  std::vector<Ref<GameObject>> victims = m_victims;
  std::vector<Component*> damaged;
  for (const Ref<GameObject>& ref : victims) {
    GameObject* victim = ref.get();
    // Damage dealt earlier in this loop may have destroyed a later entry.
    if (!victim || victim->IsDestroyed() || Sheltered(victim)) continue;
    Component* target = victim->GetComponentInParent<Enemy>();
    if (!target) target = victim->GetComponentInParent<Spawner>();
    if (!target || std::find(damaged.begin(), damaged.end(), target) != damaged.end()) continue;
    damaged.push_back(target);
    if (auto* enemy = dynamic_cast<Enemy*>(target))
      enemy->GetDamage(DAMAGE);
    else
      static_cast<Spawner*>(target)->GetDamage(DAMAGE);
  }
  GameObject::Destroy(gameObject());
}

void Grenade::Reflect(Fields& f) {
  f("m_exploding", m_exploding);
  f("m_victims", m_victims);
  f.method("CheckExplode", &Grenade::CheckExplode);
}

}  // namespace ts
