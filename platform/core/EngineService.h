#pragma once
// A facility that lives for the whole run and takes part in every frame (input, rendering,
// audio). The app registers services with the Engine.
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
