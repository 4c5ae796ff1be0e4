/*
 * Mirrors a scene's colliders and bodies into a Bullet world and reports what touches what.
 * Registration only creates entries; Sync later finds moves and changed settings, rebuilds
 * colliders first and bodies second, and moves the rest. Step syncs, runs Bullet once, copies the
 * poses of active bodies back to their transforms and turns contact manifolds into notices by
 * comparing them with pairs_. Queries sync as well before they ask Bullet. Bullet objects lead
 * back to their entries through user index and pointer, and each component's slot points to its
 * entry, so entries must keep their address while registered.
 */
#include "platform/physics/bullet/BulletWorld.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ForceMode.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/bullet/BulletMath.h"
#include "platform/physics/bullet/NoticeSender.h"
#include "platform/physics/bullet/ShapeFactory.h"
#include "platform/physics/detail/PhysicsAccess.h"

namespace ts {

using detail::PhysicsAccess;

namespace {

constexpr int kColliderTag = 1;  // user index of a collider's own Bullet object
constexpr int kBodyTag = 2;      // user index of a dynamic body
// A new pair starts once the shapes are this close. A tracked pair lasts while Bullet keeps a
// contact point for it (up to its small contact-breaking distance), so resting contacts and
// grazing overlaps do not flicker between enter and exit.
constexpr btScalar kEnterSlop = 0.001f;
// Overlap queries count shapes this close as touching.
constexpr btScalar kTouchSlop = 1e-4f;
// A dynamic body slower than this (m/s, rad/s) for two seconds goes to sleep.
constexpr btScalar kSleepLinear = 0.1f;
constexpr btScalar kSleepAngular = 0.1f;

// Used for an object that carries neither tag and for a body whose children are empty or all null.
const PhysicMaterial kDefaultMaterial{};

const PhysicMaterial& MaterialOf(const btCollisionObject* o) {
  if (o->getUserIndex() == kColliderTag)
    return static_cast<const ColliderEntry*>(o->getUserPointer())->material;
  // A part that was detached leaves a null in children until the body is rebuilt, so the first one
  // still present decides.
  if (o->getUserIndex() == kBodyTag) {
    // A body takes the material of its first solid collider.
    for (const ColliderEntry* c : static_cast<const BodyEntry*>(o->getUserPointer())->children)
      if (c) return c->material;
  }
  return kDefaultMaterial;
}

// Works from the two objects alone, because Bullet calls it through a global function pointer that
// knows nothing of a particular world.
btScalar CombinedFriction(const btCollisionObject* a, const btCollisionObject* b) {
  const PhysicMaterial& ma = MaterialOf(a);
  const PhysicMaterial& mb = MaterialOf(b);
  return PhysicMaterial::CombineValues(ma.friction, ma.frictionCombine, mb.friction,
                                       mb.frictionCombine);
}

btScalar CombinedRestitution(const btCollisionObject* a, const btCollisionObject* b) {
  const PhysicMaterial& ma = MaterialOf(a);
  const PhysicMaterial& mb = MaterialOf(b);
  return PhysicMaterial::CombineValues(ma.bounciness, ma.bounceCombine, mb.bounciness,
                                       mb.bounceCombine);
}

// Lets the world decide which pairs exist at all: a refused pair gets no manifold, no contact and
// so no notice. Bullet asks when a pair is first found and does not ask again while it lasts, so a
// change of layer or trigger has to take the object out of the world and add it again.
class PairFilter : public btOverlapFilterCallback {
 public:
  explicit PairFilter(const BulletWorld& w) : w_(w) {}
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
    return w_.ShouldPair(static_cast<const btCollisionObject*>(p0->m_clientObject),
                         static_cast<const btCollisionObject*>(p1->m_clientObject));
  }

 private:
  const BulletWorld& w_;
};

// Drag as game engines usually define it (v /= 1 + drag * dt every step), turned into Bullet's
// damping ((1 - damping)^dt per second).
btScalar DampingFor(float drag) {
  // Written as a negation so that NaN also ends up as no drag.
  if (!(drag > 0)) return 0;
  double dt = Time::FixedDeltaTime();
  // With a step of 0.02 s and drag 1 this is 1 - 1.02^-50, about 0.628. Bullet then multiplies the
  // velocity by (1 - 0.628)^0.02 each step, which is 1 / 1.02 again.
  double d = 1.0 - std::pow(1.0 + static_cast<double>(drag) * dt, -1.0 / dt);
  return static_cast<btScalar>(std::clamp(d, 0.0, 1.0));
}

// Settings compare equal when unchanged, NaN included, so a bad value is reported only once.
bool Same(float a, float b) {
  return a == b || (std::isnan(a) && std::isnan(b));
}
bool Same(Vec3 a, Vec3 b) {
  return Same(a.x, b.x) && Same(a.y, b.y) && Same(a.z, b.z);
}
// The mesh version is compared beside the pointer, so a mesh that keeps its address but gets a new
// version still counts as changed.
bool Same(const ColliderShape& a, const ColliderShape& b) {
  return a.kind == b.kind && Same(a.center, b.center) && Same(a.size, b.size) &&
         Same(a.radius, b.radius) && Same(a.height, b.height) && a.direction == b.direction &&
         a.mesh == b.mesh && a.meshVersion == b.meshVersion;
}
bool Same(const PhysicMaterial& a, const PhysicMaterial& b) {
  return Same(a.friction, b.friction) && Same(a.bounciness, b.bounciness) &&
         a.frictionCombine == b.frictionCombine && a.bounceCombine == b.bounceCombine;
}

std::string Describe(const Collider& c) {
  return std::string(c.TypeName()) + " on '" + c.gameObject()->Name() + "'";
}

// Keeps the nearest accepted hit of a ray. Bullet cuts its search at the fraction kept here, so a
// refused hit must leave that fraction as it was; otherwise a filtered collider would hide the
// ones behind it.
class ClosestRay : public btCollisionWorld::RayResultCallback {
 public:
  ClosestRay(const BulletWorld& w, uint32_t mask, uint32_t triggers)
      : w_(w), mask_(mask), triggers_(triggers) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return w_.QueryAccepts(static_cast<const btCollisionObject*>(proxy->m_clientObject), mask_,
                           triggers_);
  }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    // For a compound shape Bullet puts the child number into m_triangleIndex, for a mesh the
    // triangle number. EntryAt uses the index only for compound bodies, so the two do not get
    // mixed up.
    ColliderEntry* e = BulletWorld::EntryAt(
        r.m_collisionObject, r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1);
    if (!BulletWorld::Accepts(e, mask_, triggers_) || r.m_hitFraction > m_closestHitFraction)
      return m_closestHitFraction;
    m_closestHitFraction = r.m_hitFraction;
    m_collisionObject = r.m_collisionObject;
    entry = e;
    // Some shape tests deliver the normal in the object's own frame; the object's rotation then
    // takes it to world space.
    normal = normalInWorldSpace
                 ? r.m_hitNormalLocal
                 : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    return m_closestHitFraction;
  }
  ColliderEntry* entry = nullptr;
  btVector3 normal{0, 0, 0};

 private:
  const BulletWorld& w_;
  uint32_t mask_;
  uint32_t triggers_;
};

// Collects hits along the whole ray. It never lowers m_closestHitFraction, which starts at 1, so
// Bullet does not stop looking behind the first hit. The hits come in no useful order; RaycastAll
// sorts them.
class AllRay : public btCollisionWorld::RayResultCallback {
 public:
  struct Hit {
    ColliderEntry* entry;
    btScalar fraction;
    btVector3 normal;
  };
  AllRay(const BulletWorld& w, uint32_t mask, uint32_t triggers)
      : w_(w), mask_(mask), triggers_(triggers) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return w_.QueryAccepts(static_cast<const btCollisionObject*>(proxy->m_clientObject), mask_,
                           triggers_);
  }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    ColliderEntry* e = BulletWorld::EntryAt(
        r.m_collisionObject, r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1);
    if (!BulletWorld::Accepts(e, mask_, triggers_)) return m_closestHitFraction;
    btVector3 n = normalInWorldSpace
                      ? r.m_hitNormalLocal
                      : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    m_collisionObject = r.m_collisionObject;
    // One hit per collider (a mesh reports every triangle it crosses): keep the nearest.
    for (Hit& h : hits)
      if (h.entry == e) {
        // A mesh crossed at fractions 0.6 and 0.2 ends up as a single hit at 0.2, with the normal
        // of that nearer triangle.
        if (r.m_hitFraction < h.fraction) h = {e, r.m_hitFraction, n};
        return m_closestHitFraction;
      }
    hits.push_back({e, r.m_hitFraction, n});
    return m_closestHitFraction;
  }
  std::vector<Hit> hits;

 private:
  const BulletWorld& w_;
  uint32_t mask_;
  uint32_t triggers_;
};

// Gathers the colliders touched by a query sphere, each once however many contact points it has.
// Bullet may hand over the query as either side of the contact, so addSingleResult first works out
// which side is the other object.
class SphereContacts : public btCollisionWorld::ContactResultCallback {
 public:
  SphereContacts(const BulletWorld& w, const btCollisionObject* query, uint32_t mask,
                 uint32_t triggers)
      : w_(w), query_(query), mask_(mask), triggers_(triggers) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return w_.QueryAccepts(static_cast<const btCollisionObject*>(proxy->m_clientObject), mask_,
                           triggers_);
  }
  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int i0,
                           const btCollisionObjectWrapper* w1, int, int i1) override {
    // Bullet also reports points of shapes that are merely close, with a positive distance; a gap
    // above 0.0001 does not count as touching.
    if (cp.getDistance() > kTouchSlop) return 0;
    bool firstIsQuery = w0->getCollisionObject() == query_;
    const btCollisionObjectWrapper* other = firstIsQuery ? w1 : w0;
    int index = firstIsQuery ? i1 : i0;
    // When the contact carries no index, the wrapper may still name the compound's child.
    if (index < 0) index = other->m_index;
    ColliderEntry* e = BulletWorld::EntryAt(other->getCollisionObject(), index);
    if (!BulletWorld::Accepts(e, mask_, triggers_)) return 0;
    if (std::find(found.begin(), found.end(), e) == found.end()) found.push_back(e);
    return 0;
  }
  std::vector<ColliderEntry*> found;

 private:
  const BulletWorld& w_;
  const btCollisionObject* query_;
  uint32_t mask_;
  uint32_t triggers_;
};

// Carries a body's velocities over its removal, for a body that moves on to another world.
class KeepMotion {
 public:
  // Create this before RemoveRigidbody, which resets the pending motion, and let it go out of
  // scope after: the destructor writes the saved velocities into the pending record, where the
  // next world finds them when it builds the body.
  KeepMotion(const BulletWorld& w, Rigidbody& rb)
      : rb_(rb), v_(w.Velocity(rb)), av_(w.AngularVelocity(rb)) {}
  ~KeepMotion() {
    PhysicsAccess::PendingMotion(rb_).velocity = v_;
    PhysicsAccess::PendingMotion(rb_).angularVelocity = av_;
  }

 private:
  Rigidbody& rb_;
  Vec3 v_, av_;
};

// Removes an item in constant time by moving the last one into its place and correcting that one's
// index. Removing A from A, B, C leaves C, B, with C at index 0. The order changes, so no caller
// may hold positions across a removal, and the item itself is destroyed here. An item whose index
// does not lead back to it is left alone.
template <class T>
void SwapRemove(std::vector<std::unique_ptr<T>>& list, T* item) {
  size_t i = item->index;
  if (i >= list.size() || list[i].get() != item) return;
  if (i != list.size() - 1) {
    list[i] = std::move(list.back());
    list[i]->index = i;
  }
  list.pop_back();
}

RaycastHit MakeHit(const ColliderEntry* e, Vec3 origin, Vec3 dir, float reach, btScalar fraction,
                   const btVector3& normal) {
  RaycastHit hit;
  hit.collider = e->collider;
  hit.gameObject = e->collider->gameObject();
  hit.rigidbody = e->collider->AttachedRigidbody();
  // The fraction belongs to the ray as it was cast, which RayRange may have shortened, so it is
  // scaled by reach and not by the caller's maximum: fraction 0.25 of reach 40 is distance 10. The
  // direction must have unit length for the point to match.
  hit.distance = static_cast<float>(fraction) * reach;
  hit.point = origin + dir * hit.distance;
  hit.normal = FromBt(normal).Normalized();
  return hit;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Set-up

BulletWorld::BulletWorld(Scene& scene, PhysicsWorld& owner) : scene_(scene), owner_(owner) {
  // Bullet's default pools hold 4096 contact manifolds and 4096 collision algorithms, touched
  // whole when made (4.4 MB); the busiest levels keep about 130 manifolds, and beyond the pools
  // Bullet allocates as it goes.
  btDefaultCollisionConstructionInfo pools;
  pools.m_defaultMaxPersistentManifoldPoolSize = 1024;
  pools.m_defaultMaxCollisionAlgorithmPoolSize = 1024;
  config_ = std::make_unique<btDefaultCollisionConfiguration>(pools);
  dispatcher_ = std::make_unique<btCollisionDispatcher>(config_.get());
  broadphase_ = std::make_unique<btDbvtBroadphase>();
  solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
  world_ = std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(),
                                                     solver_.get(), config_.get());
  gravity_ = Physics::Gravity();
  settingsVersion_ = Physics::SettingsVersion();
  world_->setGravity(ToBt(gravity_));
  // Bounds of sleeping and static objects are refreshed by Sync only when they move.
  world_->setForceUpdateAllAabbs(false);
  // Pairs are looked for once per step rather than on every move: many movers, one search.
  broadphase_->m_deferedcollide = true;
  // The broadphase tree's shape, and with it the order in which pairs are found, follows the
  // addresses its nodes were given. Contacts are computed and solved in the order of the
  // objects' creation instead, so a run repeats step for step whatever the memory layout.
  world_->getDispatchInfo().m_deterministicOverlappingPairs = true;
  // Bullet keeps a plain pointer to the filter, so filter_ has to live as long as pairs can still
  // be formed.
  filter_ = std::make_unique<PairFilter>(*this);
  broadphase_->getOverlappingPairCache()->setOverlapFilterCallback(filter_.get());
  // Both hooks are globals of Bullet, not settings of this world. Each world installs the same two
  // functions, so it does not matter how many worlds exist or in which order they are made.
  gCalculateCombinedFrictionCallback = &CombinedFriction;
  gCalculateCombinedRestitutionCallback = &CombinedRestitution;
}

BulletWorld::~BulletWorld() {
  tearingDown_ = true;
  // Objects are destroyed before the scene's systems, so normally nothing is left here. What is
  // left belongs to objects that moved to another scene: hand them over to that scene's world.
  std::vector<Collider*> strays;
  // The component pointers are copied out first, because each removal below reorders and shortens
  // colliders_ and bodies_.
  for (auto& e : colliders_) strays.push_back(e->collider);
  std::vector<Rigidbody*> strayBodies;
  for (auto& b : bodies_) strayBodies.push_back(b->rb);
  for (Collider* c : strays) RemoveCollider(*c, false);
  for (Rigidbody* rb : strayBodies) {
    KeepMotion keep(*this, *rb);
    RemoveRigidbody(*rb);
  }
  // Only components that are active and whose new scene is running are handed over. This happens
  // after all removals, when every slot has been cleared, so the new world can fill the slots with
  // its own entries.
  for (Rigidbody* rb : strayBodies)
    if (Scene* s = rb->GetScene(); s && s != &scene_ && s->IsRunning() && rb->IsActiveAndEnabled())
      s->System<PhysicsWorld>().AddRigidbody(*rb);
  for (Collider* c : strays)
    if (Scene* s = c->GetScene(); s && s != &scene_ && s->IsRunning() && c->IsActiveAndEnabled())
      s->System<PhysicsWorld>().AddCollider(*c);
  // Done by hand so that the Bullet world goes while the dispatcher, broadphase, solver and
  // configuration it points to are still alive.
  world_.reset();
}

// Counts Bullet objects, not components: a kinematic body with three colliders adds three, a
// dynamic body with three solid colliders adds one.
size_t BulletWorld::SimulatedObjectCount() const {
  return static_cast<size_t>(world_->getNumCollisionObjects());
}

// ---------------------------------------------------------------------------------------------
// Registration

void BulletWorld::AddCollider(Collider& c) {
  // The entry is allocated on its own, so the raw pointers in the component's slot and in Bullet's
  // user pointer stay good when the vector grows or entries change places. No shape is made here;
  // that is left to BuildCollider during a Sync.
  auto e = std::make_unique<ColliderEntry>();
  e->collider = &c;
  e->index = colliders_.size();
  PhysicsAccess::Slot(c).world = &owner_;
  PhysicsAccess::Slot(c).entry = e.get();
  colliders_.push_back(std::move(e));
}

// Takes a collider out of the world, then tells the others about the contacts that ended. The
// exits are gathered before Detach, because MakeNotice reads the entry's body and velocities. They
// are sent last, when slot, list and pairs are consistent again, since a handler may call back
// into this world.
void BulletWorld::RemoveCollider(Collider& c, bool notify) {
  ColliderEntry* e = PhysicsAccess::Slot(c).entry;
  if (!e) return;
  std::vector<Notice> exits;
  CollectExits(e, exits);
  // Switched off by itself, its own object still hears of the exits; an object going away
  // (deactivated or destroyed) does not.
  const bool ownSideHears = !c.Enabled();
  // CollectExits puts the leaving collider on side a, so toA stands for its own side.
  for (Notice& n : exits) n.toA = ownSideHears;
  // Body and mode are read before Detach, which clears both.
  BodyEntry* body = e->body;
  const bool wasChild = e->mode == ColliderEntry::Mode::CompoundChild;
  Detach(*e);
  // Rebuilding at once takes the part out of the compound and releases its retired shape, so the
  // body does not go on colliding with a collider that is gone until the next Sync.
  if (wasChild && body) BuildBody(*body);
  PhysicsAccess::Slot(c).world = nullptr;
  PhysicsAccess::Slot(c).entry = nullptr;
  SwapRemove(colliders_, e);
  if (notify) Dispatch(exits);
}

void BulletWorld::AddRigidbody(Rigidbody& rb) {
  auto b = std::make_unique<BodyEntry>();
  b->rb = &rb;
  b->index = bodies_.size();
  PhysicsAccess::Slot(rb).world = &owner_;
  PhysicsAccess::Slot(rb).entry = b.get();
  bodies_.push_back(std::move(b));
  // The colliders below it now belong to it.
  for (Collider* c : rb.gameObject()->GetComponentsInChildren<Collider>(false)) {
    // Colliders already in this world are built again so that FindBody can attach them to the new
    // body; one not registered yet looks for its body when it is built. A collider below a nearer
    // Rigidbody is rebuilt too but stays with that one, since FindBody stops at the first it
    // meets.
    PhysicsSlot<ColliderEntry>& slot = PhysicsAccess::Slot(*c);
    if (slot.entry && slot.world == &owner_) slot.entry->dirty = true;
  }
}

void BulletWorld::RemoveRigidbody(Rigidbody& rb) {
  BodyEntry* b = PhysicsAccess::Slot(rb).entry;
  if (!b) return;
  // Bullet holds a plain pointer to the body, so the body has to leave the world before SwapRemove
  // destroys the entry that owns it.
  if (b->body) world_->removeRigidBody(b->body.get());
  // Its colliders become static, or join a body further up, on the next sync.
  for (ColliderEntry* e : b->attached) {
    // The colliders must not keep a pointer to an entry that is about to be destroyed. A compound
    // part also drops to mode None, because it was simulated only through this body; queries then
    // skip it until it is rebuilt.
    e->dirty = true;
    e->body = nullptr;
    if (e->mode == ColliderEntry::Mode::CompoundChild) e->mode = ColliderEntry::Mode::None;
  }
  PhysicsAccess::PendingMotion(rb) = PhysicsAccess::Pending{};  // re-enabled, it starts at rest
  PhysicsAccess::Slot(rb).world = nullptr;
  PhysicsAccess::Slot(rb).entry = nullptr;
  SwapRemove(bodies_, b);
}

// ---------------------------------------------------------------------------------------------
// Keeping the simulation in step with the scene

void BulletWorld::Sync(bool checkSettings) {
  // With checkSettings false, a Sync still handles dirty entries, moved transforms, gravity and
  // the layer matrix, but it does not look for objects that changed scene or compare component
  // settings. That keeps the Sync in front of every query cheap.
  if (checkSettings) MigrateStrays();
  if (settingsVersion_ != Physics::SettingsVersion()) {
    // The layer matrix changed: every pair has to be filtered again.
    settingsVersion_ = Physics::SettingsVersion();
    // Bullet does not filter a pair again once it exists, so every object is rebuilt, which
    // removes it from the world and adds it anew.
    for (auto& e : colliders_) e->dirty = true;
    for (auto& b : bodies_) b->dirty = true;
  }
  if (!(Physics::Gravity() == gravity_)) {
    gravity_ = Physics::Gravity();
    world_->setGravity(ToBt(gravity_));
    for (auto& b : bodies_)
      if (b->body && b->useGravity) {
        // The world's own setGravity reaches only bodies that are awake. Sleeping ones get the new
        // value here and are woken, or they would go on resting as if nothing had changed.
        b->body->setGravity(ToBt(gravity_));
        b->body->activate(true);
      }
  }

  // Bodies are compared before colliders on purpose: MarkBodyStructure also marks the attached
  // colliders dirty, and the loop below then rebuilds them within the same Sync.
  for (auto& bp : bodies_) {
    BodyEntry& b = *bp;
    if (b.dirty || !checkSettings) continue;
    const Rigidbody& rb = *b.rb;
    if (rb.isKinematic != b.kinematic || rb.gameObject()->Layer() != b.layer ||
        !Same(rb.mass, b.mass))
      MarkBodyStructure(b);
    else if (!Same(rb.drag, b.drag) || !Same(rb.angularDrag, b.angularDrag) ||
             rb.useGravity != b.useGravity)
      ApplyBodySettings(b);
  }

  // The list is a member so that its memory is reused from one Sync to the next. Colliders are
  // only collected in the loop and built after it.
  dirtyScratch_.clear();
  for (auto& ep : colliders_) {
    ColliderEntry& e = *ep;
    const Collider& c = *e.collider;
    const Transform& t = c.transform();
    // Settings are compared once per step; queries in between only look for moves.
    if (!e.dirty && checkSettings &&
        (c.gameObject()->Layer() != e.layer || c.isTrigger != e.trigger ||
         !Same(c.material, e.material) || !Same(c.Shape(), e.shapeSettings)))
      e.dirty = true;
    if (e.dirty) {
      dirtyScratch_.push_back(&e);
      continue;
    }
    if (t.Version() == e.version) continue;
    e.version = t.Version();
    // A new parent may bring a new body; a new scale needs a new shape.
    if (t.Parent() != e.parent) {
      dirtyScratch_.push_back(&e);
      continue;
    }
    // Only these two modes have a Bullet object that must follow the transform. Kinematic also
    // covers a trigger carried by a dynamic body as a separate object: it is moved here once its
    // transform has a new version.
    if (e.mode == ColliderEntry::Mode::Static || e.mode == ColliderEntry::Mode::Kinematic) {
      if (!Same(t.LossyScale(), e.scale)) {
        dirtyScratch_.push_back(&e);
        continue;
      }
      MoveOwnObject(e);
    }
    // Parts of a dynamic body move with it; a collider without a shape has nothing to move.
  }
  // Colliders go before bodies: BuildCollider attaches the shape to its body and marks that body
  // dirty, and BuildBody then puts the attached shapes into the compound. The other way round, a
  // body would be built without its new parts.
  for (ColliderEntry* e : dirtyScratch_) BuildCollider(*e);

  for (auto& bp : bodies_) {
    BodyEntry& b = *bp;
    // Step stores the version after it writes a pose back, so a different version here means that
    // something other than the simulation moved the transform.
    if (b.dirty)
      BuildBody(b);
    else if (b.body && b.rb->transform().Version() != b.version)
      Teleport(b);
  }
}

void BulletWorld::MigrateStrays() {
  // An object moved to another scene (kept across loads) takes its colliders and bodies along.
  std::vector<Collider*> cs;
  // Both lists are filled before anything is removed, because the removals reorder the vectors
  // being searched.
  std::vector<Rigidbody*> rbs;
  for (auto& e : colliders_)
    if (e->collider->GetScene() != &scene_) cs.push_back(e->collider);
  for (auto& b : bodies_)
    if (b->rb->GetScene() != &scene_) rbs.push_back(b->rb);
  for (Rigidbody* rb : rbs) {
    // This object writes the velocities at the end of the loop pass, after the body has joined its
    // new world. That is still in time, because joining only registers the body; the pending
    // motion is read when it is built.
    KeepMotion keep(*this, *rb);
    RemoveRigidbody(*rb);
    if (Scene* s = rb->GetScene(); s && s->IsRunning()) s->System<PhysicsWorld>().AddRigidbody(*rb);
  }
  for (Collider* c : cs) {
    // No exit notices go out for a change of scene; the collider's pairs are simply dropped.
    RemoveCollider(*c, false);
    if (Scene* s = c->GetScene(); s && s->IsRunning()) s->System<PhysicsWorld>().AddCollider(*c);
  }
}

// The attached colliders are marked too, because BuildCollider chooses between compound part,
// trigger and kinematic object by the state of the body. With only the body marked, they would
// keep the form chosen for the old state.
void BulletWorld::MarkBodyStructure(BodyEntry& b) {
  b.dirty = true;
  for (ColliderEntry* e : b.attached) e->dirty = true;
}

// Walks from the collider's own object toward the root and lets the first Rigidbody decide. If
// that one is disabled or registered elsewhere, the result is null even when another body sits
// higher up, and the collider is then treated as static.
BodyEntry* BulletWorld::FindBody(Collider& c) const {
  for (GameObject* g = c.gameObject(); g;
       g = g->transform().Parent() ? g->transform().Parent()->gameObject() : nullptr) {
    if (Rigidbody* rb = g->GetComponent<Rigidbody>()) {
      if (!rb->IsActiveAndEnabled() || PhysicsAccess::Slot(*rb).world != &owner_) return nullptr;
      return PhysicsAccess::Slot(*rb).entry;
    }
  }
  return nullptr;
}

// World pose of the shape, with its centre offset already applied: an unrotated, unscaled object
// at (5, 0, 0) with centre (0, 1, 0) gives (5, 1, 0). Scale is left out, since a btTransform here
// is rotation and position only; it goes into the shape instead. It reads shapeSettings, so those
// must be filled in first.
btTransform BulletWorld::ColliderFrame(const ColliderEntry& e) const {
  const Transform& t = e.collider->transform();
  return btTransform(ToBt(t.Rotation()), ToBt(t.TransformPoint(e.shapeSettings.center)));
}

// Takes a collider out of Bullet and away from its body, and leaves it in mode None without a
// shape, ready to be rebuilt or destroyed. Its own object goes before the shape it points to. A
// compound part is replaced by null in children, not erased, so the child numbers of the other
// parts still match the compound.
void BulletWorld::Detach(ColliderEntry& e) {
  if (e.object) {
    world_->removeRigidBody(e.object.get());
    e.object.reset();
  }
  if (BodyEntry* b = e.body) {
    b->attached.erase(std::remove(b->attached.begin(), b->attached.end(), &e), b->attached.end());
    if (e.mode == ColliderEntry::Mode::CompoundChild) {
      // The body's compound still points at the shape until the body is rebuilt.
      std::replace(b->children.begin(), b->children.end(), &e,
                   static_cast<ColliderEntry*>(nullptr));
      if (e.shape) b->retired.push_back(std::move(e.shape));
      b->dirty = true;
    }
    e.body = nullptr;
  }
  e.shape.reset();
  e.mesh.reset();
  e.mode = ColliderEntry::Mode::None;
}

// Makes one collider anew from its component. Everything that Sync compares is recorded first,
// even when no shape comes out of it, so a collider with bad settings is reported once and not
// tried again until something about it changes.
void BulletWorld::BuildCollider(ColliderEntry& e) {
  Collider& c = *e.collider;
  const Transform& t = c.transform();
  Detach(e);
  e.dirty = false;
  e.shapeSettings = c.Shape();
  e.trigger = c.isTrigger;
  e.material = c.material;
  e.layer = c.gameObject()->Layer();
  e.parent = t.Parent();
  e.version = t.Version();
  e.scale = t.LossyScale();

  BodyEntry* b = FindBody(c);
  // Only solid colliders of a dynamic body become parts of its compound. The flag is read from the
  // component, because the body entry's own copy is brought up to date only when the body is
  // rebuilt, which comes later in the same Sync.
  const bool part = b && !b->rb->isKinematic && !e.trigger;
  std::string error;
  e.shape = ShapeFactory::Make(e.shapeSettings, e.scale, part, e.mesh, error);
  if (!error.empty()) {
    if (e.shape)
      Log::Warning(Describe(c) + ": " + error);
    else
      Log::Error(Describe(c) + " " + error + "; it takes no part in physics");
  }
  // Mode stays None and body stays null, so neither queries nor pairs find this collider.
  if (!e.shape) return;
  e.body = b;
  if (b) b->attached.push_back(&e);
  if (part) {
    e.mode = ColliderEntry::Mode::CompoundChild;
    b->dirty = true;
    return;
  }
  // The mode is still None at this point; BuildBody makes the trigger either part of the compound
  // or an object of its own, depending on what else is attached.
  if (b && !b->rb->isKinematic) {
    // A trigger of a dynamic body: the body decides how it is carried when it is rebuilt.
    b->dirty = true;
    return;
  }
  e.mode = b ? ColliderEntry::Mode::Kinematic : ColliderEntry::Mode::Static;
  CreateOwnObject(e);
}

void BulletWorld::CreateOwnObject(ColliderEntry& e) {
  // Mass 0 makes this a static object in Bullet, one that forces and gravity do not move. There is
  // no motion state, so poses are set directly on the object.
  btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, e.shape.get(), btVector3(0, 0, 0));
  info.m_startWorldTransform = ColliderFrame(e);
  e.object = std::make_unique<btRigidBody>(info);
  e.object->setUserIndex(kColliderTag);
  e.object->setUserPointer(&e);
  int flags = e.object->getCollisionFlags();
  // A kinematic object must not also be flagged static, or Bullet never works out its velocity.
  if (e.mode == ColliderEntry::Mode::Kinematic)
    flags = (flags & ~btCollisionObject::CF_STATIC_OBJECT) | btCollisionObject::CF_KINEMATIC_OBJECT;
  // Bullet still finds contacts for such an object but does not push anything apart, which is what
  // trigger notices are built on.
  if (e.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  // The flags have to be in place before the object joins the world, because addRigidBody uses
  // them to tell static objects from moving ones.
  e.object->setCollisionFlags(flags);
  // A value of -1 sets every bit of group and mask, which leaves the choice to ShouldPair and
  // QueryAccepts. Bullet puts a static object to sleep in this call, so the wakeful state of
  // static triggers must be set after it.
  world_->addRigidBody(e.object.get(), -1, -1);
  // Static triggers stay awake so that they also notice static colliders moved into them.
  if (e.trigger && e.mode == ColliderEntry::Mode::Static)
    e.object->forceActivationState(DISABLE_DEACTIVATION);
}

void BulletWorld::MoveOwnObject(ColliderEntry& e) {
  const Transform& t = e.collider->transform();
  Vec3 p = t.TransformPoint(e.shapeSettings.center);
  Quat q = t.Rotation();
  // A NaN would spread from the pose into the broadphase bounds, so the move is refused. The
  // warned flag limits the message to one, even if the transform keeps changing to other bad
  // values.
  if (!IsFinite(p) || !IsFinite(q)) {
    if (!e.warned)
      Log::Warning(
          Describe(*e.collider) +
          " has a position or rotation that is not a finite number; it stays where it was");
    e.warned = true;
    return;
  }
  btTransform frame(ToBt(q), ToBt(p));
  e.object->setWorldTransform(frame);
  // A kinematic object keeps its old interpolation pose, since Bullet computes the velocity from
  // the way between old and new pose: 0.1 m in a step of 0.02 s reads as 5 m/s. A static object
  // gets the same pose in both places, so no motion is left between them.
  if (e.mode == ColliderEntry::Mode::Kinematic)
    e.object->activate(true);  // Bullet then derives its velocity from the move
  else
    e.object->setInterpolationWorldTransform(frame);
  // The bounds are refreshed by hand because Bullet does so by itself only for active objects, and
  // because a query may follow before the next step does.
  world_->updateSingleAabb(e.object.get());
}

// Builds or rebuilds the Bullet side of a body from its component and its attached colliders,
// whose shapes must already exist. An existing Bullet body is taken out of the world, changed and
// added again; that keeps its velocities and makes Bullet filter its pairs afresh. A kinematic
// body ends without a Bullet body.
void BulletWorld::BuildBody(BodyEntry& b) {
  Rigidbody& rb = *b.rb;
  const Transform& t = rb.transform();
  b.dirty = false;
  b.kinematic = rb.isKinematic;
  b.layer = rb.gameObject()->Layer();
  b.version = t.Version();
  if (!std::isfinite(rb.mass) || rb.mass <= 0) {
    // The entry still holds the mass seen by the last build, so the same bad value does not warn
    // again on each rebuild.
    if (!Same(rb.mass, b.mass))
      Log::Warning("Rigidbody on '" + rb.gameObject()->Name() +
                   "': the mass must be a positive number; using " +
                   (std::isfinite(rb.mass) ? "0.0001" : "1"));
  }
  b.mass = rb.mass;
  const bool hadBody = b.body != nullptr;
  if (b.body) world_->removeRigidBody(b.body.get());
  b.children.clear();
  // The Bullet body still points to the old compound, so that one stays alive until the body has
  // been given its new shape.
  std::unique_ptr<btCompoundShape> oldCompound = std::move(b.compound);

  if (b.kinematic) {
    // Each collider follows its transform on its own; nothing to simulate.
    b.body.reset();
    oldCompound.reset();
    b.retired.clear();
    b.hasSolid = false;
    ApplyPending(b, false);
    return;
  }

  Vec3 pos = t.Position();
  Quat rot = t.Rotation();
  // Teleport can skip a pose that is not finite, but a build has to give Bullet some pose, so it
  // takes the origin without rotation.
  if (!IsFinite(pos) || !IsFinite(rot)) {
    pos = {};
    rot = Quat::Identity();
  }
  const btTransform frame(ToBt(rot), ToBt(pos));
  const btTransform toBody = frame.inverse();
  // A body with nothing solid is itself its triggers (one object instead of two per bullet);
  // otherwise each trigger is an object of its own that follows the body. Mesh triggers always
  // stay on their own: Bullet cannot move a triangle mesh.
  bool anySolid = false, anyTrigger = false, anyMeshTrigger = false;
  for (const ColliderEntry* e : b.attached) {
    if (!e->shape) continue;
    (e->trigger ? anyTrigger : anySolid) = true;
    if (e->trigger && e->shapeSettings.kind == ColliderShape::Kind::Mesh) anyMeshTrigger = true;
  }
  b.triggerBody = !anySolid && anyTrigger && !anyMeshTrigger;
  for (ColliderEntry* e : b.attached) {
    if (!e->trigger || !e->shape) continue;
    // A trigger can change its form here when a solid collider comes or goes. Joining the
    // compound, it gives up its own object, or it would be in the world twice. Leaving the
    // compound, it gets mode Kinematic before CreateOwnObject runs, because that call reads the
    // mode to set the flags.
    if (b.triggerBody) {
      if (e->object) {
        world_->removeRigidBody(e->object.get());
        e->object.reset();
      }
      e->mode = ColliderEntry::Mode::CompoundChild;
    } else if (e->mode != ColliderEntry::Mode::Kinematic) {
      e->mode = ColliderEntry::Mode::Kinematic;
      CreateOwnObject(*e);
    }
  }
  // Passing false means that Bullet keeps no bounding tree over the children.
  b.compound = std::make_unique<btCompoundShape>(false);
  for (ColliderEntry* e : b.attached) {
    if (e->mode != ColliderEntry::Mode::CompoundChild || !e->shape) continue;
    // A child's pose is relative to the body: with an unrotated body at (10, 0, 0) and a collider
    // at (10, 2, 0), the child sits at (0, 2, 0). The entry is added to children right after, so
    // both lists keep the same numbering; EntryAt depends on that to turn a child index into a
    // collider.
    b.compound->addChildShape(toBody * ColliderFrame(*e), e->shape.get());
    b.children.push_back(e);
  }
  b.hasSolid = anySolid;
  // A body without solid colliders still needs a shape in Bullet; a small one keeps it out of
  // the way in the broadphase (it never pairs anyway).
  if (!b.placeholder) b.placeholder = std::make_unique<btSphereShape>(0.01f);
  btCollisionShape* shape = b.children.empty() ? static_cast<btCollisionShape*>(b.placeholder.get())
                                               : static_cast<btCollisionShape*>(b.compound.get());
  // A mass of 0 or -5 becomes 0.0001, while NaN or infinity becomes 1. Bullet must not get 0 here,
  // because it would treat the body as static.
  const btScalar mass = std::isfinite(rb.mass) ? std::max(rb.mass, 1e-4f) : 1.0f;
  // Three cases: without solid colliders the inertia is that of a ball of radius 0.5, which for
  // mass 2 is 0.4 × 2 × 0.25 = 0.2 about each axis. A single part uses the inertia of its own
  // shape. Several parts use the compound's, which Bullet estimates from the bounding box.
  btVector3 inertia(0, 0, 0);
  if (!b.hasSolid)
    btSphereShape(0.5f).calculateLocalInertia(mass, inertia);  // spins like a unit ball
  else if (b.children.size() == 1)
    b.children[0]->shape->calculateLocalInertia(mass, inertia);
  else
    shape->calculateLocalInertia(mass, inertia);

  if (!b.body) {
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
    info.m_startWorldTransform = frame;
    b.body = std::make_unique<btRigidBody>(info);
    b.body->setUserIndex(kBodyTag);
    b.body->setUserPointer(&b);
  } else {
    b.body->setCollisionShape(shape);
    b.body->setMassProps(mass, inertia);
    b.body->setWorldTransform(frame);
    b.body->setInterpolationWorldTransform(frame);
  }
  // The compound goes first, then the retired shapes, because the old compound still refers to
  // them as its children.
  oldCompound.reset();
  b.retired.clear();
  // The flags are cleared before they are set, because the Bullet body is reused and its previous
  // build may have had nothing solid in it.
  int flags = b.body->getCollisionFlags() &
              ~(btCollisionObject::CF_NO_CONTACT_RESPONSE | btCollisionObject::CF_STATIC_OBJECT |
                btCollisionObject::CF_KINEMATIC_OBJECT);
  if (!b.hasSolid) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  b.body->setCollisionFlags(flags);
  b.body->setSleepingThresholds(kSleepLinear, kSleepAngular);
  world_->addRigidBody(b.body.get(), -1, -1);
  // This comes after addRigidBody, which hands the body the world's gravity unless its flag
  // forbids it; the body's own choice must have the last word.
  ApplyBodySettings(b);
  // ApplyPending turns torques into spin through the world-space inertia, which still has to be
  // worked out from the new mass and rotation.
  b.body->updateInertiaTensor();
  ApplyPending(b, hadBody);
}

void BulletWorld::ApplyBodySettings(BodyEntry& b) {
  const Rigidbody& rb = *b.rb;
  // The copies are taken even when there is no Bullet body. Otherwise Sync would find the same
  // difference on a kinematic body at each settings check.
  b.drag = rb.drag;
  b.angularDrag = rb.angularDrag;
  b.useGravity = rb.useGravity;
  if (!b.body) return;
  b.body->setDamping(DampingFor(rb.drag), DampingFor(rb.angularDrag));
  if (rb.useGravity) {
    b.body->setFlags(b.body->getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
    b.body->setGravity(ToBt(gravity_));
  } else {
    // Without the flag, Bullet would put the world's gravity back on the body whenever it is added
    // again or the world's gravity changes.
    b.body->setFlags(b.body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    b.body->setGravity(btVector3(0, 0, 0));
  }
  b.body->activate(true);
}

void BulletWorld::ApplyPending(BodyEntry& b, bool hadBody) {
  PhysicsAccess::Pending& p = PhysicsAccess::PendingMotion(*b.rb);
  if (!b.body) return;  // kept for when the body becomes dynamic
  // Only a newly made body takes the pending velocities. A rebuilt one still has its own, and the
  // pending record, which is at rest by default, would stop it dead.
  if (!hadBody) {
    b.body->setLinearVelocity(ToBt(p.velocity));
    b.body->setAngularVelocity(ToBt(p.angularVelocity));
  }
  b.body->applyCentralForce(ToBt(p.force));
  b.body->applyTorque(ToBt(p.torque));
  b.body->applyCentralImpulse(ToBt(p.impulse));
  b.body->applyTorqueImpulse(ToBt(p.torqueImpulse));
  if (!(p.angularAcceleration == Vec3{})) {
    // Torque is inertia times angular acceleration, and Bullet stores only the inverse inertia, so
    // it is inverted back: an inverse of 5 means inertia 0.2, and 10 rad/s² then needs torque 2. A
    // determinant of 0 means the body cannot turn about some axis, so there is no inverse and the
    // request has no effect.
    btMatrix3x3 inertia = b.body->getInvInertiaTensorWorld();
    if (inertia.determinant() != 0)
      b.body->applyTorque(inertia.inverse() * ToBt(p.angularAcceleration));
  }
  if (p.sleep) {
    b.body->setActivationState(ISLAND_SLEEPING);
  } else {
    b.body->activate(true);
  }
  // Emptied once applied, so that the next rebuild does not push the body a second time.
  p = PhysicsAccess::Pending{};
}

void BulletWorld::Teleport(BodyEntry& b) {
  const Transform& t = b.rb->transform();
  // Recorded before the check for finite values, so a bad pose is passed over once and not looked
  // at again until the transform changes. The body meanwhile stays where it was.
  b.version = t.Version();
  Vec3 pos = t.Position();
  Quat rot = t.Rotation();
  if (!IsFinite(pos) || !IsFinite(rot)) return;
  btTransform frame(ToBt(rot), ToBt(pos));
  b.body->setWorldTransform(frame);
  b.body->setInterpolationWorldTransform(frame);
  b.body->activate(true);
  world_->updateSingleAabb(b.body.get());
}

// ---------------------------------------------------------------------------------------------
// Stepping

void BulletWorld::Step(float dt) {
  // Picks up transforms moved since the last Sync; component settings are not compared here.
  Sync(false);
  // Collision notices need the speed of the impact, and after the step the solver has already
  // changed it: a ball that lands at 5 m/s may read about 0 afterwards.
  for (auto& b : bodies_)
    if (b->body) b->preStepVelocity = FromBt(b->body->getLinearVelocity());
  // One step of exactly dt: the engine already runs physics at a fixed rate.
  world_->stepSimulation(dt, 0, dt);
  for (auto& bp : bodies_) {
    BodyEntry& b = *bp;
    // The transform of a sleeping body is not written, so its version stays the same and the next
    // Sync has nothing to do for it.
    if (!b.body || !b.body->isActive()) continue;
    const btTransform& tr = b.body->getWorldTransform();
    Vec3 pos = FromBt(tr.getOrigin());
    Quat rot = FromBt(tr.getRotation());
    if (!IsFinite(pos) || !IsFinite(rot)) continue;
    Transform& t = b.rb->transform();
    t.SetPositionAndRotation(pos, rot);
    // Read after the write, so that the next Sync does not take the simulation's own move for a
    // teleport and wake the body.
    b.version = t.Version();
  }
  // Runs after all poses have been written, because it calls handlers, and these should see the
  // transforms as they are after the step.
  ProcessContacts();
}

// Gives the same key whichever collider comes first: slots 7 and 3 give 3 in the upper 32 bits and
// 7 in the lower, in either order. Slots must fit into 32 bits for the keys to stay distinct.
uint64_t BulletWorld::PairKey(const Collider* a, const Collider* b) {
  uint64_t x = a->Id().slot, y = b->Id().slot;
  if (x > y) std::swap(x, y);
  return (x << 32) | y;
}

// Linear velocity of the object that carries the collider; spin is not added in. beforeStep
// matters only for parts of a dynamic body. A collider with its own kinematic object answers with
// the velocity Bullet derived for it, a static one with zero.
Vec3 BulletWorld::SideVelocity(const ColliderEntry* e, bool beforeStep) {
  if (e->mode == ColliderEntry::Mode::CompoundChild && e->body && e->body->body)
    return beforeStep ? e->body->preStepVelocity : FromBt(e->body->body->getLinearVelocity());
  if (e->mode == ColliderEntry::Mode::Kinematic && e->object)
    return FromBt(e->object->getLinearVelocity());
  return {};
}

// First folds Bullet's manifolds into one record per collider pair, then compares the records with
// pairs_: a tracked pair no longer found exits, one still found stays, and a new one enters.
// Notices are only gathered on the way. They are sent at the very end, because handlers can remove
// colliders and so change pairs_ and its index.
void BulletWorld::ProcessContacts() {
  found_.clear();
  foundIndex_.clear();
  const int manifolds = dispatcher_->getNumManifolds();
  for (int i = 0; i < manifolds; ++i) {
    const btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
    const int points = m->getNumContacts();
    // Bullet keeps a manifold while the bounds of two objects overlap, so one without points means
    // that the shapes themselves are not near each other.
    if (points == 0) continue;
    const btCollisionObject* o0 = m->getBody0();
    const btCollisionObject* o1 = m->getBody1();
    for (int k = 0; k < points; ++k) {
      const btManifoldPoint& p = m->getContactPoint(k);
      // For a compound body the contact index is the child number, so points of one manifold can
      // belong to different colliders. Pairs are therefore made per collider, not per Bullet
      // object.
      ColliderEntry* e0 = EntryAt(o0, p.m_index0);
      ColliderEntry* e1 = EntryAt(o1, p.m_index1);
      if (!e0 || !e1 || e0 == e1) continue;
      // Parts of a compound body may sit on other layers than the body's object.
      if (!Physics::LayersCollide(e0->layer, e1->layer)) continue;
      const bool trigger = e0->trigger || e1->trigger;
      if (!trigger && e0->mode != ColliderEntry::Mode::CompoundChild &&
          e1->mode != ColliderEntry::Mode::CompoundChild)
        continue;
      const uint64_t key = PairKey(e0->collider, e1->collider);
      // The index is inserted only for a new key; further points of the same pair, from this
      // manifold or another, land in the record made by the first.
      auto [it, inserted] = foundIndex_.try_emplace(key, found_.size());
      if (inserted) {
        Found f;
        f.key = key;
        f.a = e0;
        f.b = e1;
        f.trigger = trigger;
        f.minDistance = p.getDistance();
        found_.push_back(std::move(f));
      }
      Found& f = found_[it->second];
      f.minDistance = std::min(f.minDistance, p.getDistance());
      // At most four points are passed on for each pair. Further points still count for
      // minDistance, which decides whether the pair may enter.
      if (!trigger && f.contacts.size() < 4) {
        // Bullet's normal points from body 1 toward body 0.
        Vec3 n = FromBt(p.m_normalWorldOnB);
        // Another manifold may list the same two colliders the other way round. The normal is then
        // turned, so that within one record it points toward side a throughout.
        if (f.a != e0) n = -n;
        ContactPoint cp;
        cp.point = FromBt((p.m_positionWorldOnA + p.m_positionWorldOnB) * 0.5f);
        cp.normal = n;
        // Negative while the shapes overlap, positive across a small gap.
        cp.separation = static_cast<float>(p.getDistance());
        f.contacts.push_back(cp);
      }
    }
  }

  std::vector<Notice> notices;
  std::vector<ContactPair> next;
  next.reserve(pairs_.size() + found_.size());
  for (const ContactPair& p : pairs_) {
    auto it = foundIndex_.find(p.key);
    // A pair in which a collider switched between trigger and solid counts as ended. Its record
    // stays unmatched, so the loop below can start it again as the other kind.
    if (it == foundIndex_.end() || found_[it->second].trigger != p.trigger) {
      // An exit is sent only when Dispatch had got as far as sending the enter, so listeners do
      // not hear the end of something they were never told about.
      if (p.announced)
        notices.push_back(
            MakeNotice(p.trigger ? Notice::Kind::TriggerExit : Notice::Kind::CollisionExit, p));
      continue;
    }
    found_[it->second].matched = true;
    next.push_back(p);
    if (p.trigger) notices.push_back(MakeNotice(Notice::Kind::TriggerStay, next.back()));
  }
  for (Found& f : found_) {
    // The distance limit applies to new pairs alone. A gap of 0.01 does not start a pair, but one
    // that is already tracked has been matched above and goes on.
    if (f.matched || f.minDistance > kEnterSlop) continue;
    ContactPair p;
    p.key = f.key;
    p.a = f.a;
    p.b = f.b;
    p.refA = Ref<Collider>(f.a->collider);
    p.refB = Ref<Collider>(f.b->collider);
    p.trigger = f.trigger;
    p.serial = nextSerial_++;
    // Serial 0 marks notices that are sent without checking their pair, so the counter skips it
    // when it wraps around.
    if (nextSerial_ == 0) nextSerial_ = 1;
    next.push_back(p);
    Notice n = MakeNotice(p.trigger ? Notice::Kind::TriggerEnter : Notice::Kind::CollisionEnter, p);
    if (!p.trigger) {
      // Velocity of b as seen from a, taken before the step: when a falls at (0, -5, 0) onto a
      // static b, this is (0, 5, 0).
      n.relativeVelocity = SideVelocity(f.b, true) - SideVelocity(f.a, true);
      n.contacts = std::move(f.contacts);
    }
    notices.push_back(std::move(n));
  }
  // The new list and its index must be in place before Dispatch, which finds pairs by key and
  // marks them as announced.
  pairs_ = std::move(next);
  ReindexPairs();
  Dispatch(notices);
}

Notice BulletWorld::MakeNotice(Notice::Kind kind, const ContactPair& p) const {
  Notice n;
  n.kind = kind;
  n.a = p.refA;
  n.b = p.refB;
  n.key = p.key;
  const bool exit = kind == Notice::Kind::TriggerExit || kind == Notice::Kind::CollisionExit;
  // The pair of an exit has already left the list, so Dispatch must not look for it; serial 0
  // tells it so.
  n.serial = exit ? 0 : p.serial;
  // Names the body's object only when it is not the collider's own, so that an object holding both
  // is not listed twice.
  auto holder = [](const ColliderEntry* e) -> GameObject* {
    if (!e->body) return nullptr;
    GameObject* g = e->body->rb->gameObject();
    return g == e->collider->gameObject() ? nullptr : g;
  };
  n.bodyObjectA = Ref<GameObject>(holder(p.a));
  n.bodyObjectB = Ref<GameObject>(holder(p.b));
  if (kind == Notice::Kind::CollisionExit)
    n.relativeVelocity = SideVelocity(p.b, false) - SideVelocity(p.a, false);
  return n;
}

// Gathers exit notices for a collider that is leaving and erases its pairs, including those never
// announced. No pair may remain, because pairs hold plain pointers to entries and this entry is
// about to be detached and, in RemoveCollider, destroyed.
void BulletWorld::CollectExits(ColliderEntry* e, std::vector<Notice>& out) {
  bool removed = false;
  for (const ContactPair& p : pairs_) {
    if (p.a != e && p.b != e) continue;
    removed = true;
    if (!p.announced) continue;
    // Oriented so that side a is the collider leaving.
    ContactPair q = p;
    if (q.b == e) {
      std::swap(q.a, q.b);
      std::swap(q.refA, q.refB);
    }
    out.push_back(
        MakeNotice(q.trigger ? Notice::Kind::TriggerExit : Notice::Kind::CollisionExit, q));
  }
  // Nothing will be erased, so the positions in the index still fit.
  if (!removed) return;
  pairs_.erase(std::remove_if(pairs_.begin(), pairs_.end(),
                              [e](const ContactPair& p) { return p.a == e || p.b == e; }),
               pairs_.end());
  ReindexPairs();
}

void BulletWorld::ReindexPairs() {
  // The index stores positions in pairs_, so it has to be rebuilt after each change to the list's
  // order or length, before anyone looks up a key.
  pairIndex_.clear();
  for (size_t i = 0; i < pairs_.size(); ++i) pairIndex_[pairs_[i].key] = i;
}

// The key alone names two colliders, not one particular contact between them. The serial tells the
// pair a notice was made for from a later pair of the same two.
bool BulletWorld::PairCurrent(uint64_t key, uint32_t serial) const {
  auto it = pairIndex_.find(key);
  return it != pairIndex_.end() && pairs_[it->second].serial == serial;
}

void BulletWorld::Dispatch(std::vector<Notice>& notices) {
  // A scene being unloaded tells nobody: its objects are all going.
  if (tearingDown_ || scene_.GetState() != Scene::State::Running) return;
  for (const Notice& n : notices) {
    // The handler of an earlier notice may have ended this pair. An enter that was not sent yet is
    // then dropped, and since the pair was not announced, no exit was sent for it either.
    if (n.serial && !PairCurrent(n.key, n.serial)) continue;
    // Marked before sending: if the handler itself removes one of the colliders, CollectExits
    // already sees the pair as announced and produces its exit.
    if (n.kind == Notice::Kind::TriggerEnter || n.kind == Notice::Kind::CollisionEnter)
      pairs_[pairIndex_[n.key]].announced = true;
    if (n.toA && !NoticeSender::Send(n, true)) continue;
    // The first side's handlers may have ended the pair (switched a collider off, destroyed an
    // object): then the exit has gone out already and the rest of this notice is dropped.
    if (n.serial && !PairCurrent(n.key, n.serial)) continue;
    NoticeSender::Send(n, false);
  }
}

// ---------------------------------------------------------------------------------------------
// Filtering

ColliderEntry* BulletWorld::EntryAt(const btCollisionObject* o, int childIndex) {
  // Finds the collider behind a hit or contact. A collider's own object stands for itself and
  // ignores the index, which may be a triangle number there; for a body the index picks the
  // compound's child. The result can be null, for example for a detached part, so callers have to
  // check it.
  if (!o) return nullptr;
  if (o->getUserIndex() == kColliderTag) return static_cast<ColliderEntry*>(o->getUserPointer());
  if (o->getUserIndex() == kBodyTag) {
    auto* b = static_cast<BodyEntry*>(o->getUserPointer());
    if (childIndex >= 0 && static_cast<size_t>(childIndex) < b->children.size())
      return b->children[static_cast<size_t>(childIndex)];
    // With a single child, an index of -1 or one out of range can only mean that child. With
    // several children the hit cannot be assigned, and the result is null.
    if (b->children.size() == 1) return b->children[0];
  }
  return nullptr;
}

bool BulletWorld::Accepts(const ColliderEntry* e, uint32_t mask, uint32_t triggers) {
  if (!e || e->mode == ColliderEntry::Mode::None) return false;
  // The object's layer as it is now, even if it changed since the last step.
  const unsigned layer = static_cast<unsigned>(e->collider->gameObject()->Layer());
  // The cast turns a negative layer into a huge number, so one comparison refuses both ends, and
  // the shift stays below 32 bits. Mask 4 lets only layer 2 through.
  if (layer >= 32 || !((mask >> layer) & 1u)) return false;
  // A trigger counts only on the layers the query lets triggers count on.
  return !e->trigger || ((triggers >> layer) & 1u);
}

// Judges by the copies kept in the entries, not by the components, so mode, layer, trigger flag
// and body must be filled in before Bullet looks for pairs. Both kinds of tagged object are first
// reduced to the same few facts; an object without a tag is not valid and pairs with nothing.
bool BulletWorld::ShouldPair(const btCollisionObject* a, const btCollisionObject* b) const {
  struct Side {
    bool valid = false;
    int layer = 0;
    bool trigger = false;
    bool dynamic = false;
    const BodyEntry* body = nullptr;
  };
  auto describe = [](const btCollisionObject* o) {
    Side s;
    if (o->getUserIndex() == kColliderTag) {
      auto* e = static_cast<const ColliderEntry*>(o->getUserPointer());
      s.valid = e->mode == ColliderEntry::Mode::Static || e->mode == ColliderEntry::Mode::Kinematic;
      s.layer = e->layer;
      s.trigger = e->trigger;
      s.body = e->body;
    } else if (o->getUserIndex() == kBodyTag) {
      auto* bd = static_cast<const BodyEntry*>(o->getUserPointer());
      s.valid = bd->hasSolid || bd->triggerBody;
      s.trigger = bd->triggerBody;
      // Only the layer of the body's object is known here. ProcessContacts checks the layers again
      // for each part.
      s.layer = bd->layer;
      s.dynamic = true;
      s.body = bd;
    }
    return s;
  };
  const Side sa = describe(a), sb = describe(b);
  if (!sa.valid || !sb.valid) return false;
  // The null test matters: static colliders have no body, and two nulls must not count as the same
  // one.
  if (sa.body && sa.body == sb.body) return false;  // parts of one body never meet
  if (!Physics::LayersCollide(sa.layer, sb.layer)) return false;
  if (sa.trigger || sb.trigger) return true;
  // Two solids meet only when one of them is simulated: static and kinematic colliders pass
  // through each other without notices.
  return sa.dynamic || sb.dynamic;
}

bool BulletWorld::QueryAccepts(const btCollisionObject* o, uint32_t mask, uint32_t triggers) const {
  if (o->getUserIndex() == kColliderTag)
    return Accepts(static_cast<const ColliderEntry*>(o->getUserPointer()), mask, triggers);
  if (o->getUserIndex() == kBodyTag) {  // its parts are tested one by one as they are hit
    auto* b = static_cast<const BodyEntry*>(o->getUserPointer());
    // A body with neither is nothing but its placeholder sphere, which no query should hit.
    return b->hasSolid || b->triggerBody;
  }
  return false;
}

// ---------------------------------------------------------------------------------------------
// Queries

bool BulletWorld::RayRange(Vec3 origin, Vec3 dir, float maxDistance, float& reach) const {
  (void)dir;
  // NaN is asked for by name, because the comparison with 0 would be false for it.
  if (std::isnan(maxDistance) || maxDistance <= 0) return false;
  // Nothing lies beyond the bounds of everything in the world, so a long ray is cut there:
  // an endless ray would lose all precision in Bullet's hit fraction.
  btVector3 lo, hi;
  bool any = false;
  // Bullet's broadphase keeps its objects in two trees, and the root volume of each encloses
  // everything in it. An empty tree has no root and is passed over; if both are empty there is
  // nothing to hit.
  for (const btDbvt& set : broadphase_->m_sets) {
    if (!set.m_root) continue;
    btVector3 mn = set.m_root->volume.Mins(), mx = set.m_root->volume.Maxs();
    if (!any) {
      lo = mn;
      hi = mx;
      any = true;
    } else {
      lo.setMin(mn);
      hi.setMax(mx);
    }
  }
  if (!any) return false;
  float far = 0;
  for (int i = 0; i < 8; ++i) {
    Vec3 corner{static_cast<float>((i & 1) ? hi.x() : lo.x()),
                static_cast<float>((i & 2) ? hi.y() : lo.y()),
                static_cast<float>((i & 4) ? hi.z() : lo.z())};
    // No object can be farther away than the farthest corner of the bounds. For bounds from -10 to
    // 10 on each axis and a ray from the middle, that is about 17.3, so even an infinite ray is
    // cast with a reach of about 18.3. The extra 1 keeps the far end clear of the bounds.
    far = std::max(far, Distance(corner, origin));
  }
  reach = std::min(maxDistance, far + 1.0f);
  return reach > 0;
}

bool BulletWorld::Raycast(Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance,
                          uint32_t mask, uint32_t triggers) {
  if (!IsFinite(origin) || !IsFinite(direction)) return false;
  const float len = direction.Length();
  // A zero or nearly zero direction has no heading, and dividing by its length would give useless
  // values.
  if (!(len > 1e-12f)) return false;
  const Vec3 dir = direction / len;
  Sync(false);
  float reach;
  if (!RayRange(origin, dir, maxDistance, reach)) return false;
  const btVector3 from = ToBt(origin), to = ToBt(origin + dir * reach);
  ClosestRay cb(*this, mask, triggers);
  world_->rayTest(from, to, cb);
  // The caller's hit is written only on success; each return of false leaves it as it was.
  if (!cb.entry) return false;
  hit = MakeHit(cb.entry, origin, dir, reach, cb.m_closestHitFraction, cb.normal);
  return true;
}

std::vector<RaycastHit> BulletWorld::RaycastAll(Vec3 origin, Vec3 direction, float maxDistance,
                                                uint32_t mask, uint32_t triggers) {
  std::vector<RaycastHit> out;
  if (!IsFinite(origin) || !IsFinite(direction)) return out;
  const float len = direction.Length();
  if (!(len > 1e-12f)) return out;
  const Vec3 dir = direction / len;
  Sync(false);
  float reach;
  if (!RayRange(origin, dir, maxDistance, reach)) return out;
  AllRay cb(*this, mask, triggers);
  world_->rayTest(ToBt(origin), ToBt(origin + dir * reach), cb);
  out.reserve(cb.hits.size());
  for (const AllRay::Hit& h : cb.hits)
    out.push_back(MakeHit(h.entry, origin, dir, reach, h.fraction, h.normal));
  // Bullet reports hits in the order of its own search. The sort is stable, so hits at equal
  // distance keep the order in which they were found.
  std::stable_sort(out.begin(), out.end(), [](const RaycastHit& a, const RaycastHit& b) {
    return a.distance < b.distance;
  });
  return out;
}

std::vector<Collider*> BulletWorld::OverlapSphere(Vec3 center, float radius, uint32_t mask,
                                                  uint32_t triggers) {
  std::vector<Collider*> out;
  if (!IsFinite(center) || !std::isfinite(radius) || radius <= 0) return out;
  Sync(false);
  btSphereShape sphere(radius);
  // This object is never added to the world, so it forms no tracked pairs and raises no notices;
  // it only has to live until contactTest returns.
  btCollisionObject query;
  query.setCollisionShape(&sphere);
  query.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(center)));
  SphereContacts cb(*this, &query, mask, triggers);
  world_->contactTest(&query, cb);
  out.reserve(cb.found.size());
  for (ColliderEntry* e : cb.found) out.push_back(e->collider);
  return out;
}

// ---------------------------------------------------------------------------------------------
// Body motion

Vec3 BulletWorld::Velocity(const Rigidbody& rb) const {
  // The answer comes from one of three places: the Bullet body of a dynamic body, the collider
  // objects of a kinematic one, or the pending motion while nothing has been built yet.
  // AngularVelocity follows the same order.
  const BodyEntry* b = PhysicsAccess::Slot(rb).entry;
  if (b && b->body) return FromBt(b->body->getLinearVelocity());
  // The entry's kinematic flag is a copy made by BuildBody, so it means something only once the
  // entry is no longer dirty.
  if (b && !b->dirty && b->kinematic) {
    // A kinematic body moves as its transform is moved; Bullet derives the velocity.
    for (const ColliderEntry* e : b->attached)
      if (e->object) return FromBt(e->object->getLinearVelocity());
    return {};
  }
  return PhysicsAccess::PendingMotion(rb).velocity;
}

Vec3 BulletWorld::AngularVelocity(const Rigidbody& rb) const {
  const BodyEntry* b = PhysicsAccess::Slot(rb).entry;
  if (b && b->body) return FromBt(b->body->getAngularVelocity());
  if (b && !b->dirty && b->kinematic) {
    for (const ColliderEntry* e : b->attached)
      if (e->object) return FromBt(e->object->getAngularVelocity());
    return {};
  }
  return PhysicsAccess::PendingMotion(rb).angularVelocity;
}

// Sets either velocity, chosen by the angular flag. Without a Bullet body the value goes into the
// pending motion; for a kinematic body it waits there until the body turns dynamic.
void BulletWorld::SetVelocity(Rigidbody& rb, Vec3 v, bool angular) {
  if (!IsFinite(v)) {
    Log::Warning("Rigidbody on '" + rb.gameObject()->Name() +
                 "': a velocity that is not a finite number was ignored");
    return;
  }
  BodyEntry* b = PhysicsAccess::Slot(rb).entry;
  if (b && b->body) {
    if (angular)
      b->body->setAngularVelocity(ToBt(v));
    else
      b->body->setLinearVelocity(ToBt(v));
    // Bullet does not move a sleeping body, whatever its velocity, so it has to be woken.
    b->body->activate(true);
    return;
  }
  (angular ? PhysicsAccess::PendingMotion(rb).angularVelocity
           : PhysicsAccess::PendingMotion(rb).velocity) = v;
}

void BulletWorld::AddForce(Rigidbody& rb, Vec3 v, int mode, bool torque) {
  if (!IsFinite(v)) {
    Log::Warning("Rigidbody on '" + rb.gameObject()->Name() +
                 "': a force that is not a finite number was ignored");
    return;
  }
  BodyEntry* b = PhysicsAccess::Slot(rb).entry;
  if (!b || !b->body) {
    // Kinematic bodies ignore forces; a body not built yet gets them when it is.
    if (!(b && !b->dirty && b->kinematic))
      PhysicsAccess::AddPending(rb, v, static_cast<ForceMode>(mode), torque);
    return;
  }
  btRigidBody& body = *b->body;
  const btVector3 bv = ToBt(v);
  switch (static_cast<ForceMode>(mode)) {
    case ForceMode::Force:
      torque ? body.applyTorque(bv) : body.applyCentralForce(bv);
      break;
    case ForceMode::Acceleration:
      if (torque) {
        // Same conversion as in ApplyPending: the stored inverse inertia is inverted back to turn
        // an angular acceleration into a torque.
        btMatrix3x3 inv = body.getInvInertiaTensorWorld();
        if (inv.determinant() != 0) body.applyTorque(inv.inverse() * bv);
      } else {
        // Bullet keeps the inverse mass, so the force is the acceleration divided by it:
        // acceleration 3 with mass 2, inverse 0.5, gives force 6. An inverse mass of 0 gives no
        // force instead of a division by zero.
        body.applyCentralForce(bv * (body.getInvMass() > 0 ? 1 / body.getInvMass() : 0));
      }
      break;
    // Impulses change the velocity at once, by impulse over mass: 10 on mass 2 adds 5 m/s. Forces
    // and torques are only summed up here and act over the coming step.
    case ForceMode::Impulse:
      torque ? body.applyTorqueImpulse(bv) : body.applyCentralImpulse(bv);
      break;
    // Added straight to the current velocity, so mass and inertia play no part.
    case ForceMode::VelocityChange:
      if (torque)
        body.setAngularVelocity(body.getAngularVelocity() + bv);
      else
        body.setLinearVelocity(body.getLinearVelocity() + bv);
      break;
  }
  body.activate(true);
}

void BulletWorld::SetSleeping(Rigidbody& rb, bool sleep) {
  BodyEntry* b = PhysicsAccess::Slot(rb).entry;
  if (b && b->body) {
    if (sleep) {
      // The velocities are cleared first; otherwise the body would carry on at its old speed when
      // something wakes it.
      b->body->setLinearVelocity(btVector3(0, 0, 0));
      b->body->setAngularVelocity(btVector3(0, 0, 0));
      b->body->setActivationState(ISLAND_SLEEPING);
    } else {
      b->body->activate(true);
    }
    return;
  }
  PhysicsAccess::PendingMotion(rb).sleep = sleep;
}

bool BulletWorld::IsSleeping(const Rigidbody& rb) const {
  const BodyEntry* b = PhysicsAccess::Slot(rb).entry;
  if (b && b->body) return !b->body->isActive();
  // A kinematic body that has been built never counts as asleep, whatever its pending record says.
  // Before the build, the pending wish is the answer.
  if (b && !b->dirty && b->kinematic) return false;
  return PhysicsAccess::PendingMotion(rb).sleep;
}

}  // namespace ts
