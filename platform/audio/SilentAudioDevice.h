#pragma once
// The headless device: voices register and keep their full state (what plays, where, how loud),
// and nothing is heard. The default device, and the fallback when no sound card opens.
// The host's header. Cost: the voices' bookkeeping only.
#include "platform/audio/AudioDevice.h"

namespace ts {

class SilentAudioDevice : public AudioDevice {
 public:
  SilentAudioDevice() = default;
  const char* Name() const override { return "silent"; }
  bool IsAudible() const override { return false; }
};

}  // namespace ts
