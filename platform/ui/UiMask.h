#pragma once
// Clips the widgets below its object to its object's layout rectangle: what lies outside is
// neither drawn nor hit (a scrolling text inside a window, a list in a frame). Masks inside
// masks clip to the overlap. Switched by enabling the component. The clip is an axis-aligned
// rectangle.
#include "platform/core/Component.h"

namespace ts {

class UiMask : public Component {
  TS_COMPONENT(UiMask)
 public:
  // Whether the mask's own graphic (a frame) is drawn too.
  bool showGraphic = true;

  void Reflect(Fields& f) override { f("showGraphic", showGraphic); }
};

}  // namespace ts
