#pragma once
// One line per frame of a windowed run, for finding the frames that take long and why:
//   frame dtMs waitMs prewarmMs cpuMs processCpuMs drawCalls triangles <phase>Wall <phase>Cpu ...
// dtMs is start to start; waitMs the pacer's share of it, prewarmMs the share spent preparing
// drawing states between frames (Renderer::PrewarmSome); cpuMs the main thread's CPU time in
// the frame, processCpuMs every thread's (the GL driver's rasterizer threads too). The phases
// are those of FrameProfile. A long frame with normal CPU times waited on something outside
// the game (a loaded machine); long CPU in one phase is the game's own work.
//
// Lines are written through a large buffer, so logging costs no write per frame.
#include <cstdio>
#include <string>

namespace ts {

class FrameLog {
 public:
  FrameLog() = default;
  ~FrameLog();
  FrameLog(const FrameLog&) = delete;
  FrameLog& operator=(const FrameLog&) = delete;

  // Opens (truncates) `path` and writes the header line; false with `error` set if it cannot.
  bool Open(const std::string& path, std::string& error);
  bool IsOpen() const { return file_ != nullptr; }
  // The line of frame `frame`, with the figures of FrameProfile::Last and RenderStats::Last.
  void Write(long long frame, double dtMs, double waitMs, double prewarmMs);
  void Close();

 private:
  std::FILE* file_ = nullptr;
  double lastProcessCpu_ = -1;
};

}  // namespace ts
