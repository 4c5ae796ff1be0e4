#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>

#include "platform/audio/sdl/SdlMixerAudioDevice.h"
#include "platform/core/Log.h"

namespace ts {
namespace {

std::shared_ptr<const AudioClip> ClipOf(double seconds, int channels = 1) {
  auto frames = static_cast<size_t>(std::llround(seconds * AudioClip::kSampleRate));
  return std::make_shared<const AudioClip>(
      AudioClip::FromFloat("clip", channels, std::vector<float>(frames * channels, 0.1f)));
}

// Chooses SDL's audio driver for one test and puts the previous choice back afterwards.
class AudioDriver {
 public:
  explicit AudioDriver(const char* driver) {
    if (const char* old = std::getenv("SDL_AUDIODRIVER")) old_ = old, hadOld_ = true;
    setenv("SDL_AUDIODRIVER", driver, 1);
  }
  ~AudioDriver() {
    if (hadOld_) {
      setenv("SDL_AUDIODRIVER", old_.c_str(), 1);
    } else {
      unsetenv("SDL_AUDIODRIVER");
    }
  }

 private:
  std::string old_;
  bool hadOld_ = false;
};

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
}

}  // namespace
}  // namespace ts
