/*
 * Throws the coin with one physics impulse at start, then turns it by frame time, so the spin rate
 * does not depend on the frame rate.
 */
#include "ui/Coin.h"

#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/physics/Rigidbody.h"

namespace ts {

void Coin::Start() {
  // Always upwards, in any direction around.
  const float x = Random::Range(-1.0f, 1.0f);
  // At least 0.5, so the upward part of the impulse is never below 2.5 (0.5 times 5).
  const float y = Random::Range(0.5f, 1.0f);
  const float z = Random::Range(-1.0f, 1.0f);
  if (Rigidbody* body = GetComponent<Rigidbody>())
    body->AddForce(Vec3{x, y, z} * JUMP_IMPULSE, ForceMode::Impulse);
  GameObject::Destroy(gameObject(), LIFETIME);
}

void Coin::Update() {
  transform().Rotate(Vec3::Up(), SPIN_DEGREES_PER_SECOND * Time::DeltaTime());
}

Routine Coin::DestroySparkingly() {
  // The coin may be destroyed during the wait, so this reference is tested before any member is
  // touched.
  Ref<Coin> self = this;
  co_await WaitForSeconds{LIFETIME};
  if (!self) co_return;
  if (const GameObject* sparks = m_sparks.get())
    GameObject::Instantiate(sparks, transform().Position(), transform().Rotation());
  GameObject::Destroy(gameObject());
}

void Coin::Reflect(Fields& f) {
  f("m_sparks", m_sparks);
}

}  // namespace ts
