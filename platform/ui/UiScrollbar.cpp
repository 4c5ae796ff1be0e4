/*
 * Turns a clamped size and value into anchors for the handle. Both setters store first and then
 * call UpdateHandle, so without a handle the numbers are kept for a later call.
 */
#include "platform/ui/UiScrollbar.h"

#include "platform/core/Math.h"
#include "platform/ui/RectTransform.h"

namespace ts {

void UiScrollbar::SetSize(float size) {
  size_ = Clamp01(size);
  UpdateHandle();
}

void UiScrollbar::SetValue(float value) {
  value_ = Clamp01(value);
  UpdateHandle();
}

void UiScrollbar::UpdateHandle() {
  RectTransform* h = handle.get();
  if (!h) return;
  // The handle travels only the track it does not cover: size 0.25 and value 1 give 0.75 to 1,
  // which the reversed directions mirror to 0 to 0.25.
  float from = value_ * (1 - size_), to = from + size_;
  switch (direction) {
    case Direction::LeftToRight:
      h->anchorMin = {from, 0};
      h->anchorMax = {to, 1};
      break;
    case Direction::RightToLeft:
      h->anchorMin = {1 - to, 0};
      h->anchorMax = {1 - from, 1};
      break;
    case Direction::BottomToTop:
      h->anchorMin = {0, from};
      h->anchorMax = {1, to};
      break;
    case Direction::TopToBottom:
      h->anchorMin = {0, 1 - to};
      h->anchorMax = {1, 1 - from};
      break;
  }
  h->sizeDelta = {0, 0};
  h->anchoredPosition = {0, 0};
}

void UiScrollbar::Reflect(Fields& f) {
  f("direction", direction);
  f("handle", handle);
  // Straight onto the members: a copy takes them as they are, its handle copied along.
  f("size", size_);
  f("value", value_);
}

}  // namespace ts
