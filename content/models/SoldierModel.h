#pragma once
// The hero: a stylised jungle commando built on the shared rig. Build() makes the model root
// (meant to be the hero's first child) with
//   - the body skeleton (Hips/...), one shared mesh per limb;
//   - "JungleCommando_mesh", a direct child holding the gear (helmet, vest, backpack) on a
//     second copy of the upper skeleton that the animator poses with the body; hiding it leaves
//     the soldier bare-headed in his shirt;
//   - "Weapons" under HandR, holding "Weapon_<name>" for every catalogue weapon, each with its
//     "ShootPoint" (only the pistol is active);
//   - "GrenadeLaunchPoint" under HandL, the throwing hand.
#include "content/models/Rig.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

namespace ts {

class SoldierModel {
 public:
  struct Parts {
    GameObject* root = nullptr;
    GameObject* commandoMesh = nullptr;
    GameObject* weapons = nullptr;
    GameObject* grenadeLaunchPoint = nullptr;
    Rig::Limbs limbs{};
  };

  static constexpr const char* kRootName = "Soldier";
  static constexpr const char* kCommandoMeshName = "JungleCommando_mesh";
  static constexpr const char* kWeaponsName = "Weapons";
  static constexpr const char* kGrenadeLaunchPointName = "GrenadeLaunchPoint";

  // The soldier's proportions; the hero's clips are authored for them.
  static const Rig::Shape& Shape();

  static Parts Build(Scene& scene, Transform* parent);
};

}  // namespace ts
