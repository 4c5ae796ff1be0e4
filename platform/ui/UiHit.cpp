#include "platform/ui/UiHit.h"

#include <utility>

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
  if (!r) return {};
  std::vector<GameObject*> hits = r(screen);
  std::erase(hits, nullptr);
  return hits;
}

void UiHit::SetRaycaster(Raycaster raycaster) {
  Get() = std::move(raycaster);
}

}  // namespace ts
