#pragma once
// An outline (or, in Shadow mode, a drop shadow) around the graphic on the same object,
// switched by enabling the component. Text takes it from its distance field (an even outline
// `distance.x` units wide, a shadow offset by `distance`); images are drawn again behind
// themselves, offset by `distance` in the four diagonal directions (once for a shadow).
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace ts {

class UiOutline : public Component {
  TS_COMPONENT(UiOutline)
 public:
  enum class Mode { Outline, Shadow };
  Mode mode = Mode::Outline;
  Color effectColor{0, 0, 0, 0.8f};
  Vec2 distance{2, -2};  // canvas units, y up

  void Reflect(Fields& f) override;
};

}  // namespace ts
