#pragma once
// The physics simulation of one scene (Bullet behind the scenes), created on first use through
// scene.System<PhysicsWorld>(). Each physics step it pushes moved transforms into the
// simulation, steps once by the fixed time step, writes dynamic bodies back into their
// transforms and sends trigger and collision notices.
//
// Notices go to every enabled component of the collider's object and, when the collider sits
// on a child of the object holding its Rigidbody, also to the components of that object.
// Trigger notices come for every pair in which at least one collider is a trigger: Enter on the
// first step of an overlap, Stay on every later step, Exit when it ends or a side is switched
// off. Collision notices (Enter/Exit) come for touching solid pairs in which at least one side
// is a dynamic (non-kinematic) body. Layers whose collision is ignored never pair.
//
// Engine-only: game code uses the components and Physics.h. Steps run at the fixed step of
// Time (0.02 s) as one Bullet sub-step each. Cost per step: a settings check of every collider
// and body (a few compares each) and a version check of every transform, then Bullet's step
// (broadphase, contacts, solver) and one notice per tracked pair and step for triggers.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/SceneSystem.h"
#include "platform/physics/RaycastHit.h"

namespace ts {

class Collider;
class Rigidbody;
class BulletWorld;

class PhysicsWorld : public SceneSystem {
 public:
  explicit PhysicsWorld(Scene& scene);
  ~PhysicsWorld() override;

  int Order() const override { return -100; }
  void BeforeFixedUpdate(float dt) override;
  void FixedStep(float dt) override;

  // Queries (see Physics.h for the meaning of the arguments); triggers count as hits only on
  // the layers of `triggerLayers`.
  bool Raycast(Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance, uint32_t layerMask,
               uint32_t triggerLayers);
  std::vector<RaycastHit> RaycastAll(Vec3 origin, Vec3 direction, float maxDistance,
                                     uint32_t layerMask, uint32_t triggerLayers);
  std::vector<Collider*> OverlapSphere(Vec3 center, float radius, uint32_t layerMask,
                                       uint32_t triggerLayers);
  // Brings the simulation up to date with every transform moved and collider changed since
  // the last step. Queries and steps do this by themselves.
  void SyncTransforms();

  // Figures for tests and benchmarks.
  size_t ColliderCount() const;
  size_t SimulatedObjectCount() const;  // objects inside the Bullet world
  size_t ContactPairCount() const;      // overlapping trigger pairs and touching solid pairs

 private:
  // The components' side: they join and leave the world and move their bodies through it.
  friend class Collider;
  friend class Rigidbody;
  friend class BulletWorld;
  void AddCollider(Collider& c);
  void RemoveCollider(Collider& c);
  void AddRigidbody(Rigidbody& rb);
  void RemoveRigidbody(Rigidbody& rb);
  Vec3 Velocity(const Rigidbody& rb) const;
  Vec3 AngularVelocity(const Rigidbody& rb) const;
  void SetVelocity(Rigidbody& rb, Vec3 v);
  void SetAngularVelocity(Rigidbody& rb, Vec3 w);
  void AddForce(Rigidbody& rb, Vec3 f, int mode, bool torque);
  void SetSleeping(Rigidbody& rb, bool sleep);
  bool IsSleeping(const Rigidbody& rb) const;

  std::unique_ptr<BulletWorld> impl_;
};

}  // namespace ts
