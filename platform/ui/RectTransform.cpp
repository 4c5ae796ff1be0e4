#include "platform/ui/RectTransform.h"

namespace ts {

void RectTransform::Place(Vec2 anchor, Vec2 pivotPoint, Vec2 position, Vec2 size) {
  anchorMin = anchorMax = anchor;
  pivot = pivotPoint;
  anchoredPosition = position;
  sizeDelta = size;
}

void RectTransform::Stretch(float left, float bottom, float right, float top) {
  anchorMin = {0, 0};
  anchorMax = {1, 1};
  pivot = {0.5f, 0.5f};
  sizeDelta = {-(left + right), -(bottom + top)};
  anchoredPosition = {(left - right) * 0.5f, (bottom - top) * 0.5f};
}

void RectTransform::Reflect(Fields& f) {
  Vec3 amin{anchorMin.x, anchorMin.y, 0}, amax{anchorMax.x, anchorMax.y, 0};
  Vec3 piv{pivot.x, pivot.y, 0}, pos{anchoredPosition.x, anchoredPosition.y, 0};
  Vec3 size{sizeDelta.x, sizeDelta.y, 0};
  f("anchorMin", amin);
  f("anchorMax", amax);
  f("pivot", piv);
  f("anchoredPosition", pos);
  f("sizeDelta", size);
  anchorMin = {amin.x, amin.y};
  anchorMax = {amax.x, amax.y};
  pivot = {piv.x, piv.y};
  anchoredPosition = {pos.x, pos.y};
  sizeDelta = {size.x, size.y};
}

}  // namespace ts
