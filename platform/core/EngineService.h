#pragma once
// A facility that lives for the whole run and takes part in every frame (input, rendering,
// audio). The host registers services with the Engine; they are called in the order registered,
// at three fixed points of the frame. The host's header: game code never sees a service.
// Cost: three virtual calls per service and frame, plus what the service itself does.
namespace ts {

class EngineService {
 public:
  virtual ~EngineService() = default;
  // Start of the frame, before any scene work (input polling).
  virtual void BeginFrame() {}
  // After LateUpdate, before end-of-frame routines (drawing).
  virtual void Render() {}
  // Last thing of the frame (audio mixing state, statistics).
  virtual void EndFrame() {}
};

}  // namespace ts
