/*
 * Synthesises the weapon sounds in code: a function mixes short noise and tone layers into a
 * Samples buffer of its own, may shape the mix, and hands the buffer to Dsp::ToClip. Saturate and
 * Echo work on what is already in the buffer, so a layer added after them would miss both. The
 * noise seeds are constants and differ from layer to layer. The fields in the braces must keep the
 * order in which their struct declares them, or the designated initialisers do not compile.
 */
#include "content/audio/WeaponSounds.h"

#include "content/audio/Dsp.h"

namespace ts {

// A shot is three layers: the crack of the muzzle blast (bright noise, a few milliseconds), the
// body (noise whose brightness falls fast) and the thump (a sine dropping in pitch).

AudioClip WeaponSounds::Pistol(const std::string& name) {
  // Crack, body and thump start together; the fourth layer enters at 0.02 s and runs to 0.40 s,
  // past the body's 0.3 s, so its dull noise is what remains as the tail.
  Samples s;
  Dsp::AddNoise(s,
                {.length = 0.05, .amp = 1.0f, .decay = 0.010f, .highpass = 1500.0f, .seed = 101});
  Dsp::AddNoise(s, {.length = 0.3,
                    .amp = 1.2f,
                    .decay = 0.06f,
                    .release = 0.05f,
                    .lowpass = 3200.0f,
                    .lowpassEnd = 500.0f,
                    .seed = 102});
  // The pitch falls from 170 Hz to 60 Hz, about one and a half octaves, with a glide of 0.04 s
  // inside a layer of 0.2 s, so most of the drop comes early, under the crack and the body.
  Dsp::AddTone(s, {.length = 0.2,
                   .freq = 170.0f,
                   .freqEnd = 60.0f,
                   .glide = 0.04f,
                   .amp = 0.5f,
                   .attack = 0.001f,
                   .decay = 0.04f,
                   .release = 0.05f});
  Dsp::AddNoise(s, {.start = 0.02,
                    .length = 0.38,
                    .amp = 0.16f,
                    .attack = 0.01f,
                    .decay = 0.12f,
                    .release = 0.1f,
                    .lowpass = 900.0f,
                    .seed = 103});
  // Saturation takes the sum of the four layers, so they colour one another where they overlap; it
  // has to follow the last Add call.
  Dsp::Saturate(s, 1.0f);
  return Dsp::ToClip(name, std::move(s), 0.7f);
}

AudioClip WeaponSounds::AssaultRifle(const std::string& name) {
  Samples s;
  // Brighter and shorter than the pistol: the crack keeps what lies above 2500 Hz instead of 1500
  // Hz, and the body starts at 5500 Hz instead of 3200 Hz and ends at 0.22 s.
  Dsp::AddNoise(s,
                {.length = 0.04, .amp = 1.2f, .decay = 0.008f, .highpass = 2500.0f, .seed = 111});
  Dsp::AddNoise(s, {.length = 0.22,
                    .amp = 1.2f,
                    .decay = 0.045f,
                    .release = 0.04f,
                    .lowpass = 5500.0f,
                    .lowpassEnd = 900.0f,
                    .seed = 112});
  Dsp::AddTone(s, {.length = 0.15,
                   .freq = 130.0f,
                   .freqEnd = 55.0f,
                   .glide = 0.03f,
                   .amp = 0.45f,
                   .attack = 0.001f,
                   .decay = 0.035f,
                   .release = 0.04f});
  // The echo goes in before the saturation, so its early repeats, which overlap the body, are
  // driven together with it and fuse into one sound. SniperRifle uses the opposite order.
  Dsp::Echo(s, 0.045, 0.3f, 0.3f, 0.5f);
  Dsp::Saturate(s, 1.5f);
  return Dsp::ToClip(name, std::move(s), 0.68f);
}

AudioClip WeaponSounds::Shotgun(const std::string& name) {
  Samples s;
  // The crack reaches lower than those of the pistol and the rifles, down to 1000 Hz, and has the
  // slowest decay of them, which makes the blast broad instead of sharp.
  Dsp::AddNoise(s, {.length = 0.06, .amp = 0.9f, .decay = 0.02f, .highpass = 1000.0f, .seed = 121});
  Dsp::AddNoise(s, {.length = 0.6,
                    .amp = 1.5f,
                    .decay = 0.12f,
                    .release = 0.1f,
                    .lowpass = 2600.0f,
                    .lowpassEnd = 280.0f,
                    .seed = 122});
  Dsp::AddTone(s, {.length = 0.45,
                   .freq = 95.0f,
                   .freqEnd = 40.0f,
                   .glide = 0.1f,
                   .amp = 0.7f,
                   .attack = 0.001f,
                   .decay = 0.1f,
                   .release = 0.1f});
  // A low rumble from 0.05 s to 0.75 s: it outlasts the body, which ends at 0.6 s, by 0.15 s. Its
  // slow attack of 0.02 s keeps it from adding a second onset.
  Dsp::AddNoise(s, {.start = 0.05,
                    .length = 0.7,
                    .amp = 0.3f,
                    .attack = 0.02f,
                    .decay = 0.25f,
                    .release = 0.2f,
                    .lowpass = 380.0f,
                    .seed = 123});
  Dsp::Saturate(s, 2.0f);
  return Dsp::ToClip(name, std::move(s), 0.8f);
}

AudioClip WeaponSounds::SniperRifle(const std::string& name) {
  Samples s;
  // The crack with the fastest decay, 0.005 s, and the highest high-pass, 3000 Hz, so it reads as
  // a snap ahead of the body.
  Dsp::AddNoise(s,
                {.length = 0.03, .amp = 1.4f, .decay = 0.005f, .highpass = 3000.0f, .seed = 131});
  Dsp::AddNoise(s, {.length = 0.3,
                    .amp = 1.3f,
                    .decay = 0.045f,
                    .release = 0.05f,
                    .lowpass = 8000.0f,
                    .lowpassEnd = 1200.0f,
                    .seed = 132});
  Dsp::AddTone(s, {.length = 0.25,
                   .freq = 150.0f,
                   .freqEnd = 50.0f,
                   .glide = 0.05f,
                   .amp = 0.6f,
                   .attack = 0.001f,
                   .decay = 0.05f,
                   .release = 0.05f});
  // Saturating before the echo leaves the repeats as plain copies of the finished shot. The other
  // way round, they would be driven along with whatever is still sounding.
  Dsp::Saturate(s, 1.2f);
  // The shot rolls back from far walls.
  Dsp::Echo(s, 0.23, 0.35f, 0.45f, 0.6f);
  return Dsp::ToClip(name, std::move(s), 0.75f);
}

AudioClip WeaponSounds::SubMachineGun(const std::string& name) {
  Samples s;
  // A band-pass around 3500 Hz with a low q replaces the high-pass used for the cracks above,
  // which takes off the top as well as the bottom. The longest layer ends at 0.14 s.
  Dsp::AddNoise(
      s,
      {.length = 0.03, .amp = 1.0f, .decay = 0.007f, .bandpass = 3500.0f, .q = 0.8f, .seed = 141});
  Dsp::AddNoise(s, {.length = 0.14,
                    .amp = 1.1f,
                    .decay = 0.028f,
                    .release = 0.03f,
                    .lowpass = 6000.0f,
                    .lowpassEnd = 1500.0f,
                    .seed = 142});
  Dsp::AddTone(s, {.length = 0.1,
                   .freq = 230.0f,
                   .freqEnd = 100.0f,
                   .glide = 0.025f,
                   .amp = 0.35f,
                   .attack = 0.001f,
                   .decay = 0.025f,
                   .release = 0.02f});
  Dsp::Saturate(s, 1.2f);
  return Dsp::ToClip(name, std::move(s), 0.6f);
}

AudioClip WeaponSounds::Minigun(const std::string& name) {
  Samples s;
  // No layer lasts beyond 0.08 s and no echo follows, so shots in quick succession overlap little.
  // The square wave adds odd harmonics to its 95 Hz, and the low-pass at 2500 Hz dulls the upper
  // ones.
  Dsp::AddTone(s, {.length = 0.08,
                   .freq = 95.0f,
                   .amp = 0.5f,
                   .attack = 0.001f,
                   .decay = 0.025f,
                   .release = 0.02f,
                   .wave = Wave::Square,
                   .lowpass = 2500.0f});
  Dsp::AddNoise(s, {.length = 0.08,
                    .amp = 0.8f,
                    .decay = 0.018f,
                    .release = 0.02f,
                    .lowpass = 4500.0f,
                    .lowpassEnd = 1800.0f,
                    .seed = 151});
  Dsp::AddTone(s, {.length = 0.07,
                   .freq = 190.0f,
                   .freqEnd = 80.0f,
                   .amp = 0.5f,
                   .attack = 0.001f,
                   .decay = 0.02f,
                   .release = 0.02f});
  return Dsp::ToClip(name, std::move(s), 0.5f);
}

AudioClip WeaponSounds::Reload(const std::string& name) {
  // The start times set the rhythm: a click over by 0.03 s, the slide from 0.14 s to 0.28 s, a
  // pause, the clack at 0.42 s and a last tick from 0.50 s to 0.52 s.
  Samples s;
  // Magazine out: a metallic click.
  Dsp::AddNoise(
      s,
      {.length = 0.03, .amp = 1.0f, .decay = 0.006f, .bandpass = 3200.0f, .q = 6.0f, .seed = 161});
  Dsp::AddTone(
      s, {.length = 0.02, .freq = 2200.0f, .amp = 0.2f, .decay = 0.004f, .wave = Wave::Square});
  // Slide of the new magazine.
  Dsp::AddNoise(s, {.start = 0.14,
                    .length = 0.14,
                    .amp = 0.35f,
                    .attack = 0.03f,
                    .release = 0.04f,
                    .bandpass = 1800.0f,
                    .bandpassEnd = 2800.0f,
                    .q = 2.0f,
                    .seed = 162});
  // Locked in: a heavier clack.
  Dsp::AddNoise(s, {.start = 0.42,
                    .length = 0.04,
                    .amp = 1.0f,
                    .decay = 0.008f,
                    .bandpass = 2500.0f,
                    .q = 5.0f,
                    .seed = 163});
  // Shares the start of the noise before it; move both together, or the clack splits into two
  // sounds.
  Dsp::AddTone(s, {.start = 0.42, .length = 0.06, .freq = 320.0f, .amp = 0.5f, .decay = 0.02f});
  Dsp::AddTone(s, {.start = 0.5,
                   .length = 0.02,
                   .freq = 2800.0f,
                   .amp = 0.15f,
                   .decay = 0.004f,
                   .wave = Wave::Square});
  return Dsp::ToClip(name, std::move(s), 0.55f);
}

}  // namespace ts
