#pragma once
// Zombie and boss voices: a gargled groan when hit, a slow moan, and the bite.
#include <string>

#include "platform/audio/AudioClip.h"

namespace ts {

class CreatureSounds {
 public:
  static AudioClip ZombieGargle(const std::string& name);
  static AudioClip ZombieGroan(const std::string& name);
  static AudioClip ZombieBite(const std::string& name);
  static AudioClip BossGargle(const std::string& name);
  static AudioClip BossBite(const std::string& name);
};

}  // namespace ts
