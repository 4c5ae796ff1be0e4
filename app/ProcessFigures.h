#pragma once
// What the operating system knows about this process: its peak memory, its age and its CPU time.
#include <optional>

namespace ts {

class ProcessFigures {
 public:
  // The most memory the process has held resident, in MB (VmHWM); none where it is unknown.
  static std::optional<double> PeakRssMB();
  // Milliseconds since the process started (to the kernel's clock tick, 10 ms); none where
  // unknown.
  static std::optional<double> AgeMs();
  // CPU time used so far, in milliseconds: by all the process's threads, and by the calling
  // thread. On a loaded machine these say what a step costs better than the clock does.
  static double ProcessCpuMs();
  static double ThreadCpuMs();
};

}  // namespace ts
