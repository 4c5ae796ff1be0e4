#pragma once
// The sound output. Every AudioVoice registers with the current device, tells it when it starts,
// stops or changes volume, and is advanced by it once per frame. Backends: SilentAudioDevice
// (headless: the voices keep their state, nothing is heard) and SdlMixerAudioDevice.
//
// AudioDevice::Get() is the current device, silent until the program sets another. Main thread
// only. Units: gains and volumes 0–1, times in seconds of real time. Cost: Update walks every
// registered voice once a frame; a start, stop or volume change is passed to the backend at once.
#include <memory>
#include <vector>

#include "platform/audio/AudioVoice.h"

namespace ts {

class AudioDevice {
 public:
  virtual ~AudioDevice();
  AudioDevice(const AudioDevice&) = delete;
  AudioDevice& operator=(const AudioDevice&) = delete;

  static AudioDevice& Get();
  // Makes `device` current (nullptr: a silent one). The voices registered with the previous
  // device move to the new one with their state; looping main clips go on sounding there (from
  // their start), anything else is heard again from its next Play or PlayOneShot. The previous
  // device is closed.
  static void Set(std::unique_ptr<AudioDevice> device);
  // Closes the current device and leaves a silent one; for the end of the program.
  static void Shutdown();

  // Once per frame from the frame loop, with the real (unscaled) frame time: advances every
  // registered voice and lets the backend tidy up. While paused, nothing advances.
  void Update(double realSeconds);

  // Pauses or resumes all output (the application going to the background).
  void SetPaused(bool paused);
  bool Paused() const { return paused_; }

  // The player's volume for a bus (music or effects), 0..1 (clamped; not-a-number ignored),
  // multiplied into every voice of that bus. Kept across device changes; applies at once.
  static void SetBusGain(AudioVoice::Bus bus, float gain);
  static float BusGain(AudioVoice::Bus bus);

  virtual const char* Name() const = 0;
  // False for a backend that produces no sound.
  virtual bool IsAudible() const = 0;

  const std::vector<AudioVoice*>& Voices() const { return voices_; }

 protected:
  AudioDevice() = default;

  // Backend hooks, called after the voice's state has changed.
  virtual void OnMainStarted(const AudioVoice&) {}
  virtual void OnMainStopped(const AudioVoice&) {}
  virtual void OnOneShotStarted(const AudioVoice&, const AudioVoice::OneShot&) {}
  virtual void OnAllStopped(const AudioVoice&) {}
  virtual void OnVolumeChanged(const AudioVoice&) {}
  virtual void OnVoiceRemoved(const AudioVoice&) {}
  virtual void OnUpdate() {}
  virtual void OnPauseChanged(bool) {}

 private:
  friend class AudioVoice;
  static float busGains_[2];
  void Add(AudioVoice* voice);
  void Remove(AudioVoice* voice);

  std::vector<AudioVoice*> voices_;
  bool paused_ = false;
};

}  // namespace ts
