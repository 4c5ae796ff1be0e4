#pragma once
// The root of a UI: a component on the object whose children are the widgets. The canvas is a
// reference-sized layout (1280 × 720 units) scaled to the window: by height when the window is
// wider than 16:9, by width when it is narrower, so the reference rectangle always fits and the
// spare room goes to the longer side. Widgets draw in hierarchy order (a parent before its
// children, children in order); canvases draw by sortingOrder, higher on top.
//
// Widgets are found by object path under the canvas object: "HUD/Medkit" is the child
// "Medkit" of the canvas's child "HUD".
//
// Cost: the canvas's widgets are laid out every frame (a few multiplications per widget; see
// UiSystem), and text and images rebuild their geometry only when they change.
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace ts {

class RectTransform;
class UiGraphic;

class Canvas : public Component {
  TS_COMPONENT(Canvas)
 public:
  static constexpr float kReferenceWidth = 1280;
  static constexpr float kReferenceHeight = 720;

  int sortingOrder = 0;  ///< draw order among canvases, higher on top (any int)

  // Window pixels per canvas unit for a window of that size.
  static float ScaleFor(int width, int height);
  float Scale() const;
  // The canvas in its own units (at least 1280 wide and 720 high).
  Vec2 Size() const;
  // Window pixels (origin top-left, y down) <-> canvas units (origin bottom-left, y up).
  Vec2 ScreenToCanvas(Vec2 screen) const;
  Vec2 CanvasToScreen(Vec2 canvas) const;

  // The object at `path` under the canvas object (nullptr when there is none), hidden or not.
  GameObject* Find(std::string_view path) const;

  // Lays out every active widget under the canvas for the current window size and returns
  // them in drawing order (with their accumulated scale), for hit tests and drawing.
  struct Node {
    GameObject* object;
    RectTransform* rect;  // nullptr for a plain group
    Vec2 min, max;        // canvas units, scales applied
    Vec2 scale;           // accumulated local scale
    // The clipping rectangle of the masks above (canvas units); everything when none.
    Vec2 clipMin, clipMax;
    bool hidden = false;  // a mask's own graphic that is not to be drawn
  };
  const std::vector<Node>& Layout();

  // Canvases of every loaded scene whose objects are active, by sortingOrder (lowest first).
  static std::vector<Canvas*> Live();

  ~Canvas() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void Reflect(Fields& f) override;

 private:
  void LayoutChildren(GameObject* parent, Vec2 parentSize, Vec2 parentPivot, Vec2 origin,
                      Vec2 scale, Vec2 clipMin, Vec2 clipMax);
  std::vector<Node> nodes_;
};

}  // namespace ts
