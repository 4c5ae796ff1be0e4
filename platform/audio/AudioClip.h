#pragma once
// One sound as the game plays it: interleaved PCM at 44.1 kHz, mono or stereo, stored either as
// 16-bit integers or as floats in [-1, 1]. A clip is immutable once made (a clip reserved in
// AudioClips is filled in once, on the main thread) and is shared by pointer between the
// registry and every voice that plays it. An empty clip is silent and has
// length 0.
//
// Units: lengths in seconds, frames at 44.1 kHz (one sample per channel each). Cost: memory only,
// 2 bytes per sample as integers or 4 as floats (a minute of stereo is about 10 or 21 MB).
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace ts {

enum class SampleFormat { Float32, Int16 };

class AudioClip {
 public:
  static constexpr int kSampleRate = 44100;

  AudioClip() = default;  // empty: no frames, length 0

  // Interleaved samples; `channels` must be 1 or 2 and the sample count a multiple of it.
  // Bad input gives an empty clip and one warning naming the clip. Float samples that are not
  // finite become 0.
  static AudioClip FromFloat(std::string name, int channels, std::vector<float> samples);
  static AudioClip FromInt16(std::string name, int channels, std::vector<int16_t> samples);

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  SampleFormat Format() const { return format_; }
  int Channels() const { return channels_; }
  int SampleRate() const { return kSampleRate; }
  size_t Frames() const { return frames_; }
  double Length() const { return static_cast<double>(frames_) / kSampleRate; }
  bool IsEmpty() const { return frames_ == 0; }

  // Sample of one channel at one frame as a float in [-1, 1]; 0 outside the clip.
  float Sample(size_t frame, int channel) const;
  // Largest absolute sample value over all channels (0 for an empty clip).
  float Peak() const;
  // Root mean square over all samples (0 for an empty clip).
  float Rms() const;

  // Raw storage, for backends that convert the clip to their own format.
  const std::vector<float>& FloatSamples() const { return floats_; }
  const std::vector<int16_t>& Int16Samples() const { return ints_; }

 private:
  std::string name_;
  SampleFormat format_ = SampleFormat::Float32;
  int channels_ = 1;
  size_t frames_ = 0;
  std::vector<float> floats_;
  std::vector<int16_t> ints_;
};

}  // namespace ts
