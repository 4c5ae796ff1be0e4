/*
 * Writes a tab-separated table of frame timings, joining the caller's figures with those of the
 * profiler and the renderer. Open writes the header and takes a first CPU reading; each Write logs
 * the process CPU time used since the reading before it.
 */
#include "app/FrameLog.h"

#include <cerrno>
#include <cstring>

#include "app/ProcessFigures.h"
#include "platform/core/FrameProfile.h"
#include "platform/render/RenderStats.h"

namespace ts {

FrameLog::~FrameLog() {
  Close();
}

bool FrameLog::Open(const std::string& path, std::string& error) {
  Close();
  file_ = std::fopen(path.c_str(), "w");
  if (!file_) {
    error = std::strerror(errno);
    return false;
  }
  // The buffer has to be set before the first write to the file.
  std::setvbuf(file_, nullptr, _IOFBF, 1 << 16);
  std::fputs("frame\tdtMs\twaitMs\tprewarmMs\tcpuMs\tprocessCpuMs\tdrawCalls\ttriangles", file_);
  for (int p = 0; p < FrameProfile::kPhaseCount; ++p) {
    const char* name = FrameProfile::Name(static_cast<FrameProfile::Phase>(p));
    std::fprintf(file_, "\t%sWall\t%sCpu", name, name);
  }
  std::fputc('\n', file_);
  lastProcessCpu_ = ProcessFigures::ProcessCpuMs() / 1000.0;
  return true;
}

void FrameLog::Write(long long frame, double dtMs, double waitMs, double prewarmMs) {
  // Without an open file this does nothing, so the frame loop can call it unconditionally.
  if (!file_) return;
  const double processCpu = ProcessFigures::ProcessCpuMs() / 1000.0;
  const auto& phases = FrameProfile::Last();
  double cpu = 0;
  for (const auto& p : phases) cpu += p.cpuMs;
  const RenderStats& stats = RenderStats::Last();
  std::fprintf(file_, "%lld\t%.2f\t%.2f\t%.2f\t%.2f\t%.2f\t%d\t%d", frame, dtMs, waitMs, prewarmMs,
               cpu, (processCpu - lastProcessCpu_) * 1000.0, stats.drawCalls, stats.triangles);
  lastProcessCpu_ = processCpu;
  for (const auto& p : phases) std::fprintf(file_, "\t%.2f\t%.2f", p.wallMs, p.cpuMs);
  std::fputc('\n', file_);
}

void FrameLog::Close() {
  // Clearing the pointer lets Close run again from Open or the destructor.
  if (file_) std::fclose(file_);
  file_ = nullptr;
}

}  // namespace ts
