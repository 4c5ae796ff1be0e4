#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <numbers>
#include <string>
#include <thread>
#include <vector>

#include "platform/audio/MasterLimiter.h"
#include "platform/audio/sdl/SdlMixerAudioDevice.h"
#include "platform/core/Log.h"
#include "tests/support/TempDir.h"

namespace ts {
namespace {

std::shared_ptr<const AudioClip> ClipOf(double seconds, int channels = 1) {
  auto frames = static_cast<size_t>(std::llround(seconds * AudioClip::kSampleRate));
  return std::make_shared<const AudioClip>(
      AudioClip::FromFloat("clip", channels, std::vector<float>(frames * channels, 0.1f)));
}

// A decaying tone of `peak`, like a shot.
std::shared_ptr<const AudioClip> Hit(float peak, double hz, double seconds) {
  const auto frames = static_cast<size_t>(seconds * AudioClip::kSampleRate);
  std::vector<float> s(frames);
  for (size_t f = 0; f < frames; ++f) {
    const double t = static_cast<double>(f) / AudioClip::kSampleRate;
    s[f] =
        static_cast<float>(peak * std::exp(-t * 6.0) * std::sin(2.0 * std::numbers::pi * hz * t));
  }
  return std::make_shared<const AudioClip>(AudioClip::FromFloat("hit", 1, std::move(s)));
}

// Sets an environment variable for one test and puts the previous value back afterwards.
class EnvVar {
 public:
  EnvVar(const char* name, const std::string& value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old, hadOld_ = true;
    setenv(name, value.c_str(), 1);
  }
  ~EnvVar() {
    if (hadOld_) {
      setenv(name_.c_str(), old_.c_str(), 1);
    } else {
      unsetenv(name_.c_str());
    }
  }

 private:
  std::string name_, old_;
  bool hadOld_ = false;
};

// Chooses SDL's audio driver for one test.
class AudioDriver : public EnvVar {
 public:
  explicit AudioDriver(const char* driver) : EnvVar("SDL_AUDIODRIVER", driver) {}
};

// The disk driver's recording: signed 16-bit stereo at 44.1 kHz.
std::vector<int16_t> ReadRecording(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<int16_t> samples(bytes.size() / 2);
  std::memcpy(samples.data(), bytes.data(), samples.size() * 2);
  return samples;
}

// Waits until the disk driver has written `seconds` more sound than `bytes` (it writes as it
// mixes, in real time).
uintmax_t WaitForRecording(const std::string& file, uintmax_t bytes, double seconds) {
  const auto target = bytes + static_cast<uintmax_t>(seconds * AudioClip::kSampleRate) * 4;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  std::error_code ec;
  while (std::chrono::steady_clock::now() < deadline) {
    const uintmax_t size = std::filesystem::file_size(file, ec);
    if (!ec && size >= target) return size;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return std::filesystem::file_size(file, ec);
}

class SdlMixerAudioDeviceTest : public ::testing::Test {
 protected:
  void TearDown() override { AudioDevice::Set(nullptr); }
};

TEST_F(SdlMixerAudioDeviceTest, NoDeviceFallsBackToSilentWithOneWarning) {
  AudioDriver driver("no_such_driver");
  Log::Capture log;
  auto device = SdlMixerAudioDevice::Open();
  ASSERT_TRUE(device);
  EXPECT_STREQ(device->Name(), "silent");
  int warnings = 0;
  for (const auto& l : log.Lines()) warnings += l.level == LogLevel::Warning;
  EXPECT_EQ(warnings, 1);
  EXPECT_TRUE(log.Contains("No sound output", LogLevel::Warning));
}

// SDL's dummy driver mixes without a sound card, so the channel handling runs for real.
TEST_F(SdlMixerAudioDeviceTest, VoicesSoundOnMixerChannelsAtTheirVolume) {
  AudioDriver driver("dummy");
  Log::Capture log;
  AudioDevice::Set(SdlMixerAudioDevice::Open());
  auto* sdl = dynamic_cast<SdlMixerAudioDevice*>(&AudioDevice::Get());
  if (!sdl) GTEST_SKIP() << "SDL's dummy audio driver is not available";

  auto music = ClipOf(30.0, 2);
  auto shot = ClipOf(20.0);
  AudioVoice a, b;
  a.SetClip(music);
  a.SetLoop(true);
  a.SetVolume(0.5f);
  a.Play();
  EXPECT_EQ(sdl->SoundingChannels(), 1);
  EXPECT_EQ(sdl->MainChannelVolume(a), 64);
  a.SetVolume(0.25f);
  EXPECT_EQ(sdl->MainChannelVolume(a), 32);
  // The player's volume for the voice's bus multiplies in at once; the other bus leaves it be.
  a.SetBus(AudioVoice::Bus::Music);
  AudioDevice::SetBusGain(AudioVoice::Bus::Music, 0.5f);
  EXPECT_EQ(sdl->MainChannelVolume(a), 16);
  AudioDevice::SetBusGain(AudioVoice::Bus::Effects, 0);
  EXPECT_EQ(sdl->MainChannelVolume(a), 16);
  AudioDevice::SetBusGain(AudioVoice::Bus::Music, 1);
  AudioDevice::SetBusGain(AudioVoice::Bus::Effects, 1);
  EXPECT_EQ(sdl->MainChannelVolume(a), 32);

  b.PlayOneShot(shot);
  b.PlayOneShot(shot, 0.5f);
  AudioDevice::Get().Update(0.001);  // a third copy in the same frame would be held back
  a.PlayOneShot(shot);
  EXPECT_EQ(sdl->SoundingChannels(), 4);
  EXPECT_EQ(sdl->CachedClips(), 2u);  // each clip converted once
  EXPECT_EQ(sdl->MainChannelVolume(b), -1);

  a.Play();  // a restart reuses one channel for the main clip
  EXPECT_EQ(sdl->SoundingChannels(), 4);
  b.Stop();
  EXPECT_EQ(sdl->SoundingChannels(), 2);
  a.SetClip(nullptr);  // the music stops, a's one-shot goes on
  EXPECT_EQ(sdl->SoundingChannels(), 1);
  {
    AudioVoice c;
    c.SetClip(shot);
    c.Play();
    EXPECT_EQ(sdl->SoundingChannels(), 2);
  }
  EXPECT_EQ(sdl->SoundingChannels(), 1);  // a destroyed voice falls silent
}

TEST_F(SdlMixerAudioDeviceTest, EffectsNeverCutTheMusicWhenChannelsRunOut) {
  AudioDriver driver("dummy");
  Log::Capture log;
  AudioDevice::Set(SdlMixerAudioDevice::Open(4));
  auto* sdl = dynamic_cast<SdlMixerAudioDevice*>(&AudioDevice::Get());
  if (!sdl) GTEST_SKIP() << "SDL's dummy audio driver is not available";
  AudioVoice music, sfx;
  music.SetClip(ClipOf(30.0));
  music.SetLoop(true);
  music.Play();
  for (int i = 0; i < 10; ++i) sfx.PlayOneShot(ClipOf(20.0));
  EXPECT_EQ(sdl->SoundingChannels(), 4);
  EXPECT_EQ(sdl->MainChannelVolume(music), 128);
}

TEST_F(SdlMixerAudioDeviceTest, OneClipStartedManyTimesInAFrameSoundsAFewCopies) {
  AudioDriver driver("dummy");
  Log::Capture log;
  AudioDevice::Set(SdlMixerAudioDevice::Open());
  auto* sdl = dynamic_cast<SdlMixerAudioDevice*>(&AudioDevice::Get());
  if (!sdl) GTEST_SKIP() << "SDL's dummy audio driver is not available";
  auto coin = ClipOf(20.0);
  AudioVoice sfx;
  for (int i = 0; i < 6; ++i) sfx.PlayOneShot(coin);
  EXPECT_EQ(sfx.OneShots().size(), 6u);  // the state still lists them all
  EXPECT_EQ(sdl->SoundingChannels(), SdlMixerAudioDevice::kMaxSameOneShotsPerFrame);
  sfx.PlayOneShot(ClipOf(20.0));  // another clip is not held back
  EXPECT_EQ(sdl->SoundingChannels(), SdlMixerAudioDevice::kMaxSameOneShotsPerFrame + 1);
  AudioDevice::Get().Update(0.016);
  sfx.PlayOneShot(coin);  // next frame
  EXPECT_EQ(sdl->SoundingChannels(), SdlMixerAudioDevice::kMaxSameOneShotsPerFrame + 2);
  // Many voices starting one clip together (every tomb raising its zombie) count as one burst.
  AudioDevice::Get().Update(0.016);
  auto spawn = ClipOf(20.0);
  std::vector<AudioVoice> tombs(5);
  for (AudioVoice& tomb : tombs) tomb.PlayOneShot(spawn);
  EXPECT_EQ(sdl->SoundingChannels(), 2 * SdlMixerAudioDevice::kMaxSameOneShotsPerFrame + 2);
}

// Recorded through SDL's disk driver: a lone sound comes out at its own level (times the effects
// headroom), and two dozen loud sounds at once never reach full scale.
TEST_F(SdlMixerAudioDeviceTest, ADenseOverlapNeverClipsWhileALoneSoundKeepsItsLevel) {
  TempDir dir;
  const std::string file = dir.File("mix.raw");
  AudioDriver driver("disk");
  EnvVar output("SDL_DISKAUDIOFILE", file);
  Log::Capture log;
  AudioDevice::Set(SdlMixerAudioDevice::Open());
  if (!dynamic_cast<SdlMixerAudioDevice*>(&AudioDevice::Get()))
    GTEST_SKIP() << "SDL's disk audio driver is not available";

  AudioVoice lone;
  uintmax_t written = WaitForRecording(file, 0, 0.05);
  lone.PlayOneShot(Hit(0.5f, 440.0, 0.2));
  written = WaitForRecording(file, written, 0.4);
  std::vector<AudioVoice> crowd(24);
  for (size_t i = 0; i < crowd.size(); ++i)
    crowd[i].PlayOneShot(Hit(0.9f, 110.0 + 45.0 * static_cast<double>(i), 0.3));
  WaitForRecording(file, written, 0.5);
  AudioDevice::Set(nullptr);

  const std::vector<int16_t> rec = ReadRecording(file);
  size_t first = 0;
  while (first < rec.size() && rec[first] == 0) ++first;
  ASSERT_LT(first, rec.size()) << "nothing was recorded";
  const size_t loneEnd = std::min(rec.size(), first + static_cast<size_t>(0.3 * 44100) * 2);
  auto peak = [&](size_t from, size_t to, int* fullScale) {
    int p = 0;
    for (size_t i = from; i < to; ++i) {
      const int v = std::abs(static_cast<int>(rec[i]));
      p = std::max(p, v);
      if (fullScale && v >= 32767) ++*fullScale;
    }
    return p / 32767.0;
  };
  EXPECT_NEAR(peak(first, loneEnd, nullptr), 0.5 * SdlMixerAudioDevice::kEffectsMixGain, 0.01);
  int fullScale = 0;
  const double densePeak = peak(loneEnd, rec.size(), &fullScale);
  EXPECT_EQ(fullScale, 0);
  EXPECT_LE(densePeak, MasterLimiter::Settings{}.ceiling + 1e-4);
  EXPECT_GT(densePeak, 0.8);
}

}  // namespace
}  // namespace ts
