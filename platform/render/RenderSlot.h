#pragma once
// Where a render component is registered: its scene's RenderSystem and its place in the list
// there. Runtime state: a copy of the component (templates) is not registered until enabled.
#include <cstddef>

namespace ts {

class RenderSystem;

struct RenderSlot {
  RenderSystem* system = nullptr;
  size_t index = 0;
};

}  // namespace ts
