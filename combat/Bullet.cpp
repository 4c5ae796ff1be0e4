#include "combat/Bullet.h"

#include <algorithm>

#include "combat/PoolManager.h"
#include "enemies/Enemy.h"
#include "enemies/Spawner.h"
#include "game/GameManager.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ForceMode.h"
#include "platform/physics/Rigidbody.h"

namespace ts {

void Bullet::Awake() {
  m_rb = GetComponent<Rigidbody>();
}

void Bullet::OnEnable() {
  flightHits_.clear();
  if (Rigidbody* rb = m_rb.get()) {
    rb->SetVelocity(Vec3::Zero());
    // A push for one physics step, not an impulse: the body's mass sets the muzzle speed.
    rb->AddForce(m_direction * m_force, ForceMode::Force);
  }
  CancelInvoke("PoolBack");
  Invoke("PoolBack", LIFE_TIME);
}

void Bullet::OnDisable() {
  CancelInvoke("PoolBack");
}

void Bullet::SpawnHitParticles() {
  if (GameObject* prefab = GameManager::get()->m_hitParticlesPrefab.get())
    GameObject::Instantiate(prefab, transform().Position(), transform().Rotation());
}

void Bullet::OnTriggerEnter(Collider& other) {
  // Contacts of the same step can still arrive after an earlier one sent the bullet back.
  if (!gameObject()->ActiveInHierarchy()) return;
  GameObject* obj = other.gameObject();
  if (obj->CompareTag("Hero") || obj->CompareTag("Bullet")) return;

  if (obj->CompareTag("Enemy")) {
    // The collider may sit on a part of the enemy below the object holding the Enemy.
    Enemy* enemy = obj->GetComponentInParent<Enemy>();
    auto same = [enemy](const Ref<Enemy>& r) { return r.get() == enemy; };
    if (enemy && std::find_if(flightHits_.begin(), flightHits_.end(), same) != flightHits_.end())
      return;  // already damaged by this bullet
    if (enemy) {
      flightHits_.push_back(enemy);
      enemy->GetDamage(m_damage);
    }
    SpawnHitParticles();
    if (!m_perforating) PoolBack();
    return;
  }
  if (obj->CompareTag("Spawner")) {
    if (Spawner* spawner = obj->GetComponentInParent<Spawner>()) spawner->GetDamage(m_damage);
    SpawnHitParticles();
    PoolBack();
    return;
  }
  // Walls, the floor, props.
  SpawnHitParticles();
  PoolBack();
}

void Bullet::PoolBack() {
  PoolManager::get()->Give(gameObject(), PooledType::EBullet);
}

void Bullet::Reflect(Fields& f) {
  f("m_direction", m_direction);
  f("m_force", m_force);
  f("m_damage", m_damage);
  f("m_perforating", m_perforating);
  f("m_rb", m_rb);
  f.method("PoolBack", &Bullet::PoolBack);
}

}  // namespace ts
