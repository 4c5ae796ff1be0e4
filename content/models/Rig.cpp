/*
 * Describes a fixed limb tree in one table and creates it as scene objects. Build walks the limbs
 * in enum order, hangs each under its parent's transform and places it at the offset worked out
 * from the Shape. Names and paths come from the same table, so a path always matches the objects
 * Build names.
 */
#include "content/models/Rig.h"

namespace ts {

namespace {

struct LimbInfo {
  const char* name;
  const char* path;
  Rig::Limb parent;
};

// Indexed by Rig::Limb, so the rows must stay in enum order, and each parent must come before its
// children. Hips is its own parent: a loop that climbs the tree must stop there or it never ends.
constexpr LimbInfo kLimbs[Rig::kLimbCount] = {
    {"Hips", "Hips", Rig::Hips},
    {"Spine", "Hips/Spine", Rig::Hips},
    {"Chest", "Hips/Spine/Chest", Rig::Spine},
    {"Neck", "Hips/Spine/Chest/Neck", Rig::Chest},
    {"Head", "Hips/Spine/Chest/Neck/Head", Rig::Neck},
    {"UpperArmL", "Hips/Spine/Chest/UpperArmL", Rig::Chest},
    {"ForearmL", "Hips/Spine/Chest/UpperArmL/ForearmL", Rig::UpperArmL},
    {"HandL", "Hips/Spine/Chest/UpperArmL/ForearmL/HandL", Rig::ForearmL},
    {"UpperArmR", "Hips/Spine/Chest/UpperArmR", Rig::Chest},
    {"ForearmR", "Hips/Spine/Chest/UpperArmR/ForearmR", Rig::UpperArmR},
    {"HandR", "Hips/Spine/Chest/UpperArmR/ForearmR/HandR", Rig::ForearmR},
    {"ThighL", "Hips/ThighL", Rig::Hips},
    {"ShinL", "Hips/ThighL/ShinL", Rig::ThighL},
    {"FootL", "Hips/ThighL/ShinL/FootL", Rig::ShinL},
    {"ThighR", "Hips/ThighR", Rig::Hips},
    {"ShinR", "Hips/ThighR/ShinR", Rig::ThighR},
    {"FootR", "Hips/ThighR/ShinR/FootR", Rig::ShinR},
};

// Turns a right-side joint into the left one: the shoulder {0.2, 0.24, 0} becomes {-0.2, 0.24, 0}.
Vec3 MirrorX(Vec3 v) {
  return {-v.x, v.y, v.z};
}

}  // namespace

std::string_view Rig::Name(Limb limb) {
  return kLimbs[limb].name;
}
std::string_view Rig::Path(Limb limb) {
  return kLimbs[limb].path;
}
Rig::Limb Rig::Parent(Limb limb) {
  return kLimbs[limb].parent;
}

Vec3 Rig::Offset(const Shape& s, Limb limb) {
  switch (limb) {
    case Hips:
      return s.hips;
    case Spine:
      return s.spine;
    case Chest:
      return s.chest;
    case Neck:
      return s.neck;
    case Head:
      return s.head;
    case UpperArmL:
      return MirrorX(s.shoulderR);
    case UpperArmR:
      return s.shoulderR;
    case ForearmL:
    case ForearmR:
      // Elbows, wrists, knees and ankles lie one bone length straight below their parent joint,
      // the same on both sides.
      return {0, -s.upperArm, 0};
    case HandL:
    case HandR:
      return {0, -s.forearm, 0};
    case ThighL:
      return MirrorX(s.hipR);
    case ThighR:
      return s.hipR;
    case ShinL:
    case ShinR:
      return {0, -s.thigh, 0};
    case FootL:
    case FootR:
      return {0, -s.shin, 0};
    case kLimbCount:
      break;
  }
  return {};
}

Rig::Limbs Rig::Build(Scene& scene, Transform* parent, const Shape& shape) {
  Limbs limbs{};
  for (int i = 0; i < kLimbCount; ++i) {
    Limb l = static_cast<Limb>(i);
    Transform* p = l == Hips ? parent : &limbs[Parent(l)]->transform();
    limbs[i] = scene.CreateObject(std::string(Name(l)), p);
    limbs[i]->transform().SetLocalPosition(Offset(shape, l));
  }
  return limbs;
}

Rig::Limbs Rig::Build(Scene& scene, Transform* parent, const Shape& shape,
                      std::initializer_list<Limb> only) {
  // Marks each requested limb and its ancestors up to the hips, so no limb is created without its
  // parent: {Head} marks Head, Neck, Chest, Spine and Hips. An empty list creates nothing.
  std::array<bool, kLimbCount> wanted{};
  for (Limb l : only)
    for (Limb a = l;; a = Parent(a)) {
      wanted[a] = true;
      if (a == Hips) break;
    }
  // Limbs that were not wanted stay nullptr in the result.
  Limbs limbs{};
  for (int i = 0; i < kLimbCount; ++i) {
    if (!wanted[i]) continue;
    Limb l = static_cast<Limb>(i);
    Transform* p = l == Hips ? parent : &limbs[Parent(l)]->transform();
    limbs[i] = scene.CreateObject(std::string(Name(l)), p);
    limbs[i]->transform().SetLocalPosition(Offset(shape, l));
  }
  return limbs;
}

}  // namespace ts
