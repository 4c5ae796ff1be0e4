#pragma once
// Zombie models on the shared rig: every variant has the same limb names and leg lengths, so one
// set of clips drives them all, and differs in build, posture, colours and damage.
//   0 Shambler   torn plaid shirt, green skin
//   1 Hunchback  bent forward with a hump, grey skin, ragged vest
//   2 OneArm     left arm torn off at the shoulder, blood-stained shirt, jeans
//   3 Brute      big and broad, dark skin, tank top, huge fists
//   4 Skinny     thin and pale in a hospital gown, bare feet
//   5 Worker     hard hat and high-visibility vest
//   6 Giant      huge and bloated, pale violet skin, dungarees over a bare chest
//   7 Charred    burnt black, embers glowing through the cracks, bent forward, bare feet
// Each limb mesh is made once per variant and shared by every zombie of that variant.
#include <string_view>

#include "content/models/Rig.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

namespace ts {

class ZombieModel {
 public:
  static constexpr int kVariantCount = 8;

  struct Parts {
    GameObject* root = nullptr;  // named VariantName(variant)
    Rig::Limbs limbs{};
  };

  static std::string_view VariantName(int variant);
  static const Rig::Shape& Shape(int variant);

  // One variant under `parent`; a variant out of range is replaced by 0 with a warning.
  static Parts Build(Scene& scene, Transform* parent, int variant);

  // Fills a zombie's model container: child 0 "Shared" (an empty object that stays with every
  // variant), then every variant in order, so variant v is child v + 1 (a kind's meshIndex).
  // Only child 1 is left active.
  static void BuildVariants(Scene& scene, Transform* container);
};

}  // namespace ts
