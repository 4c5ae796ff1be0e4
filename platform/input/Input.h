#pragma once
// The input layer: named buttons ("Fire1" = left mouse button or a touch, "Jump" = space;
// "Horizontal" and "Vertical" are held while one of their keys is or the on-screen stick leans
// their way), key tests, virtual axes ("Horizontal", "Vertical" from arrows and WASD, plus the
// on-screen stick) and the pointer position. Window events, the scripted --input timeline and
// the bot all feed it through the same calls, so the game cannot tell them apart.
//
// Units: screen points are window pixels with the origin at the top-left, y down; axes and the
// stick run −1…1. Limits: one pointer (a second finger is not tracked); the keys of KeyCode
// only; unknown button or axis names read as not pressed / 0. Cost: every query is a static read
// or a couple of string compares; process-wide state, main thread only.
#include <array>
#include <string_view>

#include "platform/core/Math.h"
#include "platform/input/KeyCode.h"

namespace ts {

class Input {
 public:
  // --- queries (valid for the whole frame) ---
  static bool GetButtonDown(std::string_view button);
  static bool GetButton(std::string_view button);
  static bool GetButtonUp(std::string_view button);
  static bool GetMouseButtonDown(int button) { return button == 0 && pointerDown_; }
  static bool GetMouseButton(int button) { return button == 0 && pointerHeld_; }
  static bool GetMouseButtonUp(int button) { return button == 0 && pointerUp_; }
  static bool GetKeyDown(KeyCode key) { return keys_[Index(key)].down; }
  static bool GetKey(KeyCode key) { return keys_[Index(key)].held; }
  static bool GetKeyUp(KeyCode key) { return keys_[Index(key)].up; }
  // -1..1; "Horizontal": left/right arrows and A/D, "Vertical": down/up arrows and S/W.
  static float GetAxis(std::string_view axis);
  static Vec2 MousePosition() { return pointer_; }
  static int TouchCount() { return pointerHeld_ ? 1 : 0; }

  // --- feeding (window events, timeline, bot) ---
  static void PointerDown(Vec2 screen);
  static void PointerUp(Vec2 screen);
  static void PointerMove(Vec2 screen);
  static void KeyDown(KeyCode key);
  static void KeyUp(KeyCode key);
  // A tap: down now, up at the start of the next frame.
  static void Tap(Vec2 screen);
  // A key press: down now, up at the start of the next frame.
  static void PressKey(KeyCode key);
  // The on-screen stick's lean, each axis -1..1 (x: "Horizontal", y: "Vertical"); it stays until
  // set again (zero when the stick is let go).
  static void SetStick(Vec2 lean);
  static Vec2 Stick() { return stick_; }
  // Whether the game runs on a touch screen (the window says so, or --touch): scenes then show
  // their on-screen controls.
  static void SetTouchScreen(bool touch) { touchScreen_ = touch; }
  static bool IsTouchScreen() { return touchScreen_; }

  // Start of every frame, before any feeding: clears this-frame edges, applies pending ups.
  static void NewFrame();
  static void Reset();

 private:
  struct KeyState {
    bool down = false, held = false, up = false, releaseNext = false;
  };
  static size_t Index(KeyCode k) {
    size_t i = static_cast<size_t>(k);
    return i < keys_.size() ? i : 0;
  }
  static std::array<KeyState, static_cast<size_t>(KeyCode::Count)> keys_;
  static Vec2 pointer_;
  static Vec2 stick_;
  static bool touchScreen_;
  static bool pointerDown_, pointerHeld_, pointerUp_, pointerReleaseNext_;
};

}  // namespace ts
