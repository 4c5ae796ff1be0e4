/*
 * Turns the pointer into stick and key input once per frame. A press either grabs the stick or
 * hits the jump button, and the grab then lasts across frames until release, loss of the touch
 * screen or canvas, or disabling. Each of these ends goes through Release, so the input never
 * keeps an old lean.
 */
#include "ui/TouchStick.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Tweens.h"
#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace ts {

namespace {

bool Inside(const RectTransform& r, Vec2 p) {
  const Vec2 lo = r.WorldMin(), hi = r.WorldMax();
  return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y;
}

}  // namespace

void TouchStick::ShowControls(bool show) {
  for (const Ref<RectTransform>* part : {&m_base, &m_jump})
    if (RectTransform* r = part->get(); r && r->gameObject()->ActiveSelf() != show)
      r->gameObject()->SetActive(show);
}

void TouchStick::Update() {
  const bool touch = Input::IsTouchScreen();
  ShowControls(touch);
  RectTransform* base = m_base.get();
  Canvas* canvas = gameObject()->GetComponentInParent<Canvas>();
  if (!touch || !base || !canvas) {
    if (grabbed_) Release();
    return;
  }
  // Skips the layout work while nothing is held or pressed.
  if (!grabbed_ && !Input::GetMouseButtonDown(0)) return;
  canvas->Layout();  // the widgets' rectangles for this window size
  const Vec2 at = canvas->ScreenToCanvas(Input::MousePosition());
  if (Input::GetMouseButtonDown(0)) {
    const Vec2 d = at - base->WorldCenter();
    // With a base 200 wide and the default margin, a press up to 140 units from the centre grabs.
    if (std::sqrt(d.x * d.x + d.y * d.y) <= base->Size().x * 0.5f + m_grabMargin) {
      grabbed_ = true;
    } else if (RectTransform* jump = m_jump.get(); jump && Inside(*jump, at)) {
      Input::PressKey(KeyCode::Space);
      Tweens::PunchScale(jump->gameObject(), Vec3{0.15f, 0.15f, 0}, 0.25f);
    }
  }
  // A press on the jump button or on empty space ends here.
  if (!grabbed_) return;
  if (!Input::GetMouseButton(0)) {
    Release();
    return;
  }
  Vec2 lean = (at - base->WorldCenter()) * (1.0f / m_reach);
  const float length = std::sqrt(lean.x * lean.x + lean.y * lean.y);
  // Shortens only leans beyond full, keeping their direction: with a reach of 90, a finger 45
  // units out leans 0.5, and one 180 out leans 1.
  if (length > 1) lean = lean * (1.0f / length);
  Input::SetStick(lean);
  if (RectTransform* knob = m_knob.get()) knob->anchoredPosition = lean * m_reach;
}

void TouchStick::Release() {
  grabbed_ = false;
  Input::SetStick({});
  if (RectTransform* knob = m_knob.get()) knob->anchoredPosition = {};
}

void TouchStick::OnDisable() {
  // No update will run while disabled to notice the finger lifting, so the stick is centred now.
  if (grabbed_) Release();
}

void TouchStick::Reflect(Fields& f) {
  f("m_base", m_base);
  f("m_knob", m_knob);
  f("m_jump", m_jump);
  f("m_reach", m_reach);
  f("m_grabMargin", m_grabMargin);
}

}  // namespace ts
