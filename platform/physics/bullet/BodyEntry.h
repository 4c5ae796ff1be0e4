#pragma once
// What the physics world keeps for one registered Rigidbody. A dynamic body is one Bullet body
// whose compound shape holds its solid colliders; its triggers are separate objects that follow
// it. A kinematic body has no Bullet body of its own: each of its colliders follows its
// transform.
#include <btBulletDynamicsCommon.h>

#include <cstddef>
#include <memory>
#include <vector>

#include "platform/core/Math.h"

namespace ts {

class Rigidbody;
struct ColliderEntry;

struct BodyEntry {
  Rigidbody* rb = nullptr;
  size_t index = 0;
  bool dirty = true;  // rebuild on the next sync

  std::vector<ColliderEntry*> attached;  // every collider attached to it
  std::vector<ColliderEntry*> children;  // compound parts, by child index
  // Declared so the body goes first, then its shapes, then shapes waiting to be let go.
  std::vector<std::unique_ptr<btCollisionShape>> retired;
  std::unique_ptr<btCompoundShape> compound;
  std::unique_ptr<btSphereShape> placeholder;  // shape of a body without solid colliders
  std::unique_ptr<btRigidBody> body;           // dynamic only

  // Settings the simulation was built from.
  bool kinematic = false;
  bool hasSolid = false;
  bool triggerBody = false;  // nothing solid: the compound holds its triggers
  float mass = 1;
  float drag = 0;
  float angularDrag = 0;
  bool useGravity = true;
  int layer = 0;
  unsigned version = 0;

  Vec3 preStepVelocity{};
};

}  // namespace ts
