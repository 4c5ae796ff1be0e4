#include "platform/audio/AudioDevice.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/audio/SilentAudioDevice.h"

namespace ts {

namespace {

// Never destroyed: voices owned by objects that outlive static destruction order (a scene held
// in a static, a leaked singleton) can still unregister safely at exit.
std::unique_ptr<AudioDevice>& Current() {
  static auto* device = new std::unique_ptr<AudioDevice>(std::make_unique<SilentAudioDevice>());
  return *device;
}

}  // namespace

AudioDevice::~AudioDevice() = default;

float AudioDevice::busGains_[2] = {1.0f, 1.0f};

void AudioDevice::SetBusGain(AudioVoice::Bus bus, float gain) {
  if (std::isnan(gain)) return;
  gain = std::clamp(gain, 0.0f, 1.0f);
  float& g = busGains_[static_cast<int>(bus)];
  if (g == gain) return;
  g = gain;
  AudioDevice& device = Get();
  for (AudioVoice* v : device.voices_)
    if (v->GetBus() == bus) device.OnVolumeChanged(*v);
}

float AudioDevice::BusGain(AudioVoice::Bus bus) {
  return busGains_[static_cast<int>(bus)];
}

AudioDevice& AudioDevice::Get() {
  return *Current();
}

void AudioDevice::Set(std::unique_ptr<AudioDevice> device) {
  if (!device) device = std::make_unique<SilentAudioDevice>();
  std::unique_ptr<AudioDevice>& current = Current();
  // The old device is told the voices left it so it can silence its channels before closing.
  for (AudioVoice* v : current->voices_) current->OnVoiceRemoved(*v);
  device->voices_ = std::move(current->voices_);
  current->voices_.clear();
  device->paused_ = current->paused_;
  if (device->paused_) device->OnPauseChanged(true);
  // Looping sounds (music, hums) carry on on the new device; one-time sounds are short and are
  // heard again from their next start.
  for (AudioVoice* v : device->voices_)
    if (v->IsPlaying() && v->PlayingLooped()) device->OnMainStarted(*v);
  current = std::move(device);
}

void AudioDevice::Shutdown() {
  Set(nullptr);
}

void AudioDevice::Update(double realSeconds) {
  if (!paused_)
    for (AudioVoice* v : voices_) v->Advance(realSeconds);
  OnUpdate();
}

void AudioDevice::SetPaused(bool paused) {
  if (paused == paused_) return;
  paused_ = paused;
  OnPauseChanged(paused);
}

void AudioDevice::Add(AudioVoice* voice) {
  voices_.push_back(voice);
}

void AudioDevice::Remove(AudioVoice* voice) {
  auto it = std::find(voices_.begin(), voices_.end(), voice);
  if (it == voices_.end()) return;
  OnVoiceRemoved(*voice);
  *it = voices_.back();
  voices_.pop_back();
}

}  // namespace ts
