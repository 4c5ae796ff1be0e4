#pragma once
// A scrollbar used as a gauge: the handle (a child widget) covers `size` (0..1) of the track
// at position `value` (0..1), along `direction`. Setting either moves the handle's anchors at
// once, so the handle's rectangle follows the next layout. Cost: setting a value moves two
// anchors; nothing per frame of its own.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace ts {

class RectTransform;

class UiScrollbar : public Component {
  TS_COMPONENT(UiScrollbar)
 public:
  enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };
  Direction direction = Direction::LeftToRight;
  Ref<RectTransform> handle;

  float Size() const { return size_; }
  float Value() const { return value_; }
  // Both clamp to 0..1.
  void SetSize(float size);
  void SetValue(float value);
  // Re-applies size and value to the handle (after the handle or direction changed).
  void UpdateHandle();

  void Awake() override { UpdateHandle(); }
  void Reflect(Fields& f) override;

 private:
  float size_ = 1;
  float value_ = 0;
};

}  // namespace ts
