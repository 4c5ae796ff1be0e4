/*
 * Runs the drawing side of a frame. Render() collects the scenes and the queued overlay into one
 * reused frame, hands it to the backend and publishes the figures; EndFrame() then reads that
 * picture back for the requested screenshots, so it has to come after Render().
 */
#include "platform/render/Renderer.h"

#include <algorithm>

#include "platform/core/FrameProfile.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/render/DrawStates.h"
#include "platform/render/Image.h"
#include "platform/render/Overlay.h"
#include "platform/render/Screen.h"
#include "platform/render/Screenshot.h"

namespace ts {

std::vector<Renderer*> Renderer::live_;

namespace {

// CPU time of the calling thread, in ms.
double ThreadCpuMs() {
  return FrameProfile::ThreadCpuSeconds() * 1e3;
}

}  // namespace

Renderer::Renderer(std::unique_ptr<RenderBackend> backend) : backend_(std::move(backend)) {
  live_.push_back(this);
}

Renderer::~Renderer() {
  // Renderers may die in any order; Current() then falls back to the newest one left.
  live_.erase(std::remove(live_.begin(), live_.end(), this), live_.end());
}

Renderer* Renderer::Current() {
  return live_.empty() ? nullptr : live_.back();
}

void Renderer::Render() {
  if (!backend_) {
    // Nothing will draw the queued quads, so they are dropped here instead of piling up.
    Overlay::Clear();
    RenderStats::Publish(RenderStats{});
    return;
  }
  // A new scene: what it can draw is prepared between the next frames.
  if (const int loads = SceneManager::LoadCount(); loads != surveyedLoads_) {
    // The count starts at -1, so the first drawn frame surveys even when LoadCount() is 0.
    surveyedLoads_ = loads;
    backend_->Prepare(DrawStates::Survey());
  }
  // Taken after the survey, whose cost therefore counts in neither figure. Clock readings of 5, 7
  // and 10 ms give 2 ms collecting and 3 ms submitting.
  const double t0 = ThreadCpuMs();
  collector_.Collect(frame_, Screen::Width(), Screen::Height());
  Overlay::TakeQueued(frame_.overlay);
  const double t1 = ThreadCpuMs();
  RenderStats stats;
  backend_->Draw(frame_, stats);
  stats.collectCpuMs = static_cast<float>(t1 - t0);
  stats.submitCpuMs = static_cast<float>(ThreadCpuMs() - t1);
  RenderStats::Publish(stats);
}

void Renderer::EndFrame() {
  // Taking the paths empties the queue, so a failed request is reported once and not retried.
  std::vector<std::string> paths = Screenshot::TakePending();
  if (paths.empty()) return;
  if (!backend_) {
    for (const std::string& p : paths)
      Log::Warning("Screenshot: a headless run draws nothing; " + p + " not written");
    return;
  }
  int w = 0, h = 0;
  std::vector<uint8_t> rgba;
  if (!backend_->ReadPixels(w, h, rgba)) {
    for (const std::string& p : paths)
      Log::Error("Screenshot: cannot read the frame; " + p + " not written");
    return;
  }
  Image image(w, h, std::move(rgba));
  for (const std::string& p : paths)
    if (image.SavePng(p)) Log::Info("Screenshot written to " + p);
}

}  // namespace ts
