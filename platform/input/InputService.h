#pragma once
// Registered first with the Engine: opens each frame's input by clearing last frame's edges,
// before the window, the timeline or the bot feed new events. The host's header. Cost: a pass
// over the key states (under a hundred) per frame.
#include "platform/core/EngineService.h"

namespace ts {

class InputService : public EngineService {
 public:
  void BeginFrame() override;
};

}  // namespace ts
