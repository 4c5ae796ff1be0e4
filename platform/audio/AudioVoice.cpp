/*
 * Keeps the playback state of a sound source and reports starts, stops and volume changes to the
 * current device. A change is stored in the voice before the device is told, so a backend that
 * reads the voice back sees the new state. Advance only moves the clocks and sends nothing when a
 * sound runs out.
 */
#include "platform/audio/AudioVoice.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/audio/AudioClips.h"
#include "platform/audio/AudioDevice.h"

namespace ts {

AudioVoice::AudioVoice() {
  AudioDevice::Get().Add(this);
}

AudioVoice::AudioVoice(const AudioVoice& other)
    : clip_(other.clip_), volume_(other.volume_), bus_(other.bus_), loop_(other.loop_) {
  // The device lists voices by address, so a copy has to register itself.
  AudioDevice::Get().Add(this);
}

AudioVoice& AudioVoice::operator=(const AudioVoice& other) {
  if (this == &other) return *this;
  Stop();
  clip_ = other.clip_;
  volume_ = other.volume_;
  bus_ = other.bus_;
  loop_ = other.loop_;
  AudioDevice::Get().OnVolumeChanged(*this);
  return *this;
}

AudioVoice::~AudioVoice() {
  AudioDevice::Get().Remove(this);
}

void AudioVoice::SetClip(std::shared_ptr<const AudioClip> clip) {
  if (clip == clip_) return;
  bool wasPlaying = playing_;
  playing_ = false;
  time_ = 0.0;
  clip_ = std::move(clip);
  if (wasPlaying) AudioDevice::Get().OnMainStopped(*this);
}

void AudioVoice::SetVolume(float volume) {
  if (std::isnan(volume)) return;
  volume = std::clamp(volume, 0.0f, 1.0f);
  if (volume == volume_) return;
  volume_ = volume;
  AudioDevice::Get().OnVolumeChanged(*this);
}

void AudioVoice::SetBus(Bus bus) {
  if (bus == bus_) return;
  bus_ = bus;
  AudioDevice::Get().OnVolumeChanged(*this);
}

float AudioVoice::HeardVolume() const {
  return volume_ * AudioDevice::BusGain(bus_);
}

void AudioVoice::Play() {
  time_ = 0.0;
  if (clip_ && clip_->IsEmpty()) AudioClips::Demand(*clip_);  // a sound made when first played
  if (!clip_ || clip_->IsEmpty()) {
    bool wasPlaying = playing_;
    playing_ = false;
    if (wasPlaying) AudioDevice::Get().OnMainStopped(*this);
    return;
  }
  playing_ = true;
  playingLooped_ = loop_;
  ++playCount_;
  AudioDevice::Get().OnMainStarted(*this);
}

void AudioVoice::Stop() {
  // Read before the state is cleared; a voice that was already silent sends the device nothing.
  bool wasSounding = IsSounding();
  playing_ = false;
  time_ = 0.0;
  oneShots_.clear();
  if (wasSounding) AudioDevice::Get().OnAllStopped(*this);
}

void AudioVoice::PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale) {
  if (!clip || clip->IsEmpty()) return;
  volumeScale = std::isnan(volumeScale) ? 0.0f : std::clamp(volumeScale, 0.0f, 1.0f);
  // Sounds are appended in start order and Advance keeps that order, so the front one is the
  // oldest.
  if (oneShots_.size() >= kMaxOneShots) oneShots_.erase(oneShots_.begin());
  oneShots_.push_back({std::move(clip), volumeScale, 0.0});
  ++oneShotCount_;
  AudioDevice::Get().OnOneShotStarted(*this, oneShots_.back());
}

void AudioVoice::Advance(double realSeconds) {
  if (!(realSeconds > 0.0) || !std::isfinite(realSeconds)) return;
  if (playing_) {
    // Play sets playing_ only for a clip with samples and SetClip clears it, so clip_ is not null
    // here.
    double length = clip_->Length();
    time_ += realSeconds;
    if (time_ >= length) {
      if (playingLooped_) {
        // A step may pass the end more than once: 1.5 s into a 2 s clip, a 3 s step gives 4.5 s
        // and wraps to 0.5 s.
        time_ = std::fmod(time_, length);
      } else {
        playing_ = false;
        time_ = 0.0;
      }
    }
  }
  for (OneShot& s : oneShots_) s.time += realSeconds;
  std::erase_if(oneShots_, [](const OneShot& s) { return s.time >= s.clip->Length(); });
}

}  // namespace ts
