#pragma once
// The zombies' animation controller, made once and shared by every zombie variant.
//
// Parameters: "idle", "dead", "eat" (bool), "deathType" (int 0..3).
// States: "Walk" (the default shamble, arms reaching out), "Idle" while "idle" is set, "Eat"
// (kneeling and biting) while "eat" is set, and "Death0".."Death3" when "dead" is set, chosen by
// "deathType": falling back, falling forward on the face, crumpling to the knees and over, and
// spinning round to the side. A death holds its last pose.
#include <memory>

#include "platform/animation/AnimatorController.h"

namespace ts {

class ZombieAnimations {
 public:
  static constexpr int kDeathTypes = 4;
  static std::shared_ptr<const AnimatorController> Controller();
};

}  // namespace ts
