/*
 * Writes clips as 16-bit PCM WAV files and measures them. The writer lays down the 44-byte header
 * field by field and then the interleaved frames, so the sizes in the header are worked out from
 * the frame count before any sample is written. The measurements read the first channel only, and
 * the description line combines them with the clip's own figures.
 */
#include "WavDump.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>

namespace ts {

namespace {

void Put32(std::ofstream& f, uint32_t v) {
  // Low byte first, as RIFF requires, whatever the host's byte order: 0x01020304 goes out as 04 03
  // 02 01.
  for (int i = 0; i < 4; ++i) f.put(static_cast<char>((v >> (8 * i)) & 0xff));
}
void Put16(std::ofstream& f, uint16_t v) {
  f.put(static_cast<char>(v & 0xff));
  f.put(static_cast<char>(v >> 8));
}

}  // namespace

std::string WavDump::Directory() {
  const char* dir = std::getenv("TS_AUDIO_DUMP");
  return dir ? dir : "";
}

bool WavDump::Write(const std::string& dir, const AudioClip& clip) {
  std::string file = clip.Name();
  std::replace(file.begin(), file.end(), '/', '_');
  std::ofstream f(dir + "/" + file + ".wav", std::ios::binary);
  if (!f) return false;
  const uint16_t channels = static_cast<uint16_t>(clip.Channels());
  const uint32_t dataBytes = static_cast<uint32_t>(clip.Frames() * channels * 2);
  f.write("RIFF", 4);
  // The RIFF size leaves out its own 8-byte chunk header: 4 bytes of "WAVE", 24 of format chunk
  // and 8 of data chunk header make 36.
  Put32(f, 36 + dataBytes);
  f.write("WAVEfmt ", 8);
  Put32(f, 16);
  Put16(f, 1);  // PCM
  Put16(f, channels);
  Put32(f, AudioClip::kSampleRate);
  Put32(f, AudioClip::kSampleRate * channels * 2);
  Put16(f, static_cast<uint16_t>(channels * 2));
  Put16(f, 16);
  f.write("data", 4);
  Put32(f, dataBytes);
  for (size_t i = 0; i < clip.Frames(); ++i)
    for (int c = 0; c < channels; ++c) {
      // Clamped before scaling, because a sample above 1 would wrap to a negative value in the
      // 16-bit cast. Full scale maps to 32767 and -32767.
      float s = std::clamp(clip.Sample(i, c), -1.0f, 1.0f);
      Put16(f, static_cast<uint16_t>(static_cast<int16_t>(std::lround(s * 32767.0f))));
    }
  return static_cast<bool>(f);
}

double WavDump::ZeroCrossingRate(const AudioClip& clip) {
  // A crossing needs two neighbouring frames; this also keeps an empty clip from dividing by a
  // zero length.
  if (clip.Frames() < 2) return 0.0;
  size_t crossings = 0;
  for (size_t i = 1; i < clip.Frames(); ++i)
    crossings += (clip.Sample(i - 1, 0) < 0.0f) != (clip.Sample(i, 0) < 0.0f);
  return static_cast<double>(crossings) / clip.Length();
}

double WavDump::TimeToPeak(const AudioClip& clip) {
  float peak = 0.0f;
  for (size_t i = 0; i < clip.Frames(); ++i) peak = std::max(peak, std::fabs(clip.Sample(i, 0)));
  // In a silent clip the peak is 0 and the first frame already meets it, so the result is 0.
  for (size_t i = 0; i < clip.Frames(); ++i)
    if (std::fabs(clip.Sample(i, 0)) >= 0.9f * peak)
      return static_cast<double>(i) / AudioClip::kSampleRate;
  return 0.0;
}

std::string WavDump::Describe(const AudioClip& clip) {
  char line[256];
  std::snprintf(line, sizeof line,
                "%-40s %6.2f s  %d ch  peak %.3f  rms %.3f  zcr %6.0f/s  attack %5.1f ms",
                clip.Name().c_str(), clip.Length(), clip.Channels(), clip.Peak(), clip.Rms(),
                ZeroCrossingRate(clip), TimeToPeak(clip) * 1000.0);
  return line;
}

}  // namespace ts
