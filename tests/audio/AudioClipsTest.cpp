/*
 * Tests audio clips as plain sample data, then the registry that maps paths to shared clips, and
 * last the clips that are filled late or on demand. The registry is global to the process, so its
 * fixture empties it around each test. Many checks compare pointers, because what matters is that
 * early holders keep the very same object while the registry moves on. Log captures count the
 * warnings, which shows both that bad input is reported and that it is not reported repeatedly.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioClips.h"
#include "platform/audio/AudioVoice.h"
#include "platform/core/Log.h"

namespace ts {
namespace {

// Each comparison adds 1 or 0, so messages of other levels do not count.
int Warnings(const Log::Capture& log) {
  int n = 0;
  for (const auto& l : log.Lines()) n += l.level == LogLevel::Warning;
  return n;
}

// Makes a clip of constant 0.5 samples. The vector holds frames times channels values, so the
// layout is valid for one or two channels.
AudioClip Tone(size_t frames, int channels = 1) {
  return AudioClip::FromFloat("", channels, std::vector<float>(frames * channels, 0.5f));
}

// Clearing before and after keeps clips and remembered warnings from leaking between tests,
// whatever order they run in.
class AudioClipsTest : public ::testing::Test {
 protected:
  void SetUp() override { AudioClips::Clear(); }
  void TearDown() override { AudioClips::Clear(); }
};

TEST(AudioClipTest, LengthFollowsFramesAtTheFixedRate) {
  EXPECT_DOUBLE_EQ(Tone(44100).Length(), 1.0);
  // 22050 stereo frames are 44100 samples. The length must come from the frames, giving 0.5 s and
  // not 1 s.
  AudioClip stereo = Tone(22050, 2);
  EXPECT_EQ(stereo.Frames(), 22050u);
  EXPECT_DOUBLE_EQ(stereo.Length(), 0.5);
  AudioClip empty;
  EXPECT_TRUE(empty.IsEmpty());
  EXPECT_EQ(empty.Length(), 0.0);
  EXPECT_EQ(empty.Peak(), 0.0f);
}

TEST(AudioClipTest, Int16SamplesReadAsFloats) {
  // Samples are interleaved, two per frame, and scaled by 32768: 16384 becomes 0.5 and -32768
  // becomes exactly -1.
  AudioClip c = AudioClip::FromInt16("c", 2, {16384, -32768, 0, 32767});
  EXPECT_EQ(c.Frames(), 2u);
  EXPECT_FLOAT_EQ(c.Sample(0, 0), 0.5f);
  EXPECT_FLOAT_EQ(c.Sample(0, 1), -1.0f);
  // The peak is a magnitude and comes from the -32768 sample, since 32767 would stay just below 1.
  EXPECT_FLOAT_EQ(c.Peak(), 1.0f);
  EXPECT_EQ(c.Sample(2, 0), 0.0f);  // past the end
  EXPECT_EQ(c.Sample(0, 2), 0.0f);  // no such channel
}

TEST(AudioClipTest, BadLayoutGivesASilentClipAndOneWarning) {
  struct Case {
    int channels;
    size_t samples;
  };
  // Zero, three and minus one channels are refused, and so are five samples that do not divide
  // into stereo frames.
  for (Case c : {Case{0, 4}, Case{3, 6}, Case{-1, 2}, Case{2, 5}}) {
    Log::Capture log;
    AudioClip clip = AudioClip::FromFloat("bad", c.channels, std::vector<float>(c.samples, 0.1f));
    EXPECT_TRUE(clip.IsEmpty()) << c.channels << " channels, " << c.samples << " samples";
    EXPECT_EQ(Warnings(log), 1);
    EXPECT_TRUE(log.Contains("\"bad\""));
  }
}

TEST(AudioClipTest, NonFiniteFloatSamplesBecomeSilence) {
  const float inf = std::numeric_limits<float>::infinity();
  // The bad samples are replaced and not removed, so the clip keeps its four frames and its
  // timing, and the infinities do not reach the peak.
  AudioClip c = AudioClip::FromFloat("c", 1, {0.25f, std::nanf(""), inf, -inf});
  EXPECT_EQ(c.Frames(), 4u);
  EXPECT_FLOAT_EQ(c.Peak(), 0.25f);
}

TEST_F(AudioClipsTest, RegisteredClipLoadsByPathAndIsNamedAfterIt) {
  auto registered = AudioClips::Register("Music/Maze", Tone(100));
  ASSERT_TRUE(registered);
  EXPECT_TRUE(AudioClips::Has("Music/Maze"));
  EXPECT_FALSE(AudioClips::Has("Music/maze"));  // paths are case-sensitive
  EXPECT_EQ(AudioClips::Load("Music/Maze"), registered);
  EXPECT_EQ(registered->Name(), "Music/Maze");
  EXPECT_EQ(AudioClips::Count(), 1u);
}

// The registry and its callers share ownership, so replacing an entry does not free a clip that
// someone still holds.
TEST_F(AudioClipsTest, RegisteringAgainReplacesButHoldersKeepTheOldClip) {
  auto first = AudioClips::Register("SFX/UI/Tap", Tone(100));
  auto second = AudioClips::Register("SFX/UI/Tap", Tone(200));
  EXPECT_EQ(AudioClips::Load("SFX/UI/Tap"), second);
  EXPECT_EQ(first->Frames(), 100u);
  EXPECT_EQ(AudioClips::Count(), 1u);
}

// The warning count goes 1, 2, 3: a repeated miss stays quiet, a new path warns, and Clear also
// forgets which paths were already reported.
TEST_F(AudioClipsTest, UnknownPathGivesNullAndWarnsOncePerPath) {
  Log::Capture log;
  EXPECT_EQ(AudioClips::Load("SFX_KillingSpree/korvanel__dramatic8"), nullptr);
  EXPECT_EQ(AudioClips::Load("SFX_KillingSpree/korvanel__dramatic8"), nullptr);
  EXPECT_EQ(Warnings(log), 1);
  EXPECT_TRUE(log.Contains("SFX_KillingSpree/korvanel__dramatic8", LogLevel::Warning));
  EXPECT_EQ(AudioClips::Load("Music/None"), nullptr);
  EXPECT_EQ(Warnings(log), 2);
  // Once registered the path loads; after a Clear it warns again.
  AudioClips::Register("Music/None", Tone(10));
  EXPECT_NE(AudioClips::Load("Music/None"), nullptr);
  AudioClips::Clear();
  EXPECT_EQ(AudioClips::Load("Music/None"), nullptr);
  EXPECT_EQ(Warnings(log), 3);
}

// Each refusal returns null, logs one warning and leaves the registry empty, whether the path or
// the clip is missing.
TEST_F(AudioClipsTest, EmptyPathOrMissingClipIsRefused) {
  Log::Capture log;
  EXPECT_EQ(AudioClips::Register("", Tone(10)), nullptr);
  EXPECT_EQ(AudioClips::Register("", std::make_shared<const AudioClip>()), nullptr);
  EXPECT_EQ(AudioClips::Register("Music/Tutorial", std::shared_ptr<const AudioClip>()), nullptr);
  EXPECT_EQ(AudioClips::Count(), 0u);
  EXPECT_EQ(Warnings(log), 3);
}

TEST_F(AudioClipsTest, OneClipCanServeTwoPaths) {
  auto menu = AudioClips::Register("Music/Menu", Tone(10));
  EXPECT_EQ(AudioClips::Register("Music/Tutorial", menu), menu);
  EXPECT_EQ(AudioClips::Load("Music/Tutorial"), AudioClips::Load("Music/Menu"));
  // A clip that already has a name keeps it when it is registered under a second path.
  EXPECT_EQ(menu->Name(), "Music/Menu");
}

TEST_F(AudioClipsTest, ClearForgetsClipsButHoldersKeepThem) {
  auto clip = AudioClips::Register("a", Tone(10));
  AudioClips::Register("b", Tone(10));
  EXPECT_EQ(AudioClips::Paths(), (std::vector<std::string>{"a", "b"}));
  AudioClips::Clear();
  EXPECT_FALSE(AudioClips::Has("a"));
  EXPECT_EQ(AudioClips::Count(), 0u);
  EXPECT_EQ(clip->Frames(), 10u);
}

// A clip made in the background is reserved first: whoever loads it early holds the very
// object that sounds once it is filled; a registration in between wins over the late fill.
TEST_F(AudioClipsTest, ReservedClipIsSilentUntilFilledInPlace) {
  auto early = AudioClips::Reserve("SFX/Late");
  ASSERT_NE(early, nullptr);
  EXPECT_TRUE(AudioClips::Has("SFX/Late"));
  EXPECT_TRUE(AudioClips::IsReserved("SFX/Late"));
  EXPECT_TRUE(early->IsEmpty());
  EXPECT_EQ(AudioClips::Load("SFX/Late"), early);

  // Returns the object handed out by Reserve, which proves that the samples went into it and did
  // not replace it.
  EXPECT_EQ(AudioClips::Fill("SFX/Late", Tone(100)), early);
  EXPECT_EQ(early->Frames(), 100u);
  EXPECT_EQ(early->Name(), "SFX/Late");
  EXPECT_FALSE(AudioClips::IsReserved("SFX/Late"));
  EXPECT_EQ(AudioClips::Fill("SFX/Late", Tone(5)), nullptr);  // filled once only
  EXPECT_EQ(early->Frames(), 100u);

  AudioClips::Reserve("SFX/Replaced");
  auto replacement = AudioClips::Register("SFX/Replaced", Tone(7));
  // The registration ended the reservation, so the late fill is refused and the replacement keeps
  // its 7 frames.
  EXPECT_EQ(AudioClips::Fill("SFX/Replaced", Tone(100)), nullptr);
  EXPECT_EQ(AudioClips::Load("SFX/Replaced"), replacement);
  EXPECT_EQ(replacement->Frames(), 7u);
}

// A clip left to be made on demand is made once, by the first Play of a voice holding it (a
// one-shot of it is skipped), and a registration in between drops the maker.
TEST_F(AudioClipsTest, OnDemandClipIsMadeOnceByTheFirstPlay) {
  // Only a reserved path accepts a maker; any other path gives false and nothing is stored.
  EXPECT_FALSE(AudioClips::FillOnDemand("SFX/NotReserved", [] { return Tone(3); }));
  auto clip = AudioClips::Reserve("Music/Later");
  int made = 0;
  // The maker refers to the local counter, so it may only run while this test does. The first Play
  // uses it up.
  ASSERT_TRUE(AudioClips::FillOnDemand("Music/Later", [&made] {
    ++made;
    return Tone(50);
  }));
  EXPECT_TRUE(AudioClips::IsOnDemand("Music/Later"));
  AudioVoice voice;
  // A one-shot does not trigger the maker, so a clip still waiting to be made adds no voice and
  // costs nothing.
  voice.PlayOneShot(clip);
  EXPECT_EQ(voice.OneShotCount(), 0);
  EXPECT_EQ(made, 0);
  voice.SetClip(clip);
  voice.Play();
  EXPECT_TRUE(voice.IsPlaying());
  EXPECT_EQ(clip->Frames(), 50u);
  voice.Play();
  // For a clip that is already filled, Demand reports success without making it again, so the
  // counter stays at 1 after two plays and this call.
  EXPECT_TRUE(AudioClips::Demand(*clip));
  EXPECT_EQ(made, 1);
  EXPECT_FALSE(AudioClips::IsOnDemand("Music/Later"));

  AudioClips::Reserve("Music/Replaced");
  AudioClips::FillOnDemand("Music/Replaced", [] { return Tone(9); });
  AudioClips::Register("Music/Replaced", Tone(4));
  EXPECT_FALSE(AudioClips::IsOnDemand("Music/Replaced"));
}

}  // namespace
}  // namespace ts
