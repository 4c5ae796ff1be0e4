#pragma once
// The registry of sounds by resource path ("Music/Maze", "SFX_KillingSpree/korvanel__dramatic3").
// Content registers its clips at start-up; game code loads them by path. One registry for the
// whole program, used from the main thread only. Cost: a load by path is a search of a sorted
// map (string compares); keep the clip pointer rather than looking it up per frame.
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace ts {

class AudioClips {
 public:
  // Stores `clip` under `path` (the clip takes the path as its name) and returns the shared
  // clip. A path registered again is replaced; voices already holding the old clip keep it.
  // An empty path registers nothing, logs one warning and returns nullptr.
  static std::shared_ptr<const AudioClip> Register(std::string_view path, AudioClip clip);
  // Registers a clip that is already shared (for instance under another path too) as it is: its
  // name is not changed. nullptr or an empty path registers nothing and logs one warning.
  static std::shared_ptr<const AudioClip> Register(std::string_view path,
                                                   std::shared_ptr<const AudioClip> clip);
  // The clip under `path`, or nullptr for an unknown path. The first failed load of a path logs
  // one warning; repeated loads of the same unknown path stay quiet.
  static std::shared_ptr<const AudioClip> Load(std::string_view path);
  static bool Has(std::string_view path);
  // Registers a silent (empty) clip under `path` that is filled in later with Fill: everyone who
  // loads the path now holds the very clip that will sound once it is filled, and playing it
  // before then is skipped (an empty clip is silent). For sounds made in the background.
  static std::shared_ptr<const AudioClip> Reserve(std::string_view path);
  // Gives a reserved clip its samples (the clip takes the path as its name) and returns it. A
  // path that is not reserved (never, or registered anew since) is left as it is: nullptr.
  static std::shared_ptr<const AudioClip> Fill(std::string_view path, AudioClip clip);
  static bool IsReserved(std::string_view path);
  // Leaves a reserved clip silent for now and has `make` give its samples the first time a
  // voice plays it (see Demand): for long sounds that are seldom needed, the music of scenes
  // not yet played. False (and nothing changes) for a path that is not reserved.
  static bool FillOnDemand(std::string_view path, std::function<AudioClip()> make);
  // Fills `clip` now if it is a clip left to be made on demand (main thread; the maker runs
  // once: a clip it leaves empty stays silent). True when the clip has samples afterwards.
  static bool Demand(const AudioClip& clip);
  static bool IsOnDemand(std::string_view path);
  // Forgets every clip and reservation (voices keep the clips they hold) and the warned-about
  // paths.
  static void Clear();
  static size_t Count();
  static std::vector<std::string> Paths();  // sorted
};

}  // namespace ts
