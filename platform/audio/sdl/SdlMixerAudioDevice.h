#pragma once
// Sound through SDL2_mixer: each voice's main clip and each of its one-shots sound on a mixer
// channel at the voice's volume; clips become mixer chunks (in the device's own format) the first
// time they play and are released once no one holds the clip any more. The channels are summed
// in float with headroom per bus and pass a MasterLimiter before the device, so a dense fight
// never clips.
#include <cstddef>
#include <memory>

#include "platform/audio/AudioDevice.h"

namespace ts {

class SdlMixerAudioDevice : public AudioDevice {
 public:
  static constexpr int kDefaultChannels = 64;
  // Copies of one clip sounded when voices start it several times in one frame (one voice or
  // many); further copies would only make the same sound louder and clip the mix. The voices'
  // own state still lists every one-shot.
  static constexpr int kMaxSameOneShotsPerFrame = 2;
  // Share of full scale each bus is mixed at before the limiter: the headroom that lets a few
  // sounds overlap untouched, so the limiter only works in dense moments.
  static constexpr float kMusicMixGain = 0.8f;
  static constexpr float kEffectsMixGain = 0.9f;

  // Opens the default output at 44.1 kHz stereo. When no device opens (no sound card, no audio
  // driver, a device already open) it logs one warning and returns a SilentAudioDevice, so the
  // caller can always make the result current.
  static std::unique_ptr<AudioDevice> Open(int channels = kDefaultChannels);
  ~SdlMixerAudioDevice() override;

  const char* Name() const override { return "sdl_mixer"; }
  bool IsAudible() const override { return true; }

  // Mixer channels currently sounding for our voices, and clips converted to mixer chunks.
  int SoundingChannels() const;
  size_t CachedClips() const;
  // Mixer volume (0 to 128) of the channels sounding for `voice`, main clip first; -1 when the
  // voice has no channel of that kind.
  int MainChannelVolume(const AudioVoice& voice) const;

 protected:
  void OnMainStarted(const AudioVoice& voice) override;
  void OnMainStopped(const AudioVoice& voice) override;
  void OnOneShotStarted(const AudioVoice& voice, const AudioVoice::OneShot& shot) override;
  void OnAllStopped(const AudioVoice& voice) override;
  void OnVolumeChanged(const AudioVoice& voice) override;
  void OnVoiceRemoved(const AudioVoice& voice) override;
  void OnUpdate() override;
  void OnPauseChanged(bool paused) override;

 private:
  struct Impl;
  explicit SdlMixerAudioDevice(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace ts
