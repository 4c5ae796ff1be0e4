#pragma once
// The rolling ball's touch controls: an on-screen stick and a jump button, shown only on a
// touch screen. A press on the stick's base grabs the stick; while the finger stays down the
// knob follows it within the base and the lean feeds the "Horizontal" and "Vertical" controls
// (Input::SetStick); letting go centres it. A press on the jump button presses "Jump" (the
// Space key) in that frame. The controls object must come before the ball in the scene, so the
// ball reads the press in the same frame.
//
// Expected layout under a canvas: this component's object holds the stick base `m_base`
// (with the knob `m_knob` as a child, centred on it) and the jump button `m_jump`.
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace ts {

class RectTransform;

class TouchStick : public Component {
  TS_COMPONENT(TouchStick)

 public:
  Ref<RectTransform> m_base;
  Ref<RectTransform> m_knob;
  Ref<RectTransform> m_jump;
  // The stick leans fully at this distance from the base's centre, in canvas units.
  float m_reach = 90;
  // A press this far out from the base still grabs the stick (a thumb is wide).
  float m_grabMargin = 40;

  bool Grabbed() const { return grabbed_; }

  void Update() override;
  void OnDisable() override;
  void Reflect(Fields& f) override;

 private:
  void Release();
  void ShowControls(bool show);
  bool grabbed_ = false;
};

}  // namespace ts
