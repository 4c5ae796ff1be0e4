#pragma once
// What the operating system knows about this process: its peak memory and its age.
#include <optional>

namespace ts {

class ProcessFigures {
 public:
  // The most memory the process has held resident, in MB (VmHWM); none where it is unknown.
  static std::optional<double> PeakRssMB();
  // Milliseconds since the process started (to the kernel's clock tick, 10 ms); none where
  // unknown.
  static std::optional<double> AgeMs();
};

}  // namespace ts
