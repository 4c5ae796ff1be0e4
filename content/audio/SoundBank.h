#pragma once
// Makes every sound of the game at start-up, with our own synthesis, and registers each under its
// path in SoundNames so game code can load it from AudioClips.
#include <string_view>

#include "platform/audio/AudioClip.h"

namespace ts {

class SoundBank {
 public:
  // Synthesises and registers every sound in SoundNames::ALL (replacing any already registered).
  // The main menu and the tutorial share one light theme: both paths load the same clip, so the
  // music runs on from one into the other. Logs the time it took.
  static void RegisterAll();
  // The sound for one path, synthesised on its own (an empty clip and one warning for a path
  // that is not in SoundNames).
  static AudioClip Synthesize(std::string_view path);
};

}  // namespace ts
