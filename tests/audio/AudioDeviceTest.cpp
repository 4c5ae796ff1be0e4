/*
 * Checks how voices and the one current AudioDevice work together: registration, the passing of
 * time, pausing, and handing voices over to another device. Voices hold the playback state, and
 * the device advances it on Update and hears about changes through its hooks. A recording backend
 * turns those hooks into strings, so a test can compare both which calls came and in what order.
 * The current device is shared by the tests, so each one has to leave it silent and unpaused.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioDevice.h"
#include "platform/audio/SilentAudioDevice.h"

namespace ts {
namespace {

// The clip's length comes from its frame count alone; rounding keeps a fractional product from
// losing a frame. The constant 0.25 samples are never looked at.
std::shared_ptr<const AudioClip> ClipOf(double seconds) {
  auto frames = static_cast<size_t>(std::llround(seconds * AudioClip::kSampleRate));
  return std::make_shared<const AudioClip>(
      AudioClip::FromFloat("clip", 1, std::vector<float>(frames, 0.25f)));
}

// Writes each backend hook it receives to a log that outlives it.
class RecordingDevice : public AudioDevice {
 public:
  explicit RecordingDevice(std::vector<std::string>* events) : events_(events) {}
  const char* Name() const override { return "recording"; }
  bool IsAudible() const override { return true; }

 protected:
  void OnMainStarted(const AudioVoice& v) override { Add("main", v); }
  void OnMainStopped(const AudioVoice& v) override { Add("main-stop", v); }
  void OnOneShotStarted(const AudioVoice& v, const AudioVoice::OneShot& s) override {
    // Logs the product of both volumes in the six decimals of std::to_string: a scale of 0.5 on a
    // voice at 0.5 gives "oneshot 0.250000".
    events_->push_back("oneshot " + std::to_string(s.volumeScale * v.Volume()));
  }
  void OnAllStopped(const AudioVoice& v) override { Add("stop", v); }
  void OnVolumeChanged(const AudioVoice& v) override { Add("volume", v); }
  void OnVoiceRemoved(const AudioVoice& v) override { Add("removed", v); }
  void OnPauseChanged(bool paused) override { events_->push_back(paused ? "pause" : "resume"); }

 private:
  void Add(const char* what, const AudioVoice& v) {
    events_->push_back(std::string(what) + (v.Loop() ? " loop" : ""));
  }
  // Borrowed, not owned. TearDown runs after a test's locals are gone, so a test must replace this
  // device itself while its vector still exists.
  std::vector<std::string>* events_;
};

class AudioDeviceTest : public ::testing::Test {
 protected:
  void TearDown() override { AudioDevice::Set(nullptr); }
  static size_t Registered() { return AudioDevice::Get().Voices().size(); }
};

TEST_F(AudioDeviceTest, DefaultDeviceIsSilent) {
  EXPECT_STREQ(AudioDevice::Get().Name(), "silent");
  EXPECT_FALSE(AudioDevice::Get().IsAudible());
}

TEST_F(AudioDeviceTest, VoicesRegisterForTheirLifetime) {
  // Counts are taken relative to this baseline, so voices registered elsewhere would not upset the
  // test.
  const size_t before = Registered();
  {
    AudioVoice a;
    auto b = std::make_unique<AudioVoice>();
    AudioVoice copy(a);
    EXPECT_EQ(Registered(), before + 3);
    b.reset();
    EXPECT_EQ(Registered(), before + 2);
  }
  EXPECT_EQ(Registered(), before);
}

TEST_F(AudioDeviceTest, SilentDeviceKeepsTheStateAndAdvancesItInRealTime) {
  AudioVoice music, sfx;
  music.SetClip(ClipOf(4.0));
  music.SetLoop(true);
  music.SetVolume(0.25f);
  music.Play();
  sfx.PlayOneShot(ClipOf(0.5), 0.8f);
  AudioDevice& device = AudioDevice::Get();
  device.Update(0.3);
  EXPECT_NEAR(music.Time(), 0.3, 1e-9);
  ASSERT_EQ(sfx.OneShots().size(), 1u);
  device.SetPaused(true);
  device.Update(1.0);  // nothing moves while paused
  EXPECT_NEAR(music.Time(), 0.3, 1e-9);
  EXPECT_EQ(sfx.OneShots().size(), 1u);
  device.SetPaused(false);
  // The one-shot is now 0.6 s in, past its 0.5 s length, while the music is at 0.6 of 4 s. Had the
  // paused second counted, the one-shot would have been gone at the earlier check.
  device.Update(0.3);
  EXPECT_TRUE(sfx.OneShots().empty());
  EXPECT_TRUE(music.IsPlaying());
  EXPECT_FLOAT_EQ(music.Volume(), 0.25f);
}

TEST_F(AudioDeviceTest, BackendHearsEveryChangeOfItsVoices) {
  std::vector<std::string> events;
  AudioDevice::Set(std::make_unique<RecordingDevice>(&events));
  {
    AudioVoice v;
    v.SetClip(ClipOf(1.0));
    v.Play();
    v.SetVolume(0.5f);
    v.SetVolume(0.5f);  // unchanged: no call
    v.PlayOneShot(ClipOf(1.0), 0.5f);
    v.SetClip(ClipOf(2.0));
    v.Play();
    v.Stop();
    v.Stop();  // already silent: no call
  }
  // The first SetClip logs nothing because nothing was playing; the second interrupts a playing
  // clip, hence "main-stop". "removed" comes from the voice's destructor at the end of the block.
  EXPECT_EQ(events, (std::vector<std::string>{"main", "volume", "oneshot 0.250000", "main-stop",
                                              "main", "stop", "removed"}));
  AudioDevice::Set(nullptr);  // before `events` goes
}

TEST_F(AudioDeviceTest, ReplacingTheDeviceMovesVoicesAndKeepsLoopsSounding) {
  AudioVoice music, shot;
  music.SetClip(ClipOf(8.0));
  music.SetLoop(true);
  music.Play();
  shot.SetClip(ClipOf(8.0));
  shot.Play();
  AudioDevice::Get().SetPaused(true);
  std::vector<std::string> events;
  AudioDevice::Set(std::make_unique<RecordingDevice>(&events));
  EXPECT_EQ(AudioDevice::Get().Voices().size(), 2u);
  EXPECT_TRUE(AudioDevice::Get().Paused());
  // The paused state carries over, and only the looping clip is started again on the new device.
  EXPECT_EQ(events, (std::vector<std::string>{"pause", "main loop"}));
  events.clear();
  AudioDevice::Set(nullptr);  // the outgoing device lets go of every voice
  // The looping voice logs "removed loop" and the other plain "removed". Adding the two counts
  // accepts the voices in either order.
  EXPECT_EQ(std::count(events.begin(), events.end(), "removed") +
                std::count(events.begin(), events.end(), "removed loop"),
            2);
  EXPECT_STREQ(AudioDevice::Get().Name(), "silent");
  EXPECT_EQ(AudioDevice::Get().Voices().size(), 2u);
  // Playback survives both swaps because it is kept in the voice, not in the device.
  EXPECT_TRUE(music.IsPlaying());
  // The paused state passes from device to device, so the reset in TearDown would not clear it and
  // later tests in this process would start paused.
  AudioDevice::Get().SetPaused(false);
}

}  // namespace
}  // namespace ts
