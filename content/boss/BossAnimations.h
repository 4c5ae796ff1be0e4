#pragma once
// The bosses' animation controller, shared by every boss model.
//
// Parameters: "idle", "dead", "eat" (bool), "deathType" (int, read by no state: a boss has one
// death), "hit" (trigger).
// States: "Walk" (a heavy stomp, fists swinging), "Summon" while "idle" is set (arms raised to
// call the dead up, head thrown back), "Hit" (a flinch, back to walking or summoning after),
// "Roar" while "eat" is set, and "Death" when "dead" is set (staggers, falls to its knees and
// crashes forward; holds its last pose).
#include <memory>

#include "platform/animation/AnimatorController.h"

namespace ts {

class BossAnimations {
 public:
  static std::shared_ptr<const AnimatorController> Controller();
};

}  // namespace ts
