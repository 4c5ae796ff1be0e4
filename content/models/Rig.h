#pragma once
// The limb hierarchy shared by the soldier and the zombies, so that one set of clips poses them
// all. Every limb is an object named after it; its rest rotation is the identity (limbs hang
// straight down along -y, the body faces +z, its right side is +x) and the skeleton's shape
// lives in the limbs' positions.
//
//   Hips ─ Spine ─ Chest ─ Neck ─ Head
//        │               ├ UpperArmL ─ ForearmL ─ HandL
//        │               └ UpperArmR ─ ForearmR ─ HandR
//        ├ ThighL ─ ShinL ─ FootL
//        └ ThighR ─ ShinR ─ FootR
#include <array>
#include <initializer_list>
#include <string_view>

#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Scene.h"

namespace ts {

class Rig {
 public:
  // In hierarchy order: every limb comes after its parent.
  enum Limb {
    Hips,
    Spine,
    Chest,
    Neck,
    Head,
    UpperArmL,
    ForearmL,
    HandL,
    UpperArmR,
    ForearmR,
    HandR,
    ThighL,
    ShinL,
    FootL,
    ThighR,
    ShinR,
    FootR,
    kLimbCount
  };

  // Joint offsets from the parent joint; left-side joints mirror the right-side ones.
  struct Shape {
    Vec3 hips{0, 0.99f, 0};  // from the model root, which stands on the ground
    Vec3 spine{0, 0.08f, 0};
    Vec3 chest{0, 0.22f, 0};
    Vec3 neck{0, 0.28f, 0};
    Vec3 head{0, 0.09f, 0};
    Vec3 shoulderR{0.2f, 0.24f, 0};  // from the chest
    float upperArm = 0.29f;
    float forearm = 0.26f;
    Vec3 hipR{0.1f, -0.05f, 0};  // from the hips
    float thigh = 0.44f;
    float shin = 0.42f;
  };

  using Limbs = std::array<GameObject*, kLimbCount>;

  static std::string_view Name(Limb limb);
  // Path below the animated object's model, for example "Hips/Spine/Chest/UpperArmR".
  static std::string_view Path(Limb limb);
  static Limb Parent(Limb limb);  // Hips for Hips
  // Offset of a joint from its parent's joint.
  static Vec3 Offset(const Shape& shape, Limb limb);

  // Builds the whole skeleton under `parent`, or only `only` and their ancestors.
  static Limbs Build(Scene& scene, Transform* parent, const Shape& shape);
  static Limbs Build(Scene& scene, Transform* parent, const Shape& shape,
                     std::initializer_list<Limb> only);
};

}  // namespace ts
