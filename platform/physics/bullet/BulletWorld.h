/*
 * Wraps one Bullet dynamics world and the colliders and rigidbodies registered in it. Each
 * registered component has an entry here holding its Bullet objects and the settings they were
 * built from, and Sync brings the entries up to date with the scene. Contacts are handled in two
 * layers: Found records what one step's manifolds show, while ContactPair lasts across steps, both
 * identified by a 64-bit key. The differences between them become Notice values that are sent to
 * game code.
 */
#pragma once
// The Bullet side of a PhysicsWorld: the dynamics world, the colliders and bodies registered in
// it, the tracked contact pairs and the queries.
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/core/Math.h"
#include "platform/physics/RaycastHit.h"
#include "platform/physics/bullet/BodyEntry.h"
#include "platform/physics/bullet/ColliderEntry.h"
#include "platform/physics/bullet/ContactPair.h"
#include "platform/physics/bullet/Notice.h"

namespace ts {

class Collider;
class PhysicsWorld;
class Rigidbody;
class Scene;

class BulletWorld {
 public:
  BulletWorld(Scene& scene, PhysicsWorld& owner);
  ~BulletWorld();
  BulletWorld(const BulletWorld&) = delete;
  BulletWorld& operator=(const BulletWorld&) = delete;

  // Pushes moved transforms and changed colliders into the simulation; `checkSettings` also
  // compares every collider's and body's settings with what was built.
  void Sync(bool checkSettings);
  void Step(float dt);

  void AddCollider(Collider& c);
  void RemoveCollider(Collider& c, bool notify);
  void AddRigidbody(Rigidbody& rb);
  void RemoveRigidbody(Rigidbody& rb);

  bool Raycast(Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance, uint32_t mask,
               uint32_t triggers);
  std::vector<RaycastHit> RaycastAll(Vec3 origin, Vec3 direction, float maxDistance, uint32_t mask,
                                     uint32_t triggers);
  std::vector<Collider*> OverlapSphere(Vec3 center, float radius, uint32_t mask,
                                       uint32_t triggers);

  Vec3 Velocity(const Rigidbody& rb) const;
  Vec3 AngularVelocity(const Rigidbody& rb) const;
  void SetVelocity(Rigidbody& rb, Vec3 v, bool angular);
  void AddForce(Rigidbody& rb, Vec3 v, int mode, bool torque);
  void SetSleeping(Rigidbody& rb, bool sleep);
  bool IsSleeping(const Rigidbody& rb) const;

  size_t ColliderCount() const { return colliders_.size(); }
  size_t SimulatedObjectCount() const;
  // Trigger overlaps and solid touches share one list, so both are counted.
  size_t ContactPairCount() const { return pairs_.size(); }

  // Used by the Bullet callbacks.
  bool ShouldPair(const btCollisionObject* a, const btCollisionObject* b) const;
  bool QueryAccepts(const btCollisionObject* o, uint32_t mask, uint32_t triggers) const;
  // A dynamic body is one Bullet object made of several colliders, so the object alone does not
  // name a collider; the child index picks the part.
  static ColliderEntry* EntryAt(const btCollisionObject* o, int childIndex);
  static bool Accepts(const ColliderEntry* e, uint32_t mask, uint32_t triggers);

 private:
  // A pair seen in this step's contact manifolds.
  struct Found {
    uint64_t key = 0;
    ColliderEntry* a = nullptr;
    ColliderEntry* b = nullptr;
    bool trigger = false;
    bool matched = false;
    btScalar minDistance = 0;
    std::vector<ContactPoint> contacts;  // seen from a
  };

  BodyEntry* FindBody(Collider& c) const;
  void BuildCollider(ColliderEntry& e);
  void Detach(ColliderEntry& e);
  void CreateOwnObject(ColliderEntry& e);
  void MoveOwnObject(ColliderEntry& e);
  void BuildBody(BodyEntry& b);
  void ApplyBodySettings(BodyEntry& b);
  void ApplyPending(BodyEntry& b, bool hadBody);
  void Teleport(BodyEntry& b);
  void MarkBodyStructure(BodyEntry& b);
  void MigrateStrays();
  btTransform ColliderFrame(const ColliderEntry& e) const;
  bool RayRange(Vec3 origin, Vec3 dir, float maxDistance, float& reach) const;

  void ProcessContacts();
  void CollectExits(ColliderEntry* e, std::vector<Notice>& out);
  // A Notice holds Ref handles and copied values instead of entry pointers, so it can outlive the
  // entries that `p` points to.
  Notice MakeNotice(Notice::Kind kind, const ContactPair& p) const;
  void Dispatch(std::vector<Notice>& notices);
  // The key alone is not enough: the same two colliders can part and meet again under the same
  // key, and only the serial tells the two meetings apart.
  bool PairCurrent(uint64_t key, uint32_t serial) const;
  void ReindexPairs();
  static Vec3 SideVelocity(const ColliderEntry* e, bool beforeStep);
  static uint64_t PairKey(const Collider* a, const Collider* b);

  // Both are held by reference and must outlive this object.
  Scene& scene_;
  PhysicsWorld& owner_;
  // Members are destroyed in reverse order, so world_ goes before the solver, broadphase,
  // dispatcher and configuration it uses through plain pointers. Keep that order when adding
  // members.
  std::unique_ptr<btDefaultCollisionConfiguration> config_;
  std::unique_ptr<btCollisionDispatcher> dispatcher_;
  std::unique_ptr<btDbvtBroadphase> broadphase_;
  std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
  std::unique_ptr<btDiscreteDynamicsWorld> world_;
  std::unique_ptr<btOverlapFilterCallback> filter_;

  // Entries are allocated one by one so their addresses stay fixed while the vector grows; pairs,
  // Found records and dirtyScratch_ point at them. An entry also stores its own position, which
  // must be updated when it moves in the list.
  std::vector<std::unique_ptr<ColliderEntry>> colliders_;
  std::vector<std::unique_ptr<BodyEntry>> bodies_;
  std::vector<ColliderEntry*> dirtyScratch_;
  std::vector<Found> found_;
  std::unordered_map<uint64_t, size_t> foundIndex_;

  std::vector<ContactPair> pairs_;  // in order of first contact
  std::unordered_map<uint64_t, size_t> pairIndex_;
  // Starts at 1 because a Notice with serial 0 is an exit, which is sent without checking that the
  // pair is current.
  uint32_t nextSerial_ = 1;

  Vec3 gravity_;
  uint32_t settingsVersion_ = 0;
  bool tearingDown_ = false;
};

}  // namespace ts
