#pragma once
// Turns a coin standing in the rolling-ball maze about its up axis, so that it catches the eye.
// The coin stays where it stands until the ball collects it.
#include "platform/core/Component.h"

namespace ts {

class CoinSpinner : public Component {
  TS_COMPONENT(CoinSpinner)

 public:
  float degreesPerSecond = 90.0f;

  void Update() override;
  void Reflect(Fields& f) override;
};

}  // namespace ts
