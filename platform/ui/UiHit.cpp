/*
 * Answers which widgets lie under a window point and where a scripted press should land. Both hit
 * queries go through RaycastUi, which chooses on each call between one shared replaceable tester
 * and UiSystem::Raycast. PressPoint does not consult that tester and inspects the live canvases
 * directly.
 */
#include "platform/ui/UiHit.h"

#include <utility>

#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiGraphic.h"
#include "platform/ui/UiSystem.h"

namespace ts {

UiHit::Raycaster& UiHit::Get() {
  static Raycaster raycaster;
  return raycaster;
}

bool UiHit::IsPointerOverUi(Vec2 screen) {
  return !RaycastUi(screen).empty();
}

std::vector<GameObject*> UiHit::RaycastUi(Vec2 screen) {
  const Raycaster& r = Get();
  std::vector<GameObject*> hits = r ? r(screen) : UiSystem::Raycast(screen);
  // An installed tester may hand back null entries; dropping them keeps IsPointerOverUi from
  // counting one as a hit.
  std::erase(hits, nullptr);
  return hits;
}

void UiHit::SetRaycaster(Raycaster raycaster) {
  Get() = std::move(raycaster);
}

std::optional<Vec2> UiHit::PressPoint(std::string_view path, std::string& why) {
  // The first canvas with a pressable widget at that path wins; otherwise the first reason.
  std::string first;
  for (Canvas* canvas : Canvas::Live()) {
    GameObject* widget = canvas->Find(path);
    if (!widget) continue;
    std::string reason;
    // When a button is present it alone decides whether presses are taken; the graphic counts only
    // without one.
    auto* button = widget->GetComponent<UiButton>();
    auto* graphic = widget->GetComponent<UiGraphic>();
    auto* rect = widget->GetComponent<RectTransform>();
    if (!widget->ActiveInHierarchy())
      reason = "is hidden";
    else if (button ? !(button->interactable && button->IsActiveAndEnabled())
                    : !(graphic && graphic->raycastTarget && graphic->IsActiveAndEnabled()))
      reason = "takes no presses";
    else if (!rect)
      reason = "has no layout rectangle";
    if (reason.empty()) {
      // Layout comes first so that WorldCenter reads a current rectangle. On this path `why` keeps
      // whatever the caller had in it.
      canvas->Layout();
      return canvas->CanvasToScreen(rect->WorldCenter());
    }
    if (first.empty()) first = reason;
  }
  why = first.empty() ? "does not exist" : first;
  return std::nullopt;
}

}  // namespace ts
