#pragma once
// Where a render component is registered: its scene's RenderSystem and its place in the list
// there. Copying a component (templates) never copies a registration.
#include <cstddef>

namespace ts {

class RenderSystem;

struct RenderSlot {
  RenderSystem* system = nullptr;
  size_t index = 0;

  RenderSlot() = default;
  RenderSlot(const RenderSlot&) {}
  RenderSlot& operator=(const RenderSlot&) { return *this; }
};

}  // namespace ts
