#pragma once
// The layout rectangle of a UI widget, placed relative to its parent's rectangle (the canvas at
// the top). Canvas units are reference pixels of the 1280 × 720 layout, y up, origin at the
// canvas's bottom-left corner.
//
//   anchorMin/anchorMax  the corners of the parent rectangle (0..1 each way) the widget hangs
//                        from; equal anchors pin a point, different ones stretch with the parent
//   pivot                the widget's own reference point (0..1), where anchoredPosition puts it
//                        and where scaling (the object's local scale: tweens) is centred
//   anchoredPosition     offset of the pivot from the anchor point, y up
//   sizeDelta            the size, less the stretch between the anchors
//
// An object without a RectTransform under a canvas fills its parent (a plain group).
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace ts {

class RectTransform : public Component {
  TS_COMPONENT(RectTransform)
 public:
  Vec2 anchorMin{0.5f, 0.5f};  ///< share of the parent's rectangle, 0–1 each way
  Vec2 anchorMax{0.5f, 0.5f};  ///< share of the parent's rectangle, 0–1 each way, ≥ anchorMin
  Vec2 pivot{0.5f, 0.5f};      ///< share of the widget's own rectangle, 0–1 each way
  Vec2 anchoredPosition;       ///< canvas units, y up
  Vec2 sizeDelta{100, 100};    ///< canvas units

  // Pins the widget to one anchor point (pivot there too) with a fixed size.
  void Place(Vec2 anchor, Vec2 position, Vec2 size) { Place(anchor, anchor, position, size); }
  void Place(Vec2 anchor, Vec2 pivotPoint, Vec2 position, Vec2 size);
  // Stretches over the parent, inset by `left, bottom, right, top`.
  void Stretch(float left = 0, float bottom = 0, float right = 0, float top = 0);

  // --- results of the last layout (the UI system lays out before hit tests and drawing) ---
  // Size of the rectangle in its own units (before scaling).
  Vec2 Size() const { return size_; }
  // Corners in canvas units with the scales of this object and its parents applied.
  Vec2 WorldMin() const { return worldMin_; }
  Vec2 WorldMax() const { return worldMax_; }
  Vec2 WorldCenter() const { return (worldMin_ + worldMax_) * 0.5f; }

  void Reflect(Fields& f) override;

 private:
  friend class Canvas;
  Vec2 size_;
  Vec2 worldMin_, worldMax_;
};

}  // namespace ts
