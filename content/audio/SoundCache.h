#pragma once
// Synthesised sounds kept on disk between runs, so a start-up reads a clip instead of making it
// again. One file per sound path under the cache directory; each file carries the key of what
// made it (a hash of the synthesis code, the path and the sample rate) and a checksum of its
// samples. A file whose key does not match, that is short, damaged, holds no samples or is
// unreadable is not used: the caller makes the sound and writes it anew.
//
// Read and Write touch only the file system and the clip given, so several threads may use them
// at once (for different paths); they never log.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/audio/AudioClip.h"

namespace ts {

class SoundCache {
 public:
  // `$XDG_CACHE_HOME/tombsweep/sounds` (an absolute XDG_CACHE_HOME only), else
  // `$HOME/.cache/tombsweep/sounds`; empty when neither is set (no cache).
  static std::string DefaultDirectory();

  // The key of the sound at `path` as made by this build's synthesis code.
  static uint64_t KeyOf(std::string_view path);
  // The cache file of `path` in `directory`.
  static std::string FileOf(const std::string& directory, std::string_view path);

  enum class Miss { None, Absent, Stale, Damaged };
  struct Result {
    std::optional<AudioClip> clip;  // set on a hit
    Miss miss = Miss::None;         // why there is no clip
  };
  // The clip stored for `path` under `key`, or why there is none.
  static Result Read(const std::string& directory, std::string_view path, uint64_t key);
  // Stores `clip` for `path` under `key` (written to a temporary file, then renamed over the old
  // one, so a reader never sees half a file). False when it could not be written.
  static bool Write(const std::string& directory, std::string_view path, uint64_t key,
                    const AudioClip& clip);

  // 64-bit checksum of a byte range (also used for the key).
  static uint64_t Checksum(const void* data, size_t bytes, uint64_t seed = 0);
};

}  // namespace ts
