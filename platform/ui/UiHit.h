#pragma once
// The pointer-over-UI test and the UI ray cast that input handling asks before a press reaches
// the play field. The UI widget system installs a hit tester that returns the widget objects
// under a screen point, topmost first (the order the UI system reports them in); until one is
// installed nothing is ever under the pointer and every press goes to the play field.
//
//   if (UiHit::IsPointerOverUi(p))
//     for (GameObject* w : UiHit::RaycastUi(p)) ...
//
// Screen points are window pixels, origin top-left, y down, as the input layer reports them.
// The returned objects are valid for the current frame only.
#include <functional>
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

  // The widget system's hit tester; nullptr removes it.
  static void SetRaycaster(Raycaster raycaster);
  static bool HasRaycaster() { return static_cast<bool>(Get()); }

 private:
  static Raycaster& Get();
};

}  // namespace ts
