#pragma once
// A thrown grenade: a physics body with a trigger volume around it, the blast zone. It primes
// when the first enemy or tomb enters the volume, or 5 s after its set-up, and explodes 0.6 s
// later: every enemy and tomb then inside the volume and not sheltered by a wall takes 30.
#include <vector>

#include "platform/core/Component.h"

namespace ts {

class Grenade : public Component {
  TS_COMPONENT(Grenade)

 public:
  static constexpr float FUSE_TIME = 5.0f;      // primes by itself this long after set-up
  static constexpr float EXPLODE_DELAY = 0.6f;  // from priming to the blast
  static constexpr float DAMAGE = 30.0f;
  static constexpr float SHELTER_MARGIN = 0.1f;  // a wall this far beyond a victim shelters it

  bool m_exploding = false;
  std::vector<Ref<GameObject>> m_victims;  // enemies and tombs inside the volume, by entry

  void CheckExplode();
  Routine ExplodeCR();

  void Start() override;
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;
  void Reflect(Fields& f) override;

 private:
  bool Sheltered(GameObject* victim) const;
};

}  // namespace ts
