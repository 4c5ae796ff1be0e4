#pragma once
// The pointer-over-UI test and the UI ray cast that input handling asks before a press reaches
// the play field. They answer from the live canvases' widgets: every active graphic with
// `raycastTarget` under the point, topmost first (higher canvas first, then the reverse of the
// drawing order). A test may install a hit tester of its own instead.
//
//   if (UiHit::IsPointerOverUi(p))
//     for (GameObject* w : UiHit::RaycastUi(p)) ...
//
// Screen points are window pixels, origin top-left, y down, as the input layer reports them.
// The returned objects are valid for the current frame only. Cost: each call walks the live
// canvases' widgets (a rectangle test each); ask once per press, not per frame.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"

namespace ts {

class GameObject;

class UiHit {
 public:
  using Raycaster = std::function<std::vector<GameObject*>(Vec2)>;

  // True when at least one widget that receives pointer hits lies under the point.
  static bool IsPointerOverUi(Vec2 screen);
  // Every widget that receives pointer hits under the point, topmost first.
  static std::vector<GameObject*> RaycastUi(Vec2 screen);

  // A hit tester replacing the widgets' own; nullptr goes back to the widgets.
  static void SetRaycaster(Raycaster raycaster);
  static bool HasRaycaster() { return static_cast<bool>(Get()); }

  // Where a scripted press on the widget at object path `path` under a live canvas lands: the
  // centre of its rectangle in window pixels. nullopt, with `why` saying so, when no canvas has
  // that object, it is hidden, or it takes no presses (no button or hit-receiving graphic, or
  // a button that is not interactable).
  static std::optional<Vec2> PressPoint(std::string_view path, std::string& why);

 private:
  static Raycaster& Get();
};

}  // namespace ts
