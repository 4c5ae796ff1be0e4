#pragma once
// Draws the loaded scenes once per frame through the main camera: shadow map, opaque pass with
// instancing, transparent pass, post-process, overlay. An EngineService: Render() draws,
// EndFrame() writes requested screenshots. Without a backend it is the headless renderer: it
// draws nothing, keeps the statistics at 0 and turns screenshot requests into warnings, while
// the scene state (cameras, particles, batches) behaves exactly as in a window.
//
//   Renderer headless;                 // tests, bots, --headless
//   Engine::AddService(&headless);
//
// A Window owns a GL renderer of its own; register the window instead.
#include <memory>
#include <vector>

#include "platform/core/EngineService.h"
#include "platform/render/FrameCollector.h"
#include "platform/render/RenderBackend.h"
#include "platform/render/RenderFrame.h"

namespace ts {

class Renderer : public EngineService {
 public:
  explicit Renderer(std::unique_ptr<RenderBackend> backend = nullptr);
  ~Renderer() override;
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  bool Headless() const { return !backend_; }
  void Render() override;
  void EndFrame() override;

  // Prepares for about `budgetMs` what the loaded scenes can draw and the frames have not drawn
  // with yet (shader programs and pipeline states; see DrawStates, surveyed in the first frame
  // and the frame of each scene load), so that none costs a stall when first drawn; true once
  // all is ready (at once headless). Call between frames, after the first.
  bool PrewarmSome(double budgetMs) { return !backend_ || backend_->PrewarmSome(budgetMs); }
  // Drawing states frames met that no survey foresaw (RenderBackend::UnpreparedStatesMet).
  int UnpreparedStatesMet() const { return backend_ ? backend_->UnpreparedStatesMet() : 0; }
  // The frame drawn last (empty headless).
  const RenderFrame& LastFrame() const { return frame_; }
  // The most recently created renderer still alive; nullptr when none runs.
  static Renderer* Current();

 private:
  std::unique_ptr<RenderBackend> backend_;
  FrameCollector collector_;
  RenderFrame frame_;
  int surveyedLoads_ = -1;  // SceneManager::LoadCount() at the last survey
  static std::vector<Renderer*> live_;
};

}  // namespace ts
