#pragma once
// Lays notes out on a music loop of whole bars and renders it as a seamless stereo clip: sound
// that runs past the end of the loop continues at its start, and the room reverb is warmed up on
// the loop's own ending, so the last sample flows into the first.
#include <string>

#include "content/audio/Dsp.h"
#include "platform/audio/AudioClip.h"

namespace ts {

class Sequencer {
 public:
  Sequencer(float bpm, int beatsPerBar, int bars);

  double BeatSeconds() const { return beat_; }
  double LengthSeconds() const { return static_cast<double>(frames_) / Dsp::kRate; }
  int Beats() const { return beats_; }

  // Mixes `sound` in from `beat` (0 is the loop start; any value wraps into the loop) at `gain`,
  // placed at `pan` (-1 left … 1 right, equal power), sending `send` of it to the reverb.
  void Add(const Samples& sound, double beat, float gain, float pan = 0.0f, float send = 0.2f);
  // A bed as long as the loop plus `fade` seconds: its extra tail is cross-faded into the loop
  // start, so a sound with no period of its own (wind, noise) still joins without a seam.
  void AddBed(const Samples& bed, double fade, float gain, float pan = 0.0f, float send = 0.2f);

  // The finished loop, levelled to `peak`.
  AudioClip Finish(const std::string& name, float peak, float roomSize, float damping,
                   float wet) const;

 private:
  double beat_;
  int beats_;
  size_t frames_;
  Samples left_, right_, send_;
};

}  // namespace ts
