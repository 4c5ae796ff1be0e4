#include "content/audio/SoundBank.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "content/audio/CreatureSounds.h"
#include "content/audio/EventSounds.h"
#include "content/audio/Instruments.h"
#include "content/audio/InterfaceSounds.h"
#include "content/audio/Jingles.h"
#include "content/audio/MusicTracks.h"
#include "content/audio/SoundCache.h"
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

// One sound to make: read from the cache or synthesised, on whichever worker takes it first.
struct Job {
  std::string path;
  Recipe recipe;
  AudioClip clip;
  SoundCache::Miss miss = SoundCache::Miss::None;
  bool writeFailed = false;
  bool onDemand = false;  // made, cached and let go: read back when first played
  double seconds = 0.0;   // length of what was made
  std::chrono::steady_clock::time_point finished;
  std::atomic<bool> done{false};
  bool filled = false;  // main thread only
};

// The loading under way. Workers only touch their jobs, the counter and the cache files; the
// registry is filled from the main thread.
struct Loader {
  std::vector<std::unique_ptr<Job>> jobs;
  std::atomic<size_t> next{0};
  std::vector<std::thread> threads;
  std::mutex mutex;
  std::condition_variable ready;
  std::string cache;
  std::chrono::steady_clock::time_point start;
  size_t filled = 0;
  bool active = false;
};

Loader& TheLoader() {
  static Loader loader;
  return loader;
}

void Make(Job& job, const std::string& cache, Instruments& instruments) {
  const uint64_t key = SoundCache::KeyOf(job.path);
  SoundCache::Result hit = SoundCache::Read(cache, job.path, key);
  if (hit.clip) {
    job.clip = std::move(*hit.clip);
    return;
  }
  job.miss = hit.miss;
  job.clip = job.recipe(job.path, instruments);
  if (!cache.empty() && !job.clip.IsEmpty())
    job.writeFailed = !SoundCache::Write(cache, job.path, key, job.clip);
}

void Work(Loader& l) {
  // Each worker has its own instruments, whose note caches are not shared; every recipe is a
  // pure function of its path, so the sounds are the same whichever thread makes them.
  Instruments instruments;
  for (size_t i = l.next++; i < l.jobs.size(); i = l.next++) {
    Make(*l.jobs[i], l.cache, instruments);
    l.jobs[i]->seconds = l.jobs[i]->clip.Length();
    l.jobs[i]->finished = std::chrono::steady_clock::now();
    {
      std::lock_guard<std::mutex> lock(l.mutex);
      l.jobs[i]->done = true;
    }
    l.ready.notify_all();
  }
}

bool IsMusic(std::string_view path) {
  return path.rfind("Music/", 0) == 0;
}

// True when `paths` name the sound of `path`, under its own path or one that shares it.
bool Names(const std::vector<std::string>& paths, std::string_view path) {
  for (const std::string& p : paths) {
    const char* original = SameAs(p);
    if (p == path || (original && path == original)) return true;
  }
  return false;
}

// The clip of `path` read back from the cache; made again (on the calling thread) when the file
// has gone or no longer matches, so a sound asked for always plays.
AudioClip ReadBack(const std::string& cache, const std::string& path) {
  SoundCache::Result hit = SoundCache::Read(cache, path, SoundCache::KeyOf(path));
  if (hit.clip) return std::move(*hit.clip);
  Log::Warning("Sound cache: \"" + path + "\" could not be read back from " + cache +
               "; it is made again");
  return SoundBank::Synthesize(path);
}

// Fills in every finished job; when all are in, the workers are joined and the loading is
// summed up in the log.
void FillReady(Loader& l) {
  if (!l.active) return;
  for (auto& job : l.jobs) {
    if (job->filled || !job->done) continue;
    job->filled = true;
    ++l.filled;
    // A track let go is one the cache holds: read from it, or written to it just now.
    const bool cached = job->miss == SoundCache::Miss::None || !job->writeFailed;
    if (job->onDemand && cached && !job->clip.IsEmpty()) {
      AudioClips::FillOnDemand(
          job->path, [cache = l.cache, path = job->path] { return ReadBack(cache, path); });
    } else {
      AudioClips::Fill(job->path, std::move(job->clip));
    }
    job->clip = AudioClip();
  }
  if (l.filled < l.jobs.size()) return;
  for (std::thread& t : l.threads) t.join();
  l.threads.clear();
  l.active = false;
  double seconds = 0.0;
  int cached = 0, stale = 0, damaged = 0, unwritten = 0;
  auto last = l.start;
  for (const auto& job : l.jobs) {
    last = std::max(last, job->finished);
    seconds += job->seconds;
    cached += job->miss == SoundCache::Miss::None && !l.cache.empty();
    stale += job->miss == SoundCache::Miss::Stale;
    damaged += job->miss == SoundCache::Miss::Damaged;
    unwritten += job->writeFailed;
  }
  // Until the last sound was made, not until the frame that filled it in.
  const double ms = std::chrono::duration<double, std::milli>(last - l.start).count();
  char line[200];
  std::snprintf(line, sizeof line,
                "Sounds: %zu ready (%.1f s of audio) in %.0f ms, %d from the cache, %d synthesised",
                SoundNames::ALL.size(), seconds, ms, cached,
                static_cast<int>(l.jobs.size()) - cached);
  std::string text = line;
  if (stale) text += "; " + std::to_string(stale) + " cached sounds were out of date";
  if (damaged) text += "; " + std::to_string(damaged) + " damaged cache files were rebuilt";
  Log::Info(text);
  if (unwritten)
    Log::Warning("Sound cache: " + std::to_string(unwritten) + " sounds could not be written to " +
                 l.cache + "; the next start makes them again");
  l.jobs.clear();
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

std::string SoundBank::DefaultCache() {
  return SoundCache::DefaultDirectory();
}

void SoundBank::StartLoading(const std::vector<std::string>& first, const std::string& cache,
                             OtherMusic otherMusic) {
  FinishLoading();
  Loader& l = TheLoader();
  l.start = std::chrono::steady_clock::now();
  l.cache = cache;
  l.jobs.clear();
  l.next = 0;
  l.filled = 0;
  for (const char* path : SoundNames::ALL) {
    if (SameAs(path)) continue;
    Recipe recipe = Find(path);
    if (!recipe) {
      Log::Warning("No sound is made for \"" + std::string(path) + "\"");
      continue;
    }
    auto job = std::make_unique<Job>();
    job->path = path;
    job->recipe = std::move(recipe);
    job->onDemand = otherMusic == OtherMusic::OnDemand && !cache.empty() && IsMusic(path) &&
                    !Names(first, path);
    l.jobs.push_back(std::move(job));
    AudioClips::Reserve(path);
  }
  for (const char* path : SoundNames::ALL)
    if (const char* original = SameAs(path); original && AudioClips::Has(original))
      AudioClips::Register(path, AudioClips::Load(original));
  // The sounds asked for first, then the long music tracks (so that they do not finish last),
  // then the effects.
  auto rank = [&first](const std::unique_ptr<Job>& j) {
    auto named = std::find(first.begin(), first.end(), j->path);
    if (named != first.end()) return static_cast<int>(named - first.begin());
    return static_cast<int>(first.size()) + (IsMusic(j->path) ? 0 : 1);
  };
  std::stable_sort(l.jobs.begin(), l.jobs.end(),
                   [&rank](const auto& a, const auto& b) { return rank(a) < rank(b); });
  if (l.jobs.empty()) return;
  l.active = true;
  const unsigned threads = std::clamp(std::thread::hardware_concurrency(), 1u, 4u);
  for (unsigned t = 0; t < threads; ++t) l.threads.emplace_back(Work, std::ref(l));
}

void SoundBank::Poll() {
  FillReady(TheLoader());
}

bool SoundBank::WaitFor(std::string_view path) {
  Loader& l = TheLoader();
  const std::string_view wanted = SameAs(path) ? std::string_view(SameAs(path)) : path;
  if (l.active) {
    for (auto& job : l.jobs) {
      if (job->path != wanted) continue;
      std::unique_lock<std::mutex> lock(l.mutex);
      l.ready.wait(lock, [&job] { return job->done.load(); });
      lock.unlock();
      FillReady(l);
      break;
    }
  }
  if (AudioClips::IsOnDemand(wanted)) AudioClips::Demand(*AudioClips::Load(wanted));
  return Find(path) != nullptr;
}

void SoundBank::FinishLoading() {
  Loader& l = TheLoader();
  if (!l.active) return;
  for (std::thread& t : l.threads) t.join();
  l.threads.clear();
  FillReady(l);
}

bool SoundBank::Loading() {
  return TheLoader().active;
}

void SoundBank::RegisterAll(const std::string& cache) {
  StartLoading({}, cache);
  FinishLoading();
}

}  // namespace ts
