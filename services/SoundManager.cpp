/*
 * Plays music and effects through two audio sources, where a missing source turns a call into a
 * no-op or a volume of 0. Awake settles which manager survives a scene change. Level music is
 * chosen by type, and a named routine handles the temporary volume dip.
 */
#include "services/SoundManager.h"

#include "base/Singleton.h"
#include "platform/core/GameObject.h"

namespace ts {

namespace {
constexpr float kDipVolume = 0.25f;
// From full volume the dip to 0.25 takes about 15 frames, and so does the way back.
constexpr float kDipStep = 0.05f;
constexpr const char* kDipRoutine = "TurnMusicDownForSecondsCR";
}  // namespace

Ref<SoundManager> SoundManager::instance;

SoundManager* SoundManager::get() {
  return Singleton::LiveOrFound(instance);
}

void SoundManager::Awake() {
  SoundManager* kept = Singleton::Live(instance);
  // The instance can already be this object when get() found and registered it before its Awake
  // ran; it must not destroy itself then.
  if (kept && kept != this) {
    // A manager from an earlier scene is kept; this copy of the scene goes away.
    GameObject::Destroy(gameObject());
    return;
  }
  instance = this;
  GameObject::DontDestroyOnLoad(gameObject());
}

void SoundManager::PlayMusic(const Clip& clip) {
  AudioSource* music = m_musicSource.get();
  if (!music) return;
  music->SetClip(clip);
  music->Play();
}

void SoundManager::PlaySFX(const Clip& clip) {
  if (AudioSource* sfx = m_SFXSource.get()) sfx->PlayOneShot(clip);
}

bool SoundManager::IsPlayingMusic(const Clip& clip) const {
  AudioSource* music = m_musicSource.get();
  // Compares pointers, so two empty clips also count as the same.
  return music && music->Clip() == clip;
}

void SoundManager::SetMusicVolume(float volume) {
  if (AudioSource* music = m_musicSource.get()) music->SetVolume(volume);
}

float SoundManager::MusicVolume() const {
  AudioSource* music = m_musicSource.get();
  return music ? music->Volume() : 0.0f;
}

void SoundManager::PlayLevelMusic(ELevelType levelType) {
  Clip clip;
  switch (levelType) {
    case ELevelType::Tutorial:
      clip = m_tutorialMusic;
      break;
    case ELevelType::BossFight:
      clip = m_bossMusic;
      break;
    default:
      // Without game music the clip stays empty, and a different current clip is then replaced by
      // silence.
      if (!m_gameMusic.empty()) clip = m_gameMusic.front();
      break;
  }
  if (!IsPlayingMusic(clip)) PlayMusic(clip);
}

void SoundManager::TurnMusicDownForSeconds(float seconds) {
  // Stopped first, because two dips running at once would pull the volume in opposite directions.
  StopRoutine(kDipRoutine);
  StartRoutine(kDipRoutine, TurnMusicDownForSecondsCR(seconds));
}

Routine SoundManager::TurnMusicDownForSecondsCR(float seconds) {
  // The fades step once per frame (also while paused); the hold runs on game time.
  while (MusicVolume() > kDipVolume && m_musicSource) {
    SetMusicVolume(MusicVolume() - kDipStep);
    co_await EndOfFrame{};
  }
  co_await WaitForSeconds{seconds};
  // A lost source reads as volume 0, which would keep this loop going forever without the second
  // test.
  while (MusicVolume() < 1.0f && m_musicSource) {
    SetMusicVolume(MusicVolume() + kDipStep);
    co_await EndOfFrame{};
  }
}

void SoundManager::Reflect(Fields& f) {
  f("m_musicSource", m_musicSource);
  f("m_SFXSource", m_SFXSource);
  f("m_tapClip", m_tapClip);
  f("m_attackClip", m_attackClip);
  f("m_errorClip", m_errorClip);
  f("m_purchaseClip", m_purchaseClip);
  f("m_unreachableClip", m_unreachableClip);
  f("m_enemySpawnClip", m_enemySpawnClip);
  f("m_spawnerDestroyedClip", m_spawnerDestroyedClip);
  f("m_teleportStartClip", m_teleportStartClip);
  f("m_teleportEndClip", m_teleportEndClip);
  f("m_levelWonClip", m_levelWonClip);
  f("m_heartBeatClip", m_heartBeatClip);
  f("m_alteredStateClip", m_alteredStateClip);
  f("m_menuMusic", m_menuMusic);
  f("m_tutorialMusic", m_tutorialMusic);
  f("m_gameMusic", m_gameMusic);
  f("m_bossMusic", m_bossMusic);
}

}  // namespace ts
