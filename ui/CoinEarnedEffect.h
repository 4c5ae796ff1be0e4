#pragma once
// A gold coin that rises from a killed zombie or a destroyed tomb, one per coin earned. It
// faces the camera when it appears, rises ever faster (from standstill to one unit per second
// over its lifetime) and is removed when its time is up. Each coin plays the purchase jingle;
// when many appear at once only a few jingles sound, one new one per frame, so a tomb's ten
// coins ring as a short cascade instead of one deafening blast.
#include "platform/core/Component.h"

namespace ts {

class CoinEarnedEffect : public Component {
  TS_COMPONENT(CoinEarnedEffect)

 public:
  // Most jingles of coins sounding at the same time.
  static constexpr int MAX_SIMULTANEOUS_JINGLES = 3;
  // A coin that cannot ring within this much real time of its start stays silent.
  static constexpr float JINGLE_PATIENCE = 0.25f;

  float m_duration = 3;     // lifetime, and the scale of the rise
  float m_currentTime = 0;  // age
  // Coins that appear in the same frame fan out this far around their spot (their first child,
  // the coin's look, moves in the plane facing the camera), so six coins read as six.
  float m_spread = 0;

  // Whether this coin's jingle has been played.
  bool Jingled() const { return jingled_; }

  void Start() override;
  void Update() override;
  void Reflect(Fields& f) override;

 private:
  // Plays the jingle if the cap allows it now; true once it has played.
  bool TryJingle();

  bool jingled_ = false;
  bool gaveUp_ = false;
  float startRealTime_ = 0;
};

}  // namespace ts
