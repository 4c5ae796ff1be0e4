#pragma once
// A physical coin that jumps out in a random upward direction, spins about its up axis and is
// removed after a few seconds. DestroySparkingly lets it vanish in a burst of sparks instead.
#include "platform/core/Component.h"

namespace ts {

class Coin : public Component {
  TS_COMPONENT(Coin)

 public:
  static constexpr float LIFETIME = 3.0f;
  static constexpr float JUMP_IMPULSE = 5.0f;
  static constexpr float SPIN_DEGREES_PER_SECOND = 90.0f;

  Ref<GameObject> m_sparks;  // spawned where the coin vanishes sparkingly

  // Waits the coin's lifetime, then spawns the sparks at the coin and removes it.
  Routine DestroySparkingly();

  void Start() override;
  void Update() override;
  void Reflect(Fields& f) override;
};

}  // namespace ts
