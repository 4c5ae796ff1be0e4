/*
 * Drives a frame through its phases, alternating between the registered services and the loaded
 * scenes, and relays application events to active components. All state is static, so the whole
 * process shares one engine. Game time not yet spent on physics is carried between frames in
 * fixedAccumulator_. Each profile mark follows the work it measures, so moving a phase means
 * moving its mark too.
 */
#include "platform/core/Engine.h"

#include <algorithm>

#include "platform/core/EngineService.h"
#include "platform/core/FrameProfile.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"

namespace ts {

std::vector<EngineService*> Engine::services_;
double Engine::fixedAccumulator_ = 0;
// Frame() does not read this; the host polls it, so a request made in mid-frame lets that frame
// finish.
bool Engine::quitRequested_ = false;
int Engine::fixedStepsLastFrame_ = 0;

void Engine::AddService(EngineService* s) {
  // A service added twice keeps one entry, so its hooks run once per frame.
  if (std::find(services_.begin(), services_.end(), s) == services_.end()) services_.push_back(s);
}

void Engine::RemoveService(EngineService* s) {
  services_.erase(std::remove(services_.begin(), services_.end(), s), services_.end());
}

void Engine::Frame(double realSeconds) {
  FrameProfile::Begin();
  Time::BeginFrame(realSeconds);
  // Looping by index stays valid if a hook adds a service and the vector reallocates.
  for (size_t i = 0; i < services_.size(); ++i) services_[i]->BeginFrame();
  SceneManager::BeginFrameLoads();
  SceneManager::SetInFrame(true);
  FrameProfile::Mark(FrameProfile::Input);

  for (Scene* s : SceneManager::Loaded()) s->StartPending();

  // Physics steps at a fixed 50 Hz of game time; a paused game takes none.
  const float fixed = Time::FixedDeltaTime();
  // With a step of 0.02 s, a first frame of 0.05 s runs two steps and leaves about 0.01 s for the
  // next frame.
  fixedAccumulator_ += Time::DeltaTime();
  int steps = 0;
  while (fixedAccumulator_ >= fixed && steps < 8) {
    fixedAccumulator_ -= fixed;
    ++steps;
    Time::SetInFixedStep(true);
    for (Scene* s : SceneManager::Loaded()) s->FixedStep(fixed);
    Time::SetInFixedStep(false);
  }
  // At the cap, at most one step of time is kept, so a long stall is not paid back over later
  // frames. If 0.5 s had gathered, eight steps use 0.16 s and the remaining 0.34 s is cut to 0.02
  // s.
  if (steps == 8) fixedAccumulator_ = std::min(fixedAccumulator_, static_cast<double>(fixed));
  fixedStepsLastFrame_ = steps;
  FrameProfile::Mark(FrameProfile::Physics);

  // Read once after the physics steps, so the update and late phases of every scene get the same
  // value.
  float dt = Time::DeltaTime();
  for (Scene* s : SceneManager::Loaded()) s->UpdatePhase(dt);
  FrameProfile::Mark(FrameProfile::Update);
  for (Scene* s : SceneManager::Loaded()) s->LatePhase(dt);
  FrameProfile::Mark(FrameProfile::Late);
  for (size_t i = 0; i < services_.size(); ++i) services_[i]->Render();
  FrameProfile::Mark(FrameProfile::Render);
  for (Scene* s : SceneManager::Loaded()) s->EndOfFramePhase();
  SceneManager::SetInFrame(false);
  SceneManager::EndFrameLoads();
  FrameProfile::Mark(FrameProfile::EndOfFrame);
  for (size_t i = 0; i < services_.size(); ++i) services_[i]->EndFrame();
  FrameProfile::Mark(FrameProfile::Present);
}

void Engine::SendApplicationPause(bool paused) {
  for (Scene* s : SceneManager::Loaded())
    s->ForEachActiveComponent([&](Component& c) { c.OnApplicationPause(paused); });
}

void Engine::SendApplicationFocus(bool focused) {
  for (Scene* s : SceneManager::Loaded())
    s->ForEachActiveComponent([&](Component& c) { c.OnApplicationFocus(focused); });
}

void Engine::SendApplicationQuit() {
  for (Scene* s : SceneManager::Loaded())
    s->ForEachActiveComponent([&](Component& c) { c.OnApplicationQuit(); });
}

void Engine::Reset() {
  SceneManager::UnloadAll();
  Time::Reset();
  fixedAccumulator_ = 0;
  quitRequested_ = false;
}

}  // namespace ts
