#pragma once
// The five boss models, one per boss level, on the shared rig (so one set of clips drives them
// all) and drawn much larger than a zombie:
//   0 Gravekeeper     world 1: a hooded giant gravedigger with a lantern and a spade
//   1 BogLord         world 2: a moss-grown hulk with antlers of dead branches and hanging vines
//   2 BoneColossus    world 3: a horned skeleton of piled bones with spiked shoulders and a club
//   3 Pharaoh         world 4: a wrapped mummy king in a striped headdress with a crook
//   4 ObsidianDemon   world 5: black volcanic glass cracked with embers, great horns and wings
// Each limb mesh is made once per model and shared by every copy.
#include <string_view>

#include "content/models/Rig.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

namespace ts {

class BossModel {
 public:
  static constexpr int kModelCount = 5;

  static std::string_view Name(int model);
  // How much larger than the rig's size the model stands.
  static float Scale(int model);
  static const Rig::Shape& Shape();

  // One model under `parent` (its root named Name(model), scaled by Scale(model)).
  static GameObject* Build(Scene& scene, Transform* parent, int model);
  // Fills the boss's model holder: child 0 "Shared" (stays with every model), then every model
  // in order, so model m is child m + 1 (a record's meshIndex). Only child 1 is left active.
  static void BuildAll(Scene& scene, Transform* holder);
};

}  // namespace ts
