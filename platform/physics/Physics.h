#pragma once
// Physics queries and settings shared by every scene. The queries run on the active scene's
// world (SceneManager::Active()), or on the scene given as first argument, and see every
// collider where its transform is now, even if it moved this frame.
//
// Layer masks test the layer of the hit collider's own object. Whether triggers count as hits
// is one global setting (on by default), except for the ray cast that names the layers on which
// triggers count. A ray that starts inside a collider does not hit that collider.
//
// Units: world units (metres) and seconds; gravity in units per second², (0, −9.81, 0) by
// default. Directions need not be normalised; a zero direction hits nothing. Cost: a query first
// pushes the transforms moved since the last step (one version check per collider), then one
// Bullet broadphase walk; RaycastAll and OverlapSphere allocate their result. Main thread only.
#include <cstdint>
#include <limits>
#include <vector>

#include "platform/core/Layers.h"
#include "platform/core/Math.h"
#include "platform/physics/RaycastHit.h"

namespace ts {

class Collider;
class Scene;

class Physics {
 public:
  static constexpr float kInfinity = std::numeric_limits<float>::infinity();

  // First hit along the ray within maxDistance. The direction need not be unit length.
  static bool Raycast(Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance = kInfinity,
                      uint32_t layerMask = Layers::kAll);
  // The same, with triggers counting as hits only on the layers of `triggerLayers` (within
  // `layerMask`), whatever the global setting: a ray that must meet some trigger volumes (tap
  // targets) and pass through all others (a grenade's blast, a bullet).
  static bool Raycast(Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance,
                      uint32_t layerMask, uint32_t triggerLayers);
  static bool Raycast(Vec3 origin, Vec3 direction, float maxDistance = kInfinity,
                      uint32_t layerMask = Layers::kAll);
  // Every collider the ray passes through, once each, nearest first.
  static std::vector<RaycastHit> RaycastAll(Vec3 origin, Vec3 direction,
                                            float maxDistance = kInfinity,
                                            uint32_t layerMask = Layers::kAll);
  // First hit on the segment from start to end.
  static bool Linecast(Vec3 start, Vec3 end, RaycastHit& hit, uint32_t layerMask = Layers::kAll);
  static bool Linecast(Vec3 start, Vec3 end, uint32_t layerMask = Layers::kAll);
  // Colliders touching or inside the sphere, in no particular order.
  static std::vector<Collider*> OverlapSphere(Vec3 center, float radius,
                                              uint32_t layerMask = Layers::kAll);

  // The same queries on a given scene.
  static bool Raycast(Scene& scene, Vec3 origin, Vec3 direction, RaycastHit& hit,
                      float maxDistance = kInfinity, uint32_t layerMask = Layers::kAll);
  static std::vector<RaycastHit> RaycastAll(Scene& scene, Vec3 origin, Vec3 direction,
                                            float maxDistance = kInfinity,
                                            uint32_t layerMask = Layers::kAll);
  static bool Linecast(Scene& scene, Vec3 start, Vec3 end, RaycastHit& hit,
                       uint32_t layerMask = Layers::kAll);
  static std::vector<Collider*> OverlapSphere(Scene& scene, Vec3 center, float radius,
                                              uint32_t layerMask = Layers::kAll);

  // Settings, shared by every scene and kept across scene loads.
  static void SetQueriesHitTriggers(bool hit);
  static bool QueriesHitTriggers();
  static Vec3 Gravity();
  static void SetGravity(Vec3 g);
  // Objects on layers a and b never pair: no contacts, no trigger or collision notices.
  static void IgnoreLayerCollision(int a, int b, bool ignore = true);
  static bool GetIgnoreLayerCollision(int a, int b);
  static bool LayersCollide(int a, int b);
  // Back to the defaults: gravity (0, -9.81, 0), queries hit triggers, every layer pair collides.
  static void ResetSettings();
  // Bumped whenever the layer matrix or the gravity changes (worlds refresh on the next step).
  static uint32_t SettingsVersion();
};

}  // namespace ts
