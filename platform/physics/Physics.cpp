/*
 * Routes scene queries to a physics world and keeps the settings shared by all scenes. A query
 * finds the world of the active scene, or of the scene passed in, and hands over the work together
 * with the layers whose triggers count; without a world it reports no hit or an empty list.
 * Linecasts are first turned into ray casts of limited length. Settings sit in one static object,
 * where a change of gravity or of the layer matrix also raises a version number.
 */
#include "platform/physics/Physics.h"

#include <array>
#include <cmath>
#include <string>

#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/physics/PhysicsWorld.h"

namespace ts {

namespace {

struct Settings {
  Vec3 gravity{0, -9.81f, 0};
  bool queriesHitTriggers = true;
  // The matrix is kept symmetric: IgnoreLayerCollision writes both rows, so a lookup needs to read
  // just one.
  std::array<uint32_t, Layers::kCount> ignore{};  // bit b of row a: a and b never pair
  uint32_t version = 1;
};

Settings& S() {
  // Built on first use, so code that runs during static initialisation elsewhere can already read
  // or change the settings.
  static Settings s;
  return s;
}

bool ValidLayer(int layer) {
  return layer >= 0 && layer < Layers::kCount;
}

// The world of the scene queries run on; none when no scene is loaded. Queries never create a
// world: a scene without colliders has nothing to hit.
PhysicsWorld* WorldOf(Scene* scene) {
  return scene ? scene->FindSystem<PhysicsWorld>() : nullptr;
}
PhysicsWorld* ActiveWorld() {
  return WorldOf(SceneManager::Active());
}

// The layers on which triggers count as hits for queries that follow the global setting.
uint32_t GlobalTriggers() {
  // Turns the global switch into a layer mask, the form the world's queries take: all layers when
  // on, none when off.
  return S().queriesHitTriggers ? Layers::kAll : 0u;
}

// Returns false when start and end coincide, as such a segment has no direction to cast along. dir
// is left unnormalised, with its length returned separately.
bool LineToRay(Vec3 start, Vec3 end, Vec3& dir, float& length) {
  dir = end - start;
  length = dir.Length();
  return length > 0;
}

}  // namespace

bool Physics::Raycast(Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance,
                      uint32_t layerMask) {
  PhysicsWorld* w = ActiveWorld();
  return w && w->Raycast(origin, direction, hit, maxDistance, layerMask, GlobalTriggers());
}

bool Physics::Raycast(Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance,
                      uint32_t layerMask, uint32_t triggerLayers) {
  PhysicsWorld* w = ActiveWorld();
  return w && w->Raycast(origin, direction, hit, maxDistance, layerMask, triggerLayers);
}

bool Physics::Raycast(Vec3 origin, Vec3 direction, float maxDistance, uint32_t layerMask) {
  RaycastHit hit;
  return Raycast(origin, direction, hit, maxDistance, layerMask);
}

std::vector<RaycastHit> Physics::RaycastAll(Vec3 origin, Vec3 direction, float maxDistance,
                                            uint32_t layerMask) {
  PhysicsWorld* w = ActiveWorld();
  if (!w) return {};
  return w->RaycastAll(origin, direction, maxDistance, layerMask, GlobalTriggers());
}

bool Physics::Linecast(Vec3 start, Vec3 end, RaycastHit& hit, uint32_t layerMask) {
  Vec3 dir;
  float length;
  if (!LineToRay(start, end, dir, length)) return false;
  // The segment's length becomes the maximum distance, so nothing beyond `end` is hit. From (0, 0,
  // 0) to (0, 0, 5) the ray runs along z for at most 5 units.
  return Raycast(start, dir, hit, length, layerMask);
}

bool Physics::Linecast(Vec3 start, Vec3 end, uint32_t layerMask) {
  RaycastHit hit;
  return Linecast(start, end, hit, layerMask);
}

std::vector<Collider*> Physics::OverlapSphere(Vec3 center, float radius, uint32_t layerMask) {
  PhysicsWorld* w = ActiveWorld();
  if (!w) return {};
  return w->OverlapSphere(center, radius, layerMask, GlobalTriggers());
}

bool Physics::Raycast(Scene& scene, Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance,
                      uint32_t layerMask) {
  PhysicsWorld* w = WorldOf(&scene);
  return w && w->Raycast(origin, direction, hit, maxDistance, layerMask, GlobalTriggers());
}

std::vector<RaycastHit> Physics::RaycastAll(Scene& scene, Vec3 origin, Vec3 direction,
                                            float maxDistance, uint32_t layerMask) {
  PhysicsWorld* w = WorldOf(&scene);
  if (!w) return {};
  return w->RaycastAll(origin, direction, maxDistance, layerMask, GlobalTriggers());
}

bool Physics::Linecast(Scene& scene, Vec3 start, Vec3 end, RaycastHit& hit, uint32_t layerMask) {
  Vec3 dir;
  float length;
  if (!LineToRay(start, end, dir, length)) return false;
  return Raycast(scene, start, dir, hit, length, layerMask);
}

std::vector<Collider*> Physics::OverlapSphere(Scene& scene, Vec3 center, float radius,
                                              uint32_t layerMask) {
  PhysicsWorld* w = WorldOf(&scene);
  if (!w) return {};
  return w->OverlapSphere(center, radius, layerMask, GlobalTriggers());
}

void Physics::SetQueriesHitTriggers(bool hit) {
  // No version bump is needed here, because GlobalTriggers reads the flag afresh for each query
  // that follows it.
  S().queriesHitTriggers = hit;
}
bool Physics::QueriesHitTriggers() {
  return S().queriesHitTriggers;
}
Vec3 Physics::Gravity() {
  return S().gravity;
}

void Physics::SetGravity(Vec3 g) {
  // One NaN or infinite component rejects the whole vector, since it would spread into the
  // velocities and positions computed from it.
  if (!std::isfinite(g.x) || !std::isfinite(g.y) || !std::isfinite(g.z)) {
    Log::Error("Physics::SetGravity: the gravity must be finite; kept the previous value");
    return;
  }
  S().gravity = g;
  ++S().version;
}

void Physics::IgnoreLayerCollision(int a, int b, bool ignore) {
  if (!ValidLayer(a) || !ValidLayer(b)) {
    Log::Error("Physics::IgnoreLayerCollision: layers must be 0 to 31, got " + std::to_string(a) +
               " and " + std::to_string(b));
    return;
  }
  // Ignoring layers 2 and 5 sets bit 5 (32) in row 2 and bit 2 (4) in row 5. When a equals b, both
  // writes touch the same bit, which governs a layer's pairs with itself.
  uint32_t bitB = 1u << b, bitA = 1u << a;
  if (ignore) {
    S().ignore[a] |= bitB;
    S().ignore[b] |= bitA;
  } else {
    S().ignore[a] &= ~bitB;
    S().ignore[b] &= ~bitA;
  }
  ++S().version;
}

bool Physics::GetIgnoreLayerCollision(int a, int b) {
  // An invalid layer reads as not ignored, so LayersCollide answers true for it. The check also
  // guards the array access and the shift.
  if (!ValidLayer(a) || !ValidLayer(b)) return false;
  return (S().ignore[a] >> b) & 1u;
}

bool Physics::LayersCollide(int a, int b) {
  return !GetIgnoreLayerCollision(a, b);
}

void Physics::ResetSettings() {
  // The version must keep rising across a reset. Going from 7 to 8 shows as a change, while the
  // fresh object's 1 could match a number that a reader had remembered from earlier.
  uint32_t v = S().version;
  S() = Settings{};
  S().version = v + 1;
}

uint32_t Physics::SettingsVersion() {
  return S().version;
}

}  // namespace ts
