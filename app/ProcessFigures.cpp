/*
 * Reads memory and age from Linux's /proc and CPU time from the system clocks, afresh on each call
 * and with no state kept. An unknown peak or age is an empty optional, while a CPU clock that
 * fails reads as 0.
 */
#include "app/ProcessFigures.h"

#include <ctime>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#if defined(__linux__)
#include <time.h>
#include <unistd.h>
#endif

namespace ts {

std::optional<double> ProcessFigures::PeakRssMB() {
#if defined(__linux__)
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmHWM:", 0) != 0) continue;
    std::istringstream fields(line.substr(6));
    double kb = 0;
    // The kernel gives kB: `VmHWM: 204800 kB` comes out as 200.
    if (fields >> kb && kb > 0) return kb / 1024.0;
    return std::nullopt;
  }
#endif
  return std::nullopt;
}

std::optional<double> ProcessFigures::AgeMs() {
#if defined(__linux__)
  // Field 22 of /proc/self/stat is the start time in clock ticks since boot. The command name
  // (field 2) may hold spaces, so fields are counted from its closing parenthesis.
  std::ifstream statFile("/proc/self/stat");
  std::string stat((std::istreambuf_iterator<char>(statFile)), std::istreambuf_iterator<char>());
  // The last parenthesis, because the name may hold some itself.
  const size_t close = stat.rfind(')');
  if (close == std::string::npos) return std::nullopt;
  std::istringstream fields(stat.substr(close + 1));
  std::string field;
  unsigned long long startTicks = 0;
  // The first word after the name is field 3. At most 19 digits are let through, which fits 64
  // bits, so stoull cannot throw; a short line leaves startTicks at 0.
  for (int i = 3; i <= 22 && fields >> field; ++i)
    if (i == 22 && field.find_first_not_of("0123456789") == std::string::npos && field.size() < 20)
      startTicks = std::stoull(field);
  const long ticksPerSecond = sysconf(_SC_CLK_TCK);
  timespec now{};
  if (startTicks == 0 || ticksPerSecond <= 0 || clock_gettime(CLOCK_BOOTTIME, &now) != 0)
    return std::nullopt;
  // Both times count from boot: at 100 ticks a second, 12345 ticks are 123450 ms.
  const double nowMs = static_cast<double>(now.tv_sec) * 1000.0 + now.tv_nsec / 1e6;
  const double startMs = static_cast<double>(startTicks) * 1000.0 / ticksPerSecond;
  return nowMs >= startMs ? std::optional<double>(nowMs - startMs) : std::nullopt;
#else
  return std::nullopt;
#endif
}

namespace {

double CpuMs(clockid_t clock) {
  timespec t{};
  if (clock_gettime(clock, &t) != 0) return 0;
  return static_cast<double>(t.tv_sec) * 1000.0 + static_cast<double>(t.tv_nsec) / 1e6;
}

}  // namespace

double ProcessFigures::ProcessCpuMs() {
  return CpuMs(CLOCK_PROCESS_CPUTIME_ID);
}

double ProcessFigures::ThreadCpuMs() {
  return CpuMs(CLOCK_THREAD_CPUTIME_ID);
}

}  // namespace ts
