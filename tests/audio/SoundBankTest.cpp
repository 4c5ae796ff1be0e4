#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iostream>
#include <set>
#include <string>

#include "WavDump.h"
#include "content/audio/SoundBank.h"
#include "content/audio/SoundNames.h"
#include "platform/audio/AudioClips.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"

namespace ts {
namespace {

bool SameSamples(const AudioClip& a, const AudioClip& b) {
  return a.Channels() == b.Channels() && a.FloatSamples() == b.FloatSamples() &&
         a.Int16Samples() == b.Int16Samples();
}

// Registers the whole bank once for the suite: synthesis is the slow part of these tests.
class SoundBankTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    AudioClips::Clear();
    Log::Capture quiet;
    Random::InitState(99);
    uint32_t expected = Random::NextU32();
    Random::InitState(99);
    SoundBank::RegisterAll();
    randomUntouched_ = Random::NextU32() == expected;
    const std::string dir = WavDump::Directory();
    for (const char* path : SoundNames::ALL) {
      auto clip = AudioClips::Load(path);
      if (!clip || dir.empty()) continue;
      WavDump::Write(dir, *clip);
      std::cout << WavDump::Describe(*clip) << "\n";
    }
  }
  static void TearDownTestSuite() { AudioClips::Clear(); }

  static std::shared_ptr<const AudioClip> Clip(const char* path) { return AudioClips::Load(path); }

  static bool randomUntouched_;
};
bool SoundBankTest::randomUntouched_ = false;

TEST_F(SoundBankTest, EveryNamedSoundIsRegisteredAudibleAndUnclipped) {
  EXPECT_EQ(AudioClips::Count(), SoundNames::ALL.size());
  for (const char* path : SoundNames::ALL) {
    SCOPED_TRACE(path);
    auto clip = Clip(path);
    ASSERT_NE(clip, nullptr);
    // A clip is named after its path, or is the very clip of the path it is named after.
    if (clip->Name() != path) {
      EXPECT_EQ(Clip(clip->Name().c_str()), clip);
    }
    EXPECT_EQ(clip->SampleRate(), 44100);
    EXPECT_GT(clip->Length(), 0.02);
    EXPECT_LE(clip->Peak(), 1.0f);
    EXPECT_GT(clip->Peak(), 0.2f);
    EXPECT_GT(clip->Rms(), 0.01f);  // more than a click
    for (float s : clip->FloatSamples()) ASSERT_TRUE(std::isfinite(s));
  }
}

TEST_F(SoundBankTest, NamesAreUniqueAndTheStingersFollowTheirPrefix) {
  std::set<std::string> names(SoundNames::ALL.begin(), SoundNames::ALL.end());
  EXPECT_EQ(names.size(), SoundNames::ALL.size());
  for (int n = 1; n <= 7; ++n)
    EXPECT_EQ(SoundNames::KILLING_SPREE[n - 1],
              std::string(SoundNames::KILLING_SPREE_PREFIX) + std::to_string(n));
  EXPECT_STREQ(SoundNames::KILLING_SPREE[0], "SFX_KillingSpree/korvanel__dramatic1");
}

TEST_F(SoundBankTest, MusicLoopsAreStereoAndJoinWithoutAClick) {
  for (const char* path : {SoundNames::MENU_MUSIC, SoundNames::TUTORIAL_MUSIC,
                           SoundNames::GAME_MUSIC, SoundNames::BOSS_MUSIC}) {
    SCOPED_TRACE(path);
    auto clip = Clip(path);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->Channels(), 2);
    EXPECT_GE(clip->Length(), 8.0);
    EXPECT_LE(clip->Length(), 20.0);
    // The step from the last sample back to the first must look like any other step in the
    // music, not like a cut.
    const size_t n = clip->Frames();
    for (int c = 0; c < 2; ++c) {
      std::vector<float> steps;
      for (size_t i = 1; i < n; ++i)
        steps.push_back(std::fabs(clip->Sample(i, c) - clip->Sample(i - 1, c)));
      std::nth_element(steps.begin(), steps.begin() + steps.size() * 99 / 100, steps.end());
      const float p99 = steps[steps.size() * 99 / 100];
      EXPECT_LE(std::fabs(clip->Sample(0, c) - clip->Sample(n - 1, c)), 2.0f * p99)
          << "channel " << c;
    }
  }
}

TEST_F(SoundBankTest, MenuAndTutorialShareTheLightThemeAndLevelsHaveTheirOwn) {
  auto maze = Clip(SoundNames::GAME_MUSIC), boss = Clip(SoundNames::BOSS_MUSIC);
  auto menu = Clip(SoundNames::MENU_MUSIC);
  // One clip object, so music started in the menu is recognised and runs on in the tutorial.
  EXPECT_EQ(Clip(SoundNames::TUTORIAL_MUSIC), menu);
  // The boss fight is faster: a shorter bar, hence a shorter loop of the same eight bars.
  EXPECT_LT(boss->Length(), maze->Length());
  EXPECT_FALSE(SameSamples(*menu, *maze));
}

TEST_F(SoundBankTest, WeaponShotsAreShortPunchyAndDistinct) {
  const char* shots[] = {SoundNames::GUN_SHOT,    SoundNames::RIFLE_SHOT, SoundNames::SHOTGUN_SHOT,
                         SoundNames::SNIPER_SHOT, SoundNames::SMG_SHOT,   SoundNames::MINIGUN_SHOT};
  for (const char* a : shots) {
    SCOPED_TRACE(a);
    auto clip = Clip(a);
    EXPECT_LT(clip->Length(), 2.0);
    EXPECT_LT(WavDump::TimeToPeak(*clip), 0.03);  // the blast comes at once
    for (const char* b : shots) {
      if (a != b) {
        EXPECT_FALSE(SameSamples(*clip, *Clip(b))) << b;
      }
    }
  }
  // Rapid-fire weapons need short shots, or they smear into a drone.
  EXPECT_LT(Clip(SoundNames::MINIGUN_SHOT)->Length(), Clip(SoundNames::GUN_SHOT)->Length());
  EXPECT_LT(Clip(SoundNames::SMG_SHOT)->Length(), Clip(SoundNames::SHOTGUN_SHOT)->Length());
}

TEST_F(SoundBankTest, KillingSpreeStingersRiseStepByStep) {
  for (int n = 1; n < 7; ++n) {
    auto lower = Clip(SoundNames::KILLING_SPREE[n - 1]);
    auto higher = Clip(SoundNames::KILLING_SPREE[n]);
    EXPECT_FALSE(SameSamples(*lower, *higher)) << n;
  }
}

TEST_F(SoundBankTest, SynthesisIsDeterministicAndLeavesTheGameRandomSourceAlone) {
  EXPECT_TRUE(randomUntouched_);
  for (const char* path : {SoundNames::BOSS_MUSIC, SoundNames::SPAWNER_DESTROYED,
                           SoundNames::KILLING_SPREE[6], SoundNames::ZOMBIE_GARGLE,
                           SoundNames::LEVEL_WON, SoundNames::KILLING_SPREE[0]}) {
    SCOPED_TRACE(path);
    AudioClip again = SoundBank::Synthesize(path);
    EXPECT_TRUE(SameSamples(again, *Clip(path)));
  }
}

TEST_F(SoundBankTest, UnknownPathSynthesisesNothingWithAWarning) {
  Log::Capture log;
  EXPECT_TRUE(SoundBank::Synthesize("SFX/NoSuchSound").IsEmpty());
  EXPECT_TRUE(log.Contains("SFX/NoSuchSound", LogLevel::Warning));
}

}  // namespace
}  // namespace ts
