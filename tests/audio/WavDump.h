#pragma once
// Test helper: writes clips as 16-bit WAV files and prints a few numbers about them, so the
// synthesised sounds can be inspected (or listened to) outside the game. Active only when the
// environment variable TS_AUDIO_DUMP names a directory.
#include <string>

#include "platform/audio/AudioClip.h"

namespace ts {

class WavDump {
 public:
  // The dump directory, or empty when dumping is off.
  static std::string Directory();
  // Writes `clip` to <dir>/<path with '/' turned into '_'>.wav; false if it could not.
  static bool Write(const std::string& dir, const AudioClip& clip);
  // One line: length, channels, peak, RMS, zero crossings per second, attack time.
  static std::string Describe(const AudioClip& clip);
  // Zero crossings per second of the first channel: a rough measure of brightness.
  static double ZeroCrossingRate(const AudioClip& clip);
  // Seconds from the start until the first channel first reaches 90 % of its peak.
  static double TimeToPeak(const AudioClip& clip);
};

}  // namespace ts
