#pragma once
// Base of the widgets that draw (labels, images). A graphic fills its object's layout
// rectangle; `raycastTarget` makes it receive pointer hits (the UI ray cast and the
// pointer-over-UI test report it, and it takes presses for the button it belongs to).
// Showing and hiding is activating and deactivating the object. Colours are RGBA, each 0–1.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/ui/UiQuad.h"

namespace ts {

class UiGraphic : public Component {
 public:
  Color color = Color::White();
  bool raycastTarget = true;

  // Appends the geometry for a rectangle of `size` canvas units whose bottom-left corner is at
  // `min`, in those same units (the UI system moves and scales it onto the screen).
  virtual void Build(std::vector<UiQuad>& out, Vec2 min, Vec2 size) = 0;

  // Multiplied into the colour while drawing; buttons set it for their pressed and disabled
  // looks.
  Color stateTint = Color::White();
  Color DrawColor() const {
    return {color.r * stateTint.r, color.g * stateTint.g, color.b * stateTint.b,
            color.a * stateTint.a};
  }

  void Reflect(Fields& f) override;
};

}  // namespace ts
