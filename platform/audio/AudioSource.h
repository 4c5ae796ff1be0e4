#pragma once
// A sound source on a game object: a main clip with volume and loop, and one-shot sounds over
// it. The playing state lives in an AudioVoice, so what plays and how loud can be read back in
// headless runs too. Units: volumes 0–1 (clamped), multiplied by the bus gain; one-shot volume
// scales are shares of the source's volume. Cost: see AudioVoice.
#include <memory>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioVoice.h"
#include "platform/core/Component.h"

namespace ts {

class AudioSource : public Component {
  TS_COMPONENT(AudioSource)

 public:
  AudioSource() = default;

  void SetClip(std::shared_ptr<const AudioClip> clip) { voice_.SetClip(std::move(clip)); }
  const std::shared_ptr<const AudioClip>& Clip() const { return voice_.Clip(); }
  void SetVolume(float v) { voice_.SetVolume(v); }
  float Volume() const { return voice_.Volume(); }
  void SetLoop(bool loop) { voice_.SetLoop(loop); }
  void SetBus(AudioVoice::Bus bus) { voice_.SetBus(bus); }
  bool Loop() const { return voice_.Loop(); }
  void Play() { voice_.Play(); }
  void Stop() { voice_.Stop(); }
  bool IsPlaying() const { return voice_.IsPlaying(); }
  void PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale = 1.0f) {
    voice_.PlayOneShot(std::move(clip), volumeScale);
  }
  const AudioVoice& Voice() const { return voice_; }

  bool playOnAwake = false;

  void Awake() override {
    if (playOnAwake) Play();
  }
  void OnDisable() override { voice_.Stop(); }
  // A copy takes the settings, not the playback (AudioVoice copies that way).
  void Reflect(Fields& f) override {
    f("playOnAwake", playOnAwake);
    f("voice", voice_);
  }

 private:
  AudioVoice voice_;
};

}  // namespace ts
