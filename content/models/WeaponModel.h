#pragma once
// The hero's six weapon models. A model's space has its muzzle along +z and its top along +y,
// with the grip held by the right hand at the origin. Each model is an object named
// "Weapon_" + the weapon's name with a child "ShootPoint" at the muzzle.
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/MeshData.h"
#include "platform/core/Scene.h"

namespace ts {

class WeaponModel {
 public:
  struct Look {
    std::string name;  // as in the weapon catalogue
    int animType;      // the weapon's animation type
    Vec3 muzzle;       // muzzle point in the model's space
    // Where the left hand holds it (model space); one-handed weapons have none.
    bool twoHanded;
    Vec3 support;
  };

  // In catalogue order: Pistol, SubMachineGun, Shotgun, Rifle, AssaultRifle01, Minigun.
  static const std::vector<Look>& Looks();
  static const Look* Find(std::string_view name);

  // The model's mesh, made once and shared; nullptr for a name not in Looks().
  static MeshPtr Mesh(std::string_view name);
  // Builds "Weapon_<name>" (with its "ShootPoint") under `container`; nullptr for an unknown name.
  static GameObject* Build(Scene& scene, Transform* container, std::string_view name);
};

}  // namespace ts
