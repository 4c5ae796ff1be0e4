#pragma once
// A picture from the sprite atlas (or a plain rectangle when there is none), tinted by its
// colour. Types: Simple stretches the picture over the rectangle; Sliced keeps the sprite's
// nine-slice borders unscaled; Filled shows `fillAmount` (0..1) of it, wiping horizontally,
// vertically or round the centre (radial, from the top, clockwise unless told otherwise).
// `preserveAspect` fits a Simple picture inside the rectangle without stretching it.
#include "platform/ui/Sprite.h"
#include "platform/ui/UiGraphic.h"

namespace ts {

class UiImage : public UiGraphic {
  TS_COMPONENT(UiImage)
 public:
  enum class Type { Simple, Sliced, Filled };
  enum class FillMethod { Horizontal, Vertical, Radial360 };
  // Horizontal: 0 from the left, 1 from the right. Vertical: 0 from the bottom, 1 from the top.
  // Radial: 0 top, 1 right, 2 bottom, 3 left (where the wipe starts).
  const Sprite* sprite = nullptr;
  Type type = Type::Simple;
  FillMethod fillMethod = FillMethod::Horizontal;
  int fillOrigin = 0;  ///< where the wipe starts, 0–3 (see above)
  bool fillClockwise = true;
  float fillAmount = 1;  ///< share shown, 0–1
  bool preserveAspect = false;

  // Looks the sprite up in the atlas by name (nullptr when missing: a plain rectangle).
  void SetSprite(const std::string& name);

  void Build(std::vector<UiQuad>& out, Vec2 min, Vec2 size) override;
  void Reflect(Fields& f) override;
};

}  // namespace ts
