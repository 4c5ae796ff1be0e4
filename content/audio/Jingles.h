#pragma once
// Short musical cues: the level-won fanfare, the game-over lament and the seven dramatic
// killing-spree stingers, each a step higher and heavier than the one before.
#include <string>

#include "content/audio/Instruments.h"
#include "platform/audio/AudioClip.h"

namespace ts {

class Jingles {
 public:
  static constexpr int kKillingSpreeSteps = 7;

  static AudioClip LevelWon(const std::string& name, Instruments& instruments);
  static AudioClip GameOver(const std::string& name, Instruments& instruments);
  // step 1 … kKillingSpreeSteps (clamped).
  static AudioClip KillingSpree(const std::string& name, int step, Instruments& instruments);
};

}  // namespace ts
