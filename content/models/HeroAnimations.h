#pragma once
// The hero's animation controller, made once and shared.
//
// Parameters: "Shoot_b", "Reload_b", "Death_b" (bool), "Speed_f", "Body_Horizontal_f",
// "Body_Vertical_f" (float), "WeaponType_int" (int).
// Base layer (whole body): "Locomotion" (idle, walk and run blended by "Speed_f": 0, 0.45, 1)
// and "Death" (on "Death_b"; holds the last pose).
// Layer 1 "UpperBody" (spine, head and arms over the legs):
//   "Aim"     relaxed (the base layer shows) at "Body_Horizontal_f" 0, the two-handed ready pose
//             at 0.5 and above, tilted by "Body_Vertical_f" (-1 down, 1 up);
//   "Shoot_<weapon>" while "Shoot_b" is set, one per "WeaponType_int" 1, 2, 4, 5, 7, 9, calling
//             "Shoot" at each shot moment (see ShootCycles());
//   "Reload"  on "Reload_b", calling "ReloadGun" at the end of each 1 s pass until it is cleared;
//   "Throw"   while "WeaponType_int" is 10, calling "ThrowGrenade" once, 0.55 s in;
//   "Dead"    on "Death_b" (lets the death pose show).
#include <memory>
#include <string>
#include <vector>

#include "platform/animation/AnimatorController.h"

namespace ts {

class HeroAnimations {
 public:
  static constexpr int kUpperBodyLayer = 1;
  static constexpr int kThrowWeaponType = 10;
  static constexpr float kReloadLength = 1.0f;
  static constexpr float kThrowLength = 1.2f;
  static constexpr float kThrowReleaseTime = 0.55f;

  struct ShootCycle {
    int weaponType;
    std::string weapon;  // catalogue name
    std::string state;
    float length;              // seconds per cycle
    std::vector<float> shots;  // "Shoot" moments within a cycle
  };
  static const std::vector<ShootCycle>& ShootCycles();

  static std::shared_ptr<const AnimatorController> Controller();
};

}  // namespace ts
