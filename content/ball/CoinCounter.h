#pragma once
// The ball scene's coin count at the top left, "collected / placed", punched when it changes.
#include "platform/core/Component.h"

namespace ts {

class BallCourse;
class RollerBall;
class UiText;

class CoinCounter : public Component {
  TS_COMPONENT(CoinCounter)

 public:
  Ref<BallCourse> m_course;
  Ref<RollerBall> m_ball;
  Ref<UiText> m_text;

  void Update() override;
  void Reflect(Fields& f) override;

  // The panel with its coin icon and label, on a canvas of its own.
  static CoinCounter* Create(Scene& scene, BallCourse* course, RollerBall* ball);
};

}  // namespace ts
