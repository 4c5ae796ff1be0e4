#pragma once
// The instruments of the game's music and jingles. A note is rendered once per instrument, pitch
// and length and then reused, so a loop that repeats a chord or a drum pays for it once.
#include <map>
#include <tuple>
#include <vector>

#include "content/audio/Dsp.h"

namespace ts {

enum class Instrument {
  Pad,       // soft detuned strings
  Organ,     // a small church organ with tremolo
  Choir,     // a low "ooh" choir
  Bass,      // plucked synth bass
  Pluck,     // plucked string (harp, guitar)
  MusicBox,  // a music-box tine
  Bell,      // a large tolling bell
  Brass,     // a brass section stab
  Kick,
  Snare,
  HatClosed,
  HatOpen,
  Shaker,
  Tom,      // pitched by the note
  Timpani,  // pitched by the note
  Crash,
};

class Instruments {
 public:
  // The sound of one note: MIDI pitch `midi` (ignored by unpitched drums) held for `seconds`,
  // followed by the instrument's own ring-out. Struck instruments (drums, bell, music box) ring
  // the same whatever length is asked. The reference stays valid while this object lives.
  const Samples& Note(Instrument instrument, int midi, double seconds);

  // Several notes struck and held together, mixed into one sound.
  const Samples& Chord(Instrument instrument, const std::vector<int>& midis, double seconds);

  static Samples Render(Instrument instrument, int midi, double seconds);
  static Samples RenderChord(Instrument instrument, const std::vector<int>& midis, double seconds);

 private:
  std::map<std::tuple<int, int, int>, Samples> cache_;
  std::map<std::tuple<int, std::vector<int>, int>, Samples> chords_;
};

}  // namespace ts
