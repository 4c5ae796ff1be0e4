#pragma once
// Where the main thread's time went in the last frame, phase by phase: the wall time and the
// thread's own CPU time of each phase. A frame whose wall time is long while its CPU time is
// normal waited (for the GPU, the display or a loaded machine); one whose CPU time is long did
// too much work itself. Off by default: while off, a mark costs one branch.
//
//   FrameProfile::Enable(true);
//   Engine::Frame(dt);                         // marks each phase as it ends
//   FrameProfile::Last()[FrameProfile::Render].cpuMs;
#include <array>

namespace ts {

class FrameProfile {
 public:
  enum Phase { Input, Physics, Update, Late, Render, EndOfFrame, Present, kPhaseCount };
  struct Span {
    double wallMs = 0;
    double cpuMs = 0;
  };

  static void Enable(bool on) { enabled_ = on; }
  static bool Enabled() { return enabled_; }
  // Starts a frame: the next mark measures from here.
  static void Begin() {
    if (enabled_) BeginNow();
  }
  // The time since the previous mark belongs to `phase`.
  static void Mark(Phase phase) {
    if (enabled_) MarkNow(phase);
  }
  static const std::array<Span, kPhaseCount>& Last() { return last_; }
  static const char* Name(Phase phase);

  // Seconds on the steady clock and the calling thread's CPU seconds.
  static double WallSeconds();
  static double ThreadCpuSeconds();

 private:
  static void BeginNow();
  static void MarkNow(Phase phase);

  static bool enabled_;
  static double wall_, cpu_;
  static std::array<Span, kPhaseCount> current_, last_;
};

}  // namespace ts
