#pragma once
// The hero's weapons: one short, punchy shot per weapon type, each with its own character, and
// the reload.
#include <string>

#include "platform/audio/AudioClip.h"

namespace ts {

class WeaponSounds {
 public:
  static AudioClip Pistol(const std::string& name);
  static AudioClip AssaultRifle(const std::string& name);
  static AudioClip Shotgun(const std::string& name);
  static AudioClip SniperRifle(const std::string& name);
  static AudioClip SubMachineGun(const std::string& name);
  static AudioClip Minigun(const std::string& name);
  static AudioClip Reload(const std::string& name);
};

}  // namespace ts
