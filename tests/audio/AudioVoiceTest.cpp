/*
 * Drives single voices by hand: Advance takes the time step directly, so the tests need no waiting
 * and give exact positions. A voice has one main clip, started by Play, and a list of one-shots
 * that run beside it and drop out when they end. The tests cover how settings, clip changes, bad
 * input and copying affect these two kinds of playback.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioVoice.h"

namespace ts {
namespace {

std::shared_ptr<const AudioClip> ClipOf(double seconds, const char* name = "clip") {
  auto frames = static_cast<size_t>(std::llround(seconds * AudioClip::kSampleRate));
  return std::make_shared<const AudioClip>(
      AudioClip::FromFloat(name, 1, std::vector<float>(frames, 0.25f)));
}

TEST(AudioVoiceTest, NonLoopingClipStopsAtItsEnd) {
  AudioVoice v;
  v.SetClip(ClipOf(1.0));
  v.Play();
  EXPECT_TRUE(v.IsPlaying());
  v.Advance(0.6);
  EXPECT_TRUE(v.IsPlaying());
  EXPECT_NEAR(v.Time(), 0.6, 1e-9);
  v.Advance(0.4);  // exactly at the end
  EXPECT_FALSE(v.IsPlaying());
  // Reaching the length exactly counts as ending, and the position goes back to zero instead of
  // resting at 1.0.
  EXPECT_EQ(v.Time(), 0.0);
  EXPECT_NE(v.Clip(), nullptr);  // the clip stays chosen
}

TEST(AudioVoiceTest, LoopingClipWrapsAndPlaysUntilStopped) {
  AudioVoice v;
  v.SetClip(ClipOf(2.0));
  v.SetLoop(true);
  v.Play();
  // The position runs 1.5, 1.0, 0.5, 0.0, 1.5. The fourth step lands exactly on the end of the 2 s
  // clip, which must wrap and not stop.
  for (int i = 0; i < 5; ++i) v.Advance(1.5);  // 7.5 s
  EXPECT_TRUE(v.IsPlaying());
  EXPECT_NEAR(v.Time(), 1.5, 1e-9);
  v.Stop();
  EXPECT_FALSE(v.IsPlaying());
}

TEST(AudioVoiceTest, LoopFlagIsTakenWhenPlayStarts) {
  AudioVoice v;
  v.SetClip(ClipOf(1.0));
  v.Play();
  // Too late for the playback already running, which still ends at 1.0 s. The second Play picks
  // the flag up, so the same 1.2 s step wraps.
  v.SetLoop(true);
  v.Advance(1.2);
  EXPECT_FALSE(v.IsPlaying());
  v.Play();
  v.Advance(1.2);
  EXPECT_TRUE(v.IsPlaying());
}

TEST(AudioVoiceTest, PlayRestartsFromTheBeginning) {
  AudioVoice v;
  v.SetClip(ClipOf(3.0));
  v.Play();
  v.Advance(2.0);
  v.Play();
  EXPECT_EQ(v.Time(), 0.0);
  // A restart counts as another start, even though the first playback never finished.
  EXPECT_EQ(v.PlayCount(), 2);
}

TEST(AudioVoiceTest, NothingPlaysWithoutAClipOrWithAnEmptyOne) {
  AudioVoice v;
  v.Play();
  EXPECT_FALSE(v.IsPlaying());
  // This clip is not null but has no length, so a null check alone would let it through.
  v.SetClip(std::make_shared<const AudioClip>());
  v.SetLoop(true);
  v.Play();
  EXPECT_FALSE(v.IsPlaying());
  v.Advance(1.0);  // a zero-length loop must not spin
  // Refused calls to Play are not counted as starts.
  EXPECT_EQ(v.PlayCount(), 0);
}

TEST(AudioVoiceTest, PlayingWithoutAClipSilencesTheMusic) {
  AudioVoice music;
  music.SetClip(ClipOf(10.0));
  music.SetLoop(true);
  music.Play();
  music.SetClip(nullptr);
  music.Play();
  EXPECT_FALSE(music.IsPlaying());
  EXPECT_EQ(music.Clip(), nullptr);
}

TEST(AudioVoiceTest, ChangingTheClipStopsItButTheSameClipCarriesOn) {
  auto a = ClipOf(5.0, "a");
  AudioVoice v;
  v.SetClip(a);
  v.Play();
  v.Advance(1.0);
  // Setting the clip already chosen must leave playback alone, so a caller can set it again
  // without the sound jumping back to the start.
  v.SetClip(a);
  EXPECT_TRUE(v.IsPlaying());
  EXPECT_NEAR(v.Time(), 1.0, 1e-9);
  v.SetClip(ClipOf(5.0, "b"));
  EXPECT_FALSE(v.IsPlaying());
  EXPECT_EQ(v.Clip()->Name(), "b");
}

TEST(AudioVoiceTest, OneShotsOverlapAndEndOnTheirOwn) {
  AudioVoice v;
  v.SetClip(ClipOf(10.0));
  v.SetLoop(true);
  v.Play();
  auto shot = ClipOf(0.5);
  v.PlayOneShot(shot);
  v.Advance(0.3);
  v.PlayOneShot(shot, 0.5f);
  ASSERT_EQ(v.OneShots().size(), 2u);
  EXPECT_FLOAT_EQ(v.OneShots()[1].volumeScale, 0.5f);
  v.Advance(0.3);  // the first has ended, the second is 0.3 s in
  ASSERT_EQ(v.OneShots().size(), 1u);
  EXPECT_NEAR(v.OneShots()[0].time, 0.3, 1e-9);
  v.Advance(0.3);
  EXPECT_TRUE(v.OneShots().empty());
  EXPECT_TRUE(v.IsPlaying());  // the main clip is untouched by one-shots
  // Counts one-shots ever started, not those still sounding; the list is empty by now.
  EXPECT_EQ(v.OneShotCount(), 2);
}

TEST(AudioVoiceTest, OneShotInputIsCheckedAndCapped) {
  AudioVoice v;
  v.PlayOneShot(nullptr);
  v.PlayOneShot(std::make_shared<const AudioClip>());
  EXPECT_EQ(v.OneShotCount(), 0);
  auto shot = ClipOf(1.0);
  v.PlayOneShot(shot, 3.0f);
  v.PlayOneShot(shot, -1.0f);
  v.PlayOneShot(shot, std::nanf(""));
  // Scales are held to 0..1, so 3 becomes 1 and -1 becomes 0. Not-a-number becomes 0 here, whereas
  // SetVolume ignores it and keeps the old value.
  EXPECT_FLOAT_EQ(v.OneShots()[0].volumeScale, 1.0f);
  EXPECT_FLOAT_EQ(v.OneShots()[1].volumeScale, 0.0f);
  EXPECT_FLOAT_EQ(v.OneShots()[2].volumeScale, 0.0f);
  // Together with the three above, this starts eight more than the list can hold. The eight oldest
  // are dropped, among them the one with scale 1, so the front entry is now a 0.25 one.
  for (size_t i = 0; i < AudioVoice::kMaxOneShots + 5; ++i) v.PlayOneShot(shot, 0.25f);
  EXPECT_EQ(v.OneShots().size(), AudioVoice::kMaxOneShots);
  EXPECT_FLOAT_EQ(v.OneShots()[0].volumeScale, 0.25f);  // the oldest gave way
}

TEST(AudioVoiceTest, StopSilencesMainClipAndOneShots) {
  AudioVoice v;
  v.SetClip(ClipOf(2.0));
  v.Play();
  v.PlayOneShot(ClipOf(1.0));
  EXPECT_TRUE(v.IsSounding());
  v.Stop();
  EXPECT_FALSE(v.IsSounding());
  EXPECT_TRUE(v.OneShots().empty());
}

TEST(AudioVoiceTest, VolumeIsClampedAndNotANumberIgnored) {
  struct Case {
    float in, out;
  };
  AudioVoice v;
  // The order matters: the last case expects 0.5 because that is what the case before it left
  // behind.
  for (Case c : {Case{0.25f, 0.25f}, Case{1.5f, 1.0f}, Case{-0.5f, 0.0f}, Case{0.5f, 0.5f},
                 Case{std::nanf(""), 0.5f}}) {
    v.SetVolume(c.in);
    EXPECT_FLOAT_EQ(v.Volume(), c.out) << c.in;
  }
}

TEST(AudioVoiceTest, BadTimeStepsChangeNothing) {
  AudioVoice v;
  v.SetClip(ClipOf(1.0));
  v.Play();
  // Infinity is the telling case: taken as a real step it would run past the end and stop the
  // clip.
  for (double dt : {0.0, -1.0, std::nan(""), HUGE_VAL}) v.Advance(dt);
  EXPECT_TRUE(v.IsPlaying());
  EXPECT_EQ(v.Time(), 0.0);
}

TEST(AudioVoiceTest, CopyTakesTheSettingsButNotThePlayback) {
  AudioVoice v;
  v.SetClip(ClipOf(2.0));
  v.SetVolume(0.4f);
  v.SetLoop(true);
  v.Play();
  v.PlayOneShot(ClipOf(1.0));
  AudioVoice copy(v);
  EXPECT_EQ(copy.Clip(), v.Clip());
  EXPECT_FLOAT_EQ(copy.Volume(), 0.4f);
  EXPECT_TRUE(copy.Loop());
  EXPECT_FALSE(copy.IsSounding());
  AudioVoice assigned;
  assigned.SetClip(ClipOf(3.0));
  assigned.Play();
  // Assigning over a playing voice stops it; its old 3 s clip must not carry on under the new
  // settings.
  assigned = v;
  EXPECT_FALSE(assigned.IsSounding());
  EXPECT_EQ(assigned.Clip(), v.Clip());
}

}  // namespace
}  // namespace ts
