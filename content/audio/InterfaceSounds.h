#pragma once
// Feedback sounds: taps on the play field, target picked or out of sight, store purchase and
// refusal, button clicks, and the rolling ball's jump, knock and coin.
#include <string>

#include "platform/audio/AudioClip.h"

namespace ts {

class InterfaceSounds {
 public:
  static AudioClip Tap(const std::string& name);
  static AudioClip Attack(const std::string& name);
  static AudioClip Unreachable(const std::string& name);
  static AudioClip Error(const std::string& name);
  static AudioClip Purchase(const std::string& name);
  static AudioClip Click(const std::string& name);
  static AudioClip Jump(const std::string& name);
  static AudioClip Knock(const std::string& name);
  static AudioClip Coin(const std::string& name);
};

}  // namespace ts
