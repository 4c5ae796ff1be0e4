#pragma once
// The ball scene's touch controls, on a canvas of their own (shown only on a touch screen):
//
//   TouchControls (root)  Canvas, TouchStick
//     Stick               the stick's base, bottom left
//       Knob              the knob the thumb moves
//     Jump                the jump button, bottom right
namespace ts {

class Scene;
class TouchStick;

class TouchControls {
 public:
  static constexpr const char* NAME = "TouchControls";
  static constexpr const char* BASE_PICTURE = "touch/stick_base";
  static constexpr const char* KNOB_PICTURE = "touch/stick_knob";
  static constexpr const char* JUMP_PICTURE = "touch/jump";

  static TouchStick* Create(Scene& scene);
};

}  // namespace ts
