#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "content/audio/SoundBank.h"
#include "content/audio/SoundCache.h"
#include "content/audio/SoundNames.h"
#include "platform/audio/AudioClips.h"
#include "platform/audio/AudioVoice.h"
#include "platform/core/Log.h"
#include "tests/support/TempDir.h"

namespace ts {
namespace {

std::vector<char> Bytes(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void Put(const std::string& file, const std::vector<char>& bytes) {
  std::ofstream(file, std::ios::binary | std::ios::trunc).write(bytes.data(), bytes.size());
}

bool SameSamples(const AudioClip& a, const AudioClip& b) {
  return a.Channels() == b.Channels() && a.Format() == b.Format() &&
         a.FloatSamples() == b.FloatSamples() && a.Int16Samples() == b.Int16Samples();
}

AudioClip Ramp(int channels, bool asInt) {
  std::vector<float> f;
  std::vector<int16_t> i;
  for (int n = 0; n < 1000 * channels; ++n) {
    f.push_back(static_cast<float>(n % 200) / 100.0f - 1.0f);
    i.push_back(static_cast<int16_t>(n * 37 - 20000));
  }
  return asInt ? AudioClip::FromInt16("x", channels, i) : AudioClip::FromFloat("x", channels, f);
}

TEST(SoundCacheTest, ClipsComeBackSampleForSampleInTheirOwnFormat) {
  TempDir dir;
  for (auto [channels, asInt] : {std::pair{1, false}, std::pair{2, false}, std::pair{2, true}}) {
    SCOPED_TRACE(std::to_string(channels) + (asInt ? " int16" : " float"));
    const AudioClip clip = Ramp(channels, asInt);
    ASSERT_TRUE(SoundCache::Write(dir.Str() + "/sub", "SFX/Test", 42, clip));
    SoundCache::Result r = SoundCache::Read(dir.Str() + "/sub", "SFX/Test", 42);
    ASSERT_TRUE(r.clip);
    EXPECT_EQ(r.miss, SoundCache::Miss::None);
    EXPECT_TRUE(SameSamples(*r.clip, clip));
    EXPECT_EQ(r.clip->Name(), "SFX/Test");
  }
  // Paths are flattened to one plain file name inside the directory.
  EXPECT_EQ(SoundCache::FileOf("/c", "../Music/Maze"), "/c/___Music_Maze.sound");
  EXPECT_NE(SoundCache::KeyOf("Music/Maze"), SoundCache::KeyOf("Music/BossFight"));
}

// Whatever happened to a file, it is never taken for a clip unless it is exactly what was written.
TEST(SoundCacheTest, DamagedShortOrForeignFilesAreNotTrusted) {
  TempDir dir;
  const std::string file = SoundCache::FileOf(dir.Str(), "SFX/Test");
  const AudioClip clip = Ramp(2, false);
  ASSERT_TRUE(SoundCache::Write(dir.Str(), "SFX/Test", 7, clip));
  const std::vector<char> good = Bytes(file);
  const struct {
    const char* what;
    std::function<void(std::vector<char>&)> damage;  // never empties a good file
    SoundCache::Miss miss;
  } cases[] = {
      {"cut short", [](auto& b) { b.pop_back(); }, SoundCache::Miss::Damaged},
      {"cut to the header", [](auto& b) { b.erase(b.begin() + 40, b.end()); },
       SoundCache::Miss::Damaged},
      {"one sample bit flipped", [](auto& b) { b[b.size() / 2] ^= 0x10; },
       SoundCache::Miss::Damaged},
      {"a byte too many", [](auto& b) { b.push_back(0); }, SoundCache::Miss::Damaged},
      {"channel count changed", [](auto& b) { b[16] = 1; }, SoundCache::Miss::Damaged},
      {"sample count grown", [](auto& b) { b[25] ^= 0x40; }, SoundCache::Miss::Damaged},
      {"not a sound file", [](auto& b) { b.assign(100, 'x'); }, SoundCache::Miss::Damaged},
      {"empty", [](auto& b) { b.clear(); }, SoundCache::Miss::Damaged},
      {"made by other code", [](auto& b) { b[8] ^= 1; }, SoundCache::Miss::Stale},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<char> bytes = good;
    c.damage(bytes);
    Put(file, bytes);
    SoundCache::Result r = SoundCache::Read(dir.Str(), "SFX/Test", 7);
    EXPECT_FALSE(r.clip);
    EXPECT_EQ(r.miss, c.miss);
  }
  // A file of no samples is consistent, but no sound is made empty: it is made again.
  ASSERT_TRUE(SoundCache::Write(dir.Str(), "SFX/Silent", 7, AudioClip()));
  EXPECT_FALSE(SoundCache::Read(dir.Str(), "SFX/Silent", 7).clip);
  EXPECT_EQ(SoundCache::Read(dir.Str(), "SFX/Silent", 7).miss, SoundCache::Miss::Damaged);
  EXPECT_EQ(SoundCache::Read(dir.Str(), "SFX/Other", 7).miss, SoundCache::Miss::Absent);
  EXPECT_EQ(SoundCache::Read("", "SFX/Test", 7).miss, SoundCache::Miss::Absent);
  EXPECT_FALSE(SoundCache::Write("", "SFX/Test", 7, clip));
}

// Sounds are made in the background; a sound loaded before it is ready is a silent clip that a
// voice skips, and the same clip sounds once the bank fills it in. A cache file found damaged is
// made again and rewritten whole.
TEST(SoundBankLoadingTest, EarlyClipsAreSilentThenFilledAndDamagedCacheFilesAreRebuilt) {
  TempDir cache;
  AudioClips::Clear();
  {
    Log::Capture quiet;
    SoundBank::RegisterAll(cache.Str());  // fills the cache
  }
  const std::string maze = SoundCache::FileOf(cache.Str(), SoundNames::GAME_MUSIC);
  const std::string bite = SoundCache::FileOf(cache.Str(), SoundNames::ZOMBIE_BITE);
  std::vector<char> bytes = Bytes(maze);
  bytes.erase(bytes.begin() + static_cast<long>(bytes.size() / 2), bytes.end());
  Put(maze, bytes);
  bytes = Bytes(bite);
  bytes[bytes.size() - 3] ^= 0x55;
  Put(bite, bytes);

  AudioClips::Clear();
  Log::Capture log;
  SoundBank::StartLoading({SoundNames::GAME_MUSIC}, cache.Str());
  EXPECT_TRUE(SoundBank::Loading());
  EXPECT_EQ(AudioClips::Count(), SoundNames::ALL.size());  // every path is there at once
  auto early = AudioClips::Load(SoundNames::ZOMBIE_BITE);
  ASSERT_NE(early, nullptr);
  EXPECT_TRUE(early->IsEmpty());  // nothing is filled in before the main thread polls
  AudioVoice voice;
  voice.PlayOneShot(early);
  EXPECT_EQ(voice.OneShotCount(), 0);  // skipped, not waited for

  ASSERT_TRUE(SoundBank::WaitFor(SoundNames::GAME_MUSIC));
  EXPECT_GT(AudioClips::Load(SoundNames::GAME_MUSIC)->Length(), 1.0);
  SoundBank::FinishLoading();
  EXPECT_FALSE(SoundBank::Loading());
  EXPECT_EQ(AudioClips::Load(SoundNames::ZOMBIE_BITE), early);
  EXPECT_TRUE(SameSamples(*early, SoundBank::Synthesize(SoundNames::ZOMBIE_BITE)));
  EXPECT_TRUE(SameSamples(*AudioClips::Load(SoundNames::GAME_MUSIC),
                          SoundBank::Synthesize(SoundNames::GAME_MUSIC)));
  voice.PlayOneShot(early);
  EXPECT_EQ(voice.OneShotCount(), 1);
  EXPECT_TRUE(log.Contains("2 damaged cache files were rebuilt", LogLevel::Info));
  EXPECT_TRUE(log.Contains("38 from the cache", LogLevel::Info));
  for (const char* path : {SoundNames::GAME_MUSIC, SoundNames::ZOMBIE_BITE})
    EXPECT_TRUE(SoundCache::Read(cache.Str(), path, SoundCache::KeyOf(path)).clip) << path;
  AudioClips::Clear();
}

// A level's run keeps only the music it plays: the other tracks are cached and read back when a
// voice first plays them, still the very clips the scenes hold. A track whose cache file has gone
// meanwhile is made again; without a cache nothing is let go.
TEST(SoundBankLoadingTest, OtherMusicIsReadBackWhenFirstPlayedAndKeptWithoutACache) {
  TempDir cache;
  AudioClips::Clear();
  {
    Log::Capture quiet;
    SoundBank::StartLoading({SoundNames::GAME_MUSIC}, cache.Str(), SoundBank::OtherMusic::OnDemand);
    SoundBank::FinishLoading();
  }
  EXPECT_FALSE(AudioClips::Load(SoundNames::GAME_MUSIC)->IsEmpty());
  EXPECT_FALSE(AudioClips::IsOnDemand(SoundNames::GAME_MUSIC));
  EXPECT_FALSE(AudioClips::Load(SoundNames::ZOMBIE_BITE)->IsEmpty());
  auto boss = AudioClips::Load(SoundNames::BOSS_MUSIC);
  auto menu = AudioClips::Load(SoundNames::MENU_MUSIC);
  ASSERT_TRUE(boss && menu);
  EXPECT_TRUE(boss->IsEmpty());
  EXPECT_TRUE(menu->IsEmpty());
  EXPECT_EQ(AudioClips::Load(SoundNames::TUTORIAL_MUSIC), menu);

  AudioVoice voice;
  voice.SetClip(boss);
  voice.Play();
  EXPECT_TRUE(voice.IsPlaying());
  EXPECT_EQ(AudioClips::Load(SoundNames::BOSS_MUSIC), boss);
  EXPECT_TRUE(SameSamples(*boss, SoundBank::Synthesize(SoundNames::BOSS_MUSIC)));
  EXPECT_FALSE(AudioClips::IsOnDemand(SoundNames::BOSS_MUSIC));

  std::filesystem::remove(SoundCache::FileOf(cache.Str(), SoundNames::MENU_MUSIC));
  Log::Capture log;
  voice.SetClip(AudioClips::Load(SoundNames::TUTORIAL_MUSIC));  // the menu's track by another path
  voice.Play();
  EXPECT_TRUE(voice.IsPlaying());
  EXPECT_TRUE(SameSamples(*menu, SoundBank::Synthesize(SoundNames::MENU_MUSIC)));
  EXPECT_TRUE(log.Contains("could not be read back", LogLevel::Warning));

  AudioClips::Clear();
  {
    Log::Capture quiet;
    SoundBank::StartLoading({SoundNames::GAME_MUSIC}, "", SoundBank::OtherMusic::OnDemand);
    SoundBank::FinishLoading();
  }
  EXPECT_FALSE(AudioClips::IsOnDemand(SoundNames::BOSS_MUSIC));
  EXPECT_FALSE(AudioClips::Load(SoundNames::BOSS_MUSIC)->IsEmpty());
  AudioClips::Clear();
}

}  // namespace
}  // namespace ts
