/*
 * Keeps the state of keys, pointer and stick in static members that feeding calls write and
 * queries read. Press and release each set a one-frame edge beside the lasting held flag. NewFrame
 * must run before a frame's feeding, as it wipes the edges and then carries out the releases that
 * Tap and PressKey left pending.
 */
#include "platform/input/Input.h"

#include <algorithm>

namespace ts {

std::array<Input::KeyState, static_cast<size_t>(KeyCode::Count)> Input::keys_{};
Vec2 Input::pointer_{};
Vec2 Input::stick_{};
bool Input::touchScreen_ = false;
bool Input::pointerDown_ = false;
bool Input::pointerHeld_ = false;
bool Input::pointerUp_ = false;
bool Input::pointerReleaseNext_ = false;

bool Input::GetButtonDown(std::string_view b) {
  if (b == "Fire1") return pointerDown_;
  if (b == "Jump") return GetKeyDown(KeyCode::Space);
  return false;
}

bool Input::GetButton(std::string_view b) {
  if (b == "Fire1") return pointerHeld_;
  if (b == "Jump") return GetKey(KeyCode::Space);
  if (b == "Horizontal")
    return stick_.x != 0 || GetKey(KeyCode::RightArrow) || GetKey(KeyCode::D) ||
           GetKey(KeyCode::LeftArrow) || GetKey(KeyCode::A);
  if (b == "Vertical")
    return stick_.y != 0 || GetKey(KeyCode::UpArrow) || GetKey(KeyCode::W) ||
           GetKey(KeyCode::DownArrow) || GetKey(KeyCode::S);
  return false;
}

bool Input::GetButtonUp(std::string_view b) {
  if (b == "Fire1") return pointerUp_;
  if (b == "Jump") return GetKeyUp(KeyCode::Space);
  return false;
}

float Input::GetAxis(std::string_view axis) {
  float v = 0;
  if (axis == "Horizontal") {
    // Opposite keys cancel to 0. The stick is added on top, so a key plus a lean of 0.5 makes 1.5,
    // which the final clamp cuts to 1.
    if (GetKey(KeyCode::RightArrow) || GetKey(KeyCode::D)) v += 1;
    if (GetKey(KeyCode::LeftArrow) || GetKey(KeyCode::A)) v -= 1;
    v += stick_.x;
  } else if (axis == "Vertical") {
    if (GetKey(KeyCode::UpArrow) || GetKey(KeyCode::W)) v += 1;
    if (GetKey(KeyCode::DownArrow) || GetKey(KeyCode::S)) v -= 1;
    v += stick_.y;
  }
  return std::clamp(v, -1.0f, 1.0f);
}

void Input::PointerDown(Vec2 p) {
  pointer_ = p;
  pointerDown_ = true;
  pointerHeld_ = true;
  // A new press cancels a release still pending from a Tap, which would otherwise end it next
  // frame.
  pointerReleaseNext_ = false;
}

void Input::PointerUp(Vec2 p) {
  pointer_ = p;
  // A release without a press raises no edge. Press and release within one frame leave both edges
  // set and held false.
  if (pointerHeld_) pointerUp_ = true;
  pointerHeld_ = false;
}

void Input::PointerMove(Vec2 p) { pointer_ = p; }

void Input::SetStick(Vec2 lean) {
  stick_ = {std::clamp(lean.x, -1.0f, 1.0f), std::clamp(lean.y, -1.0f, 1.0f)};
}

void Input::KeyDown(KeyCode k) {
  KeyState& s = keys_[Index(k)];
  // Repeated key-down events while the key is held raise no new edge.
  if (!s.held) s.down = true;
  s.held = true;
  s.releaseNext = false;
}

void Input::KeyUp(KeyCode k) {
  KeyState& s = keys_[Index(k)];
  if (s.held) s.up = true;
  s.held = false;
}

void Input::Tap(Vec2 p) {
  PointerDown(p);
  // Set after PointerDown, which clears this flag.
  pointerReleaseNext_ = true;
}

void Input::PressKey(KeyCode k) {
  KeyDown(k);
  keys_[Index(k)].releaseNext = true;
}

void Input::NewFrame() {
  // Old edges go first; clearing them later would erase the up edge of a pending release.
  pointerDown_ = pointerUp_ = false;
  if (pointerReleaseNext_) {
    pointerReleaseNext_ = false;
    pointerHeld_ = false;
    pointerUp_ = true;
  }
  for (KeyState& s : keys_) {
    s.down = s.up = false;
    if (s.releaseNext) {
      s.releaseNext = false;
      s.held = false;
      s.up = true;
    }
  }
}

void Input::Reset() {
  keys_ = {};
  pointer_ = {};
  stick_ = {};
  touchScreen_ = false;
  pointerDown_ = pointerHeld_ = pointerUp_ = pointerReleaseNext_ = false;
}

}  // namespace ts
