#pragma once
// The main menu's backdrop: before the first frame it builds a small maze of the world of
// `level` (no tombs, no navigation) with a few idle zombies standing in it; then it turns the
// camera rig it sits on slowly round the maze, looking down from the height the levels are seen
// from.
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace ts {

class MenuBackdrop : public Component {
  TS_COMPONENT(MenuBackdrop)

 public:
  static constexpr int SIDE = 7;
  static constexpr int ZOMBIES = 4;

  Ref<GameObject> m_maze;
  int level = 1;
  float radius = 27;
  float height = 20;
  float degreesPerSecond = 4;

  void Start() override;
  void Update() override;
  void Reflect(Fields& f) override;

 private:
  Vec3 centre_;
  float angle_ = 30;
};

}  // namespace ts
