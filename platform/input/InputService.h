#pragma once
// Registered first with the Engine: opens each frame's input by clearing last frame's edges,
// before the window, the timeline or the bot feed new events.
#include "platform/core/EngineService.h"

namespace ts {

class InputService : public EngineService {
 public:
  void BeginFrame() override;
};

}  // namespace ts
