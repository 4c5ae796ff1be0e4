#pragma once
// Dresses the arena in the materials of the world its boss closes (level 10 the first world's,
// level 50 the fifth's) once the level is known, and sets the world's night light. It is
// created after the level controller, so its creation step runs after the controller has read
// the saved level.
//
// The renderers it dresses are untagged: the controller's own dressing of "Wall" and "Floor"
// objects (which already uses the next world's look at a boss level) finds no renderer on the
// arena's tagged colliders and leaves the arena alone.
#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/render/MeshRenderer.h"

namespace ts {

class WorldMazesConfig;

class BossArenaLook : public Component {
  TS_COMPONENT(BossArenaLook)

 public:
  std::shared_ptr<const WorldMazesConfig> worldMazesConfig;
  std::vector<Ref<MeshRenderer>> walls;   // take the world's wall material
  std::vector<Ref<MeshRenderer>> floors;  // take the world's floor material

  // The world entry a boss level is dressed in: (level - 1) div 10, kept inside the table.
  static int WorldIndexForLevel(int level, int worlds);
  // Dresses the arena for `level`.
  void Apply(int level);

  void Awake() override;
  void Reflect(Fields& f) override {
    f("worldMazesConfig", worldMazesConfig);
    f("walls", walls);
    f("floors", floors);
  }
};

}  // namespace ts
