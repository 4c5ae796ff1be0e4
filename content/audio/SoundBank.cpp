#include "content/audio/SoundBank.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "content/audio/CreatureSounds.h"
#include "content/audio/EventSounds.h"
#include "content/audio/Instruments.h"
#include "content/audio/InterfaceSounds.h"
#include "content/audio/Jingles.h"
#include "content/audio/MusicTracks.h"
#include "content/audio/SoundNames.h"
#include "content/audio/WeaponSounds.h"
#include "platform/audio/AudioClips.h"
#include "platform/core/Log.h"

namespace ts {

namespace {

using Recipe = std::function<AudioClip(const std::string&, Instruments&)>;

// Sounds that need no instruments take them anyway, so every recipe has one shape.
template <AudioClip (*F)(const std::string&)>
AudioClip Plain(const std::string& name, Instruments&) {
  return F(name);
}

Recipe Stinger(int step) {
  return [step](const std::string& name, Instruments& ins) {
    return Jingles::KillingSpree(name, step, ins);
  };
}

// Paths that share the sound of another path: the menu and the tutorial have one light theme, so
// the music plays on without a restart from the menu into the tutorial.
const char* SameAs(std::string_view path) {
  if (path == SoundNames::TUTORIAL_MUSIC) return SoundNames::MENU_MUSIC;
  return nullptr;
}

Recipe Find(std::string_view path) {
  using S = SoundNames;
  if (const char* original = SameAs(path)) return Find(original);
  const std::pair<const char*, Recipe> recipes[] = {
      {S::MENU_MUSIC, MusicTracks::Light},
      {S::GAME_MUSIC, MusicTracks::Maze},
      {S::BOSS_MUSIC, MusicTracks::Boss},
      {S::GUN_SHOT, Plain<WeaponSounds::Pistol>},
      {S::RIFLE_SHOT, Plain<WeaponSounds::AssaultRifle>},
      {S::SHOTGUN_SHOT, Plain<WeaponSounds::Shotgun>},
      {S::SNIPER_SHOT, Plain<WeaponSounds::SniperRifle>},
      {S::SMG_SHOT, Plain<WeaponSounds::SubMachineGun>},
      {S::MINIGUN_SHOT, Plain<WeaponSounds::Minigun>},
      {S::GUN_RELOAD, Plain<WeaponSounds::Reload>},
      {S::TAP, Plain<InterfaceSounds::Tap>},
      {S::ATTACK, Plain<InterfaceSounds::Attack>},
      {S::UNREACHABLE, Plain<InterfaceSounds::Unreachable>},
      {S::ERROR, Plain<InterfaceSounds::Error>},
      {S::PURCHASE, Plain<InterfaceSounds::Purchase>},
      {S::UI_CLICK, Plain<InterfaceSounds::Click>},
      {S::ENEMY_SPAWN, Plain<EventSounds::EnemySpawn>},
      {S::SPAWNER_DESTROYED, Plain<EventSounds::TombCrumble>},
      {S::TELEPORT_START, Plain<EventSounds::TeleportStart>},
      {S::TELEPORT_END, Plain<EventSounds::TeleportEnd>},
      {S::EXPLOSION, Plain<EventSounds::Explosion>},
      {S::HEART_BEAT, Plain<EventSounds::HeartBeat>},
      {S::ALTERED_STATE, Plain<EventSounds::AlteredState>},
      {S::LEVEL_WON, Jingles::LevelWon},
      {S::GAME_OVER, Jingles::GameOver},
      {S::ZOMBIE_GARGLE, Plain<CreatureSounds::ZombieGargle>},
      {S::ZOMBIE_GROAN, Plain<CreatureSounds::ZombieGroan>},
      {S::ZOMBIE_BITE, Plain<CreatureSounds::ZombieBite>},
      {S::BOSS_GARGLE, Plain<CreatureSounds::BossGargle>},
      {S::BOSS_BITE, Plain<CreatureSounds::BossBite>},
      {S::BALL_JUMP, Plain<InterfaceSounds::Jump>},
      {S::BALL_HIT, Plain<InterfaceSounds::Knock>},
      {S::BALL_COIN, Plain<InterfaceSounds::Coin>},
      {S::KILLING_SPREE[0], Stinger(1)},
      {S::KILLING_SPREE[1], Stinger(2)},
      {S::KILLING_SPREE[2], Stinger(3)},
      {S::KILLING_SPREE[3], Stinger(4)},
      {S::KILLING_SPREE[4], Stinger(5)},
      {S::KILLING_SPREE[5], Stinger(6)},
      {S::KILLING_SPREE[6], Stinger(7)},
  };
  for (const auto& [name, recipe] : recipes)
    if (path == name) return recipe;
  return nullptr;
}

}  // namespace

AudioClip SoundBank::Synthesize(std::string_view path) {
  Recipe recipe = Find(path);
  if (!recipe) {
    Log::Warning("No sound is made for \"" + std::string(path) + "\"");
    return AudioClip();
  }
  Instruments instruments;
  return recipe(std::string(path), instruments);
}

void SoundBank::RegisterAll() {
  const auto start = std::chrono::steady_clock::now();
  // Every recipe is a pure function of its path, so the sounds are made side by side on a few
  // threads (each with its own instruments, whose note caches are not shared) and registered
  // here, in order, once all are done: the result is the same as one after another, in a
  // fraction of the time. The long music tracks are taken first so that they do not finish last.
  struct Job {
    const char* path;
    Recipe recipe;
    AudioClip clip;
  };
  std::vector<Job> jobs;
  for (const char* path : SoundNames::ALL) {
    if (SameAs(path)) continue;
    Recipe recipe = Find(path);
    if (!recipe) {
      Log::Warning("No sound is made for \"" + std::string(path) + "\"");
      continue;
    }
    jobs.push_back({path, std::move(recipe), AudioClip()});
  }
  std::stable_partition(jobs.begin(), jobs.end(), [](const Job& j) {
    return std::string_view(j.path).rfind("Music/", 0) == 0;
  });
  std::atomic<size_t> next{0};
  auto work = [&jobs, &next] {
    Instruments instruments;
    for (size_t i = next++; i < jobs.size(); i = next++)
      jobs[i].clip = jobs[i].recipe(jobs[i].path, instruments);
  };
  const unsigned threads = std::clamp(std::thread::hardware_concurrency(), 1u, 4u);
  std::vector<std::thread> pool;
  for (unsigned t = 1; t < threads; ++t) pool.emplace_back(work);
  work();
  for (std::thread& t : pool) t.join();

  double seconds = 0.0;
  for (Job& job : jobs)
    if (auto clip = AudioClips::Register(job.path, std::move(job.clip))) seconds += clip->Length();
  for (const char* path : SoundNames::ALL)
    if (const char* original = SameAs(path); original && AudioClips::Has(original))
      AudioClips::Register(path, AudioClips::Load(original));
  const double ms =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  char line[128];
  std::snprintf(line, sizeof line, "Synthesised %zu sounds (%.1f s of audio) in %.0f ms",
                SoundNames::ALL.size(), seconds, ms);
  Log::Info(line);
}

}  // namespace ts
