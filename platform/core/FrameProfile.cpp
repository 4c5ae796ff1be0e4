/*
 * Splits a frame into phases by reading two clocks at each boundary. BeginNow stores the first
 * reading, and each MarkNow charges the time since the stored reading to a phase, then stores its
 * own. Spans build up in current_ and reach last_ only when Present is marked, so a reader sees a
 * finished frame.
 */
#include "platform/core/FrameProfile.h"

#include <time.h>

#include <chrono>

namespace ts {

bool FrameProfile::enabled_ = false;
double FrameProfile::wall_ = 0;
double FrameProfile::cpu_ = 0;
std::array<FrameProfile::Span, FrameProfile::kPhaseCount> FrameProfile::current_{};
std::array<FrameProfile::Span, FrameProfile::kPhaseCount> FrameProfile::last_{};

double FrameProfile::WallSeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

double FrameProfile::ThreadCpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

const char* FrameProfile::Name(Phase phase) {
  static constexpr const char* kNames[kPhaseCount] = {"input", "physics", "update", "late",
                                                      "render", "endOfFrame", "present"};
  return phase >= 0 && phase < kPhaseCount ? kNames[phase] : "?";
}

void FrameProfile::BeginNow() {
  current_ = {};
  wall_ = WallSeconds();
  cpu_ = ThreadCpuSeconds();
}

void FrameProfile::MarkNow(Phase phase) {
  const double wall = WallSeconds(), cpu = ThreadCpuSeconds();
  // Added, not assigned: a phase marked twice in a frame, for 2 ms and then 3 ms, shows 5 ms.
  current_[phase].wallMs += (wall - wall_) * 1000.0;
  current_[phase].cpuMs += (cpu - cpu_) * 1000.0;
  wall_ = wall;
  cpu_ = cpu;
  // The last phase closes the frame.
  if (phase == Present) last_ = current_;
}

}  // namespace ts
