#pragma once
// The playing state of one sound source: a main clip (music, a looping hum, a one-time sound)
// with its volume and loop flag, plus any number of overlapping one-shot sounds played over it.
// The state advances with real time, so what plays, where and at which volume can be read back
// even when no sound card is present. A voice registers itself with the current AudioDevice when
// made and unregisters when destroyed; the device turns the state into sound.
//
// Main thread only. Units: volumes 0–1 (clamped), times in seconds of real time. Limits: at most
// kMaxOneShots overlapping one-shots per voice (a new one replaces the oldest); the device mixes
// a fixed number of channels and lets the newest sounds take the oldest one-shots' channels.
// Cost: advancing is a few additions per playing sound.
#include <cstddef>
#include <memory>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace ts {

class AudioVoice {
 public:
  // A sound started with PlayOneShot: its clip, its share of the voice volume and how far in it is.
  struct OneShot {
    std::shared_ptr<const AudioClip> clip;
    float volumeScale = 1.0f;  ///< share of the voice volume, 0–1
    double time = 0.0;         ///< seconds of real time into the clip
  };
  // Most one-shots kept per voice; a new one beyond it replaces the oldest.
  static constexpr size_t kMaxOneShots = 32;

  AudioVoice();
  // A copy takes the settings (clip, volume, loop) but not the playback: it starts silent.
  AudioVoice(const AudioVoice& other);
  AudioVoice& operator=(const AudioVoice& other);
  ~AudioVoice();

  // Choosing a different clip stops the main clip (one-shots keep sounding); the same clip again
  // changes nothing. nullptr means no clip.
  void SetClip(std::shared_ptr<const AudioClip> clip);
  const std::shared_ptr<const AudioClip>& Clip() const { return clip_; }

  // Clamped to [0, 1]; not-a-number is ignored. Applies at once to the main clip and, scaled, to
  // every one-shot that is sounding.
  void SetVolume(float volume);
  float Volume() const { return volume_; }

  // Which of the player's volume settings the voice answers to: music or sound effects.
  enum class Bus { Effects = 0, Music = 1 };
  void SetBus(Bus bus);
  Bus GetBus() const { return bus_; }
  // Volume() × the device's gain for the voice's bus: what the output plays at.
  float HeardVolume() const;

  // Read when Play() starts the clip: changing it while the clip plays takes effect at the next
  // Play().
  void SetLoop(bool loop) { loop_ = loop; }
  bool Loop() const { return loop_; }

  // Starts the main clip from its beginning (again, if it was playing). Without a clip, or with
  // an empty one, nothing plays and the main clip is stopped.
  void Play();
  // Stops the main clip and every one-shot.
  void Stop();
  // True while the main clip sounds (a looping clip until Stop, a non-looping one until its end).
  bool IsPlaying() const { return playing_; }
  // Position in the main clip in seconds; 0 when stopped.
  double Time() const { return time_; }

  // Plays `clip` once over whatever sounds, at Volume() × volumeScale (volumeScale clamped to
  // [0, 1]). nullptr or an empty clip plays nothing.
  void PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale = 1.0f);
  const std::vector<OneShot>& OneShots() const { return oneShots_; }
  // True while the main clip or any one-shot sounds.
  bool IsSounding() const { return playing_ || !oneShots_.empty(); }

  // How many times Play() started a clip and PlayOneShot() started a sound since the voice was
  // made: lets a check see that something was played even after it has ended.
  int PlayCount() const { return playCount_; }
  int OneShotCount() const { return oneShotCount_; }

  // Moves playback on by `realSeconds` (real time: sound is not slowed by the game's time scale).
  // A non-looping main clip stops at its end, a looping one wraps, finished one-shots are
  // dropped. Zero, negative or not-a-number steps change nothing. The device calls this once
  // per frame for every registered voice.
  void Advance(double realSeconds);

  // The loop flag the main clip was started with.
  bool PlayingLooped() const { return playingLooped_; }

 private:
  std::shared_ptr<const AudioClip> clip_;
  float volume_ = 1.0f;
  Bus bus_ = Bus::Effects;
  bool loop_ = false;
  bool playing_ = false;
  bool playingLooped_ = false;
  double time_ = 0.0;
  std::vector<OneShot> oneShots_;
  int playCount_ = 0;
  int oneShotCount_ = 0;
};

}  // namespace ts
