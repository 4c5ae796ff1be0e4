#pragma once
// Makes every sound of the game with our own synthesis (or reads it from the sound cache, see
// SoundCache) and registers each under its path in SoundNames so game code can load it from
// AudioClips.
//
// Sounds can be made in the background: StartLoading registers every path at once as a silent
// clip (AudioClips::Reserve) and makes the sounds on up to four threads; Poll, on the main
// thread, fills in each clip that is ready. A sound asked for before it is ready is skipped (its
// clip is still silent), never waited for, unless the caller waits for it with WaitFor.
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace ts {

class SoundBank {
 public:
  // Makes and registers every sound in SoundNames::ALL (replacing any already registered) and
  // returns once all are in. The main menu and the tutorial share one light theme: both paths
  // load the same clip, so the music runs on from one into the other. Logs the time it took.
  // `cacheDirectory` empty: every sound is synthesised and nothing is cached.
  static void RegisterAll(const std::string& cacheDirectory = DefaultCache());

  // What becomes of the music tracks not named in `first`: kept like every other sound, or
  // made and stored in the cache but not kept, each read back from the cache the first time a
  // voice plays it (a track is kept anyway when there is no cache or it could not be written).
  // A level's run holds only its own music, not the menu's and the boss fight's.
  enum class OtherMusic { Kept, OnDemand };

  // Starts making every sound in the background, the paths in `first` before the others and
  // the music before the effects. Every path is registered (silent) before it returns. A
  // loading already under way is finished first. `cacheDirectory` empty: no cache is used.
  static void StartLoading(const std::vector<std::string>& first = {},
                           const std::string& cacheDirectory = DefaultCache(),
                           OtherMusic otherMusic = OtherMusic::Kept);
  // Fills in the clips made since the last call; main thread, once a frame. Cheap when idle.
  static void Poll();
  // Waits until the sound of `path` is made and filled in (at once when it is, or when nothing
  // is loading). False for a path the bank does not make.
  static bool WaitFor(std::string_view path);
  // Waits for every sound and fills all in; logs how long the loading took and what the cache
  // gave. Nothing happens when nothing is loading.
  static void FinishLoading();
  static bool Loading();

  // The sound for one path, synthesised on its own (an empty clip and one warning for a path
  // that is not in SoundNames).
  static AudioClip Synthesize(std::string_view path);

  // The user's sound cache (SoundCache::DefaultDirectory).
  static std::string DefaultCache();
};

}  // namespace ts
