/*
 * Defines the frame clock's static state, which BeginFrame advances and Reset returns to its
 * start-up values.
 */
#include "platform/core/Time.h"

namespace ts {

double Time::time_ = 0;
double Time::realtime_ = 0;
double Time::levelLoadTime_ = 0;
float Time::deltaTime_ = 0;
float Time::unscaledDeltaTime_ = 0;
float Time::timeScale_ = 1;
float Time::fixedDeltaTime_ = 0.02f;
bool Time::inFixedStep_ = false;
uint64_t Time::frameCount_ = 0;

void Time::BeginFrame(double realSeconds) {
  if (realSeconds < 0) realSeconds = 0;
  // A long stall (debugger, window drag) must not become one giant simulation step.
  double clamped = realSeconds > 0.25 ? 0.25 : realSeconds;
  // A 0.4 s frame at scale 0.5 adds the full 0.4 to real time, but sets the unscaled delta to 0.25
  // and adds 0.125 to game time.
  realtime_ += realSeconds;
  unscaledDeltaTime_ = static_cast<float>(clamped);
  deltaTime_ = static_cast<float>(clamped * timeScale_);
  time_ += clamped * timeScale_;
  ++frameCount_;
}

void Time::Reset() {
  time_ = realtime_ = levelLoadTime_ = 0;
  deltaTime_ = unscaledDeltaTime_ = 0;
  timeScale_ = 1;
  fixedDeltaTime_ = 0.02f;
  inFixedStep_ = false;
  frameCount_ = 0;
}

}  // namespace ts
