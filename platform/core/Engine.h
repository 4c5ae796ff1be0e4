#pragma once
// One frame of the whole game: time, input, physics steps, updates, timers and routines,
// drawing, end-of-frame work and scene loads. The host (desktop loop, test, browser callback)
// calls Frame() once per iteration; the engine never loops by itself. The host's header: game
// folders cannot include it (the build's include check); they ask to quit through Application.
//
// Physics runs at the fixed step (Time::FixedDeltaTime(), 50 Hz), at most 8 steps a frame; a
// longer frame drops the rest of its game time from physics. Cost: the services' hooks, then
// each loaded scene's phases; the engine adds nothing that grows with the number of objects.
#include <vector>

namespace ts {

class EngineService;

class Engine {
 public:
  static void AddService(EngineService* service);
  static void RemoveService(EngineService* service);
  static void Frame(double realSeconds);
  // Application hooks, sent to every active component of the loaded scenes.
  static void SendApplicationPause(bool paused);
  static void SendApplicationFocus(bool focused);
  static void SendApplicationQuit();
  static void RequestQuit() { quitRequested_ = true; }
  static bool QuitRequested() { return quitRequested_; }
  // Back to the start-up state: scenes unloaded, time and services reset (tests).
  static void Reset();
  static int FixedStepsLastFrame() { return fixedStepsLastFrame_; }

 private:
  static std::vector<EngineService*> services_;
  static double fixedAccumulator_;
  static bool quitRequested_;
  static int fixedStepsLastFrame_;
};

}  // namespace ts
