#pragma once
// The JSON report written when a run ends: what the run did and the state it ended in. Each
// group of fields has its own function in Report.cpp; add fields there.
#include <array>
#include <memory>
#include <optional>
#include <ostream>
#include <string>

namespace ts {

class Report {
 public:
  struct Run {
    long long frames = 0;
    bool windowed = false;  // frames were drawn in a window
    std::optional<double> startupMs;  // process start to the first presented frame
    std::optional<double> startupCpuMs;  // CPU time of all threads in that span
    // Frame times in ms after the first second of a windowed run, as p50, p95, p99 and max.
    std::optional<std::array<double, 4>> frameTimes;
    // The main thread's CPU time in Engine::Frame for the same frames, the same way.
    std::optional<std::array<double, 4>> frameCpuTimes;
  };

  Report();
  ~Report();
  Report(const Report&) = delete;
  Report& operator=(const Report&) = delete;

  // The game's state: scene, level, counters, economy, audio. Taken before the quit hooks run.
  void CaptureGame(const Run& run);
  // Every key of the preference store with its value. Taken last, as the store is left.
  void CapturePrefs();

  std::string Text() const;
  // Writes to `path`, or to `out` for "-"; false with `error` set when the file cannot be written.
  bool Write(const std::string& path, std::ostream& out, std::string& error) const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace ts
