#pragma once
// The frame clock. Game time is real time scaled by the global time scale (1 in play, 0 paused,
// 0.6 in a killing spree); the scale survives scene loads. The real clock is never scaled.
// Headless runs feed a fixed frame time, so runs repeat frame for frame.
//
// Units: seconds throughout. Limits: a frame longer than 0.25 s of real time counts as 0.25 s,
// so a stall never becomes one giant step; physics steps at a fixed 0.02 s (50 Hz) of game time,
// at most 8 steps per frame. Cost: every read is a static load; the engine sets the clock once
// per frame and around each physics step.
#include <cstdint>

namespace ts {

class Engine;
class SceneManager;

class Time {
 public:
  // Scaled time of the current frame (inside a physics step: the fixed step).
  static float DeltaTime() { return inFixedStep_ ? fixedDeltaTime_ : deltaTime_; }
  static float UnscaledDeltaTime() { return unscaledDeltaTime_; }
  // Scaled game time since start-up.
  static float Now() { return static_cast<float>(time_); }
  static double NowPrecise() { return time_; }
  // Real (unscaled) seconds since start-up.
  static float RealtimeSinceStartup() { return static_cast<float>(realtime_); }
  // Scaled game time since the active scene was loaded.
  static float TimeSinceLevelLoad() { return static_cast<float>(time_ - levelLoadTime_); }
  static float TimeScale() { return timeScale_; }
  static void SetTimeScale(float scale) { timeScale_ = scale < 0 ? 0 : scale; }
  static float FixedDeltaTime() { return fixedDeltaTime_; }
  static uint64_t FrameCount() { return frameCount_; }


 private:
  // Engine only: the frame loop starts frames and steps, the scene loader marks loads.
  friend class Engine;
  friend class SceneManager;
  // Start a frame that lasted `realSeconds` of real time.
  static void BeginFrame(double realSeconds);
  static void SetInFixedStep(bool v) { inFixedStep_ = v; }
  static void MarkLevelLoaded() { levelLoadTime_ = time_; }
  // Back to the start-up state (Engine::Reset).
  static void Reset();

  static double time_;
  static double realtime_;
  static double levelLoadTime_;
  static float deltaTime_;
  static float unscaledDeltaTime_;
  static float timeScale_;
  static float fixedDeltaTime_;
  static bool inFixedStep_;
  static uint64_t frameCount_;
};

}  // namespace ts
