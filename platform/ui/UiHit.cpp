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
  std::erase(hits, nullptr);
  return hits;
}

void UiHit::SetRaycaster(Raycaster raycaster) {
  Get() = std::move(raycaster);
}

std::optional<Vec2> UiHit::PressPoint(std::string_view path, std::string& why) {
  for (Canvas* canvas : Canvas::Live()) {
    GameObject* widget = canvas->Find(path);
    if (!widget) continue;
    if (!widget->ActiveInHierarchy()) {
      why = "is hidden";
      return std::nullopt;
    }
    auto* button = widget->GetComponent<UiButton>();
    auto* graphic = widget->GetComponent<UiGraphic>();
    if (button ? !(button->interactable && button->IsActiveAndEnabled())
               : !(graphic && graphic->raycastTarget && graphic->IsActiveAndEnabled())) {
      why = "takes no presses";
      return std::nullopt;
    }
    canvas->Layout();
    auto* rect = widget->GetComponent<RectTransform>();
    if (!rect) {
      why = "has no layout rectangle";
      return std::nullopt;
    }
    return canvas->CanvasToScreen(rect->WorldCenter());
  }
  why = "does not exist";
  return std::nullopt;
}

}  // namespace ts
