#pragma once
// Sounds of things happening in a level: a zombie about to rise, a tomb crumbling, the boss's
// teleport, a grenade's explosion, a heart restored and the drugs kicking in.
#include <string>

#include "platform/audio/AudioClip.h"

namespace ts {

class EventSounds {
 public:
  static AudioClip EnemySpawn(const std::string& name);
  static AudioClip TombCrumble(const std::string& name);
  static AudioClip TeleportStart(const std::string& name);
  static AudioClip TeleportEnd(const std::string& name);
  static AudioClip Explosion(const std::string& name);
  static AudioClip HeartBeat(const std::string& name);
  static AudioClip AlteredState(const std::string& name);
};

}  // namespace ts
