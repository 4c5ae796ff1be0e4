/*
 * Makes clips from interleaved samples and measures them. Both factories check the layout first
 * and fill in format, channel count, frame count and storage only when it passes. The readers then
 * pick the float or integer storage by the format, so just one of the two ever holds data.
 */
#include "platform/audio/AudioClip.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"

namespace ts {

namespace {

bool CheckLayout(const std::string& name, int channels, size_t samples) {
  if (channels != 1 && channels != 2) {
    Log::Warning("Audio clip \"" + name + "\" has " + std::to_string(channels) +
                 " channels (1 or 2 expected); it will be silent");
    return false;
  }
  // Only stereo can fail here: 7 samples leave half a frame.
  if (samples % static_cast<size_t>(channels) != 0) {
    Log::Warning("Audio clip \"" + name + "\" has " + std::to_string(samples) +
                 " samples, not a whole number of stereo frames; it will be silent");
    return false;
  }
  return true;
}

}  // namespace

AudioClip AudioClip::FromFloat(std::string name, int channels, std::vector<float> samples) {
  AudioClip clip;
  clip.name_ = std::move(name);
  // The rejected clip keeps its name but has 0 frames, so it counts as empty.
  if (!CheckLayout(clip.name_, channels, samples.size())) return clip;
  // A single NaN would otherwise turn the whole result of Rms() into NaN.
  for (float& s : samples)
    if (!std::isfinite(s)) s = 0.0f;
  clip.format_ = SampleFormat::Float32;
  clip.channels_ = channels;
  clip.frames_ = samples.size() / static_cast<size_t>(channels);
  clip.floats_ = std::move(samples);
  return clip;
}

AudioClip AudioClip::FromInt16(std::string name, int channels, std::vector<int16_t> samples) {
  AudioClip clip;
  clip.name_ = std::move(name);
  if (!CheckLayout(clip.name_, channels, samples.size())) return clip;
  clip.format_ = SampleFormat::Int16;
  clip.channels_ = channels;
  clip.frames_ = samples.size() / static_cast<size_t>(channels);
  clip.ints_ = std::move(samples);
  return clip;
}

float AudioClip::Sample(size_t frame, int channel) const {
  // This check also covers empty clips, whose storage must not be indexed.
  if (frame >= frames_ || channel < 0 || channel >= channels_) return 0.0f;
  size_t i = frame * static_cast<size_t>(channels_) + static_cast<size_t>(channel);
  if (format_ == SampleFormat::Float32) return floats_[i];
  // Dividing by 32768 maps -32768 to exactly -1 and 32767 to just under 1.
  return static_cast<float>(ints_[i]) / 32768.0f;
}

float AudioClip::Peak() const {
  float peak = 0.0f;
  if (format_ == SampleFormat::Float32) {
    for (float s : floats_) peak = std::max(peak, std::fabs(s));
  } else {
    for (int16_t s : ints_) peak = std::max(peak, std::fabs(static_cast<float>(s) / 32768.0f));
  }
  return peak;
}

float AudioClip::Rms() const {
  size_t n = frames_ * static_cast<size_t>(channels_);
  if (n == 0) return 0.0f;
  // Summed in double, since a long clip adds millions of small squares and a float would lose
  // them.
  double sum = 0.0;
  for (size_t i = 0; i < n; ++i) {
    double s = format_ == SampleFormat::Float32 ? floats_[i] : ints_[i] / 32768.0;
    sum += s * s;
  }
  return static_cast<float>(std::sqrt(sum / static_cast<double>(n)));
}

}  // namespace ts
