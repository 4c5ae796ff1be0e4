/*
 * Ties a collider's enabled state to its place in the scene's PhysicsWorld, finds the body it
 * moves with, and gives derived shapes default bounds. Those bounds come from
 * AppendWorldTriangles, which each shape supplies.
 */
#include "platform/physics/Collider.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace ts {

void Collider::OnEnable() {
  if (Scene* s = GetScene()) s->System<PhysicsWorld>().AddCollider(*this);
}

void Collider::OnDisable() {
  // Leaves through the world recorded in the slot, not the scene's current one, so it is removed
  // from where it joined; an empty slot means nothing to do.
  if (slot_.world) slot_.world->RemoveCollider(*this);
}

void Collider::Reflect(Fields& f) {
  f("isTrigger", isTrigger);
  f("center", center);
  f("friction", material.friction);
  f("bounciness", material.bounciness);
  f("frictionCombine", material.frictionCombine);
  f("bounceCombine", material.bounceCombine);
}

Rigidbody* Collider::AttachedRigidbody() const {
  // The nearest Rigidbody up the hierarchy decides; a switched-off one leaves the collider static.
  for (const GameObject* g = gameObject(); g;
       g = g->transform().Parent() ? g->transform().Parent()->gameObject() : nullptr) {
    if (Rigidbody* rb = g->GetComponent<Rigidbody>())
      return rb->IsActiveAndEnabled() ? rb : nullptr;
  }
  return nullptr;
}

const Mat4& Collider::ObjectMatrix() const {
  return transform().LocalToWorldMatrix();
}

void Collider::WorldBounds(Vec3& min, Vec3& max) const {
  std::vector<Vec3> v;
  std::vector<int> idx;
  AppendWorldTriangles(v, idx);
  if (v.empty()) {
    // A shape without triangles gets a zero-size box at the object's position, which also keeps
    // v[0] below valid.
    min = max = transform().Position();
    return;
  }
  min = max = v[0];
  for (const Vec3& p : v) {
    min = {std::min(min.x, p.x), std::min(min.y, p.y), std::min(min.z, p.z)};
    max = {std::max(max.x, p.x), std::max(max.y, p.y), std::max(max.z, p.z)};
  }
}

}  // namespace ts
