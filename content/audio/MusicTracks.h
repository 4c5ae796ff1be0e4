#pragma once
// The game's music loops, composed in code: a moody night-graveyard theme for maze levels, a
// darker and faster one for boss fights, and a light one for the main menu and the tutorial.
// Each is a seamless stereo loop of 8 to 20 seconds.
#include <string>

#include "content/audio/Instruments.h"
#include "platform/audio/AudioClip.h"

namespace ts {

class MusicTracks {
 public:
  static AudioClip Maze(const std::string& name, Instruments& instruments);
  static AudioClip Boss(const std::string& name, Instruments& instruments);
  static AudioClip Light(const std::string& name, Instruments& instruments);
};

}  // namespace ts
