#pragma once
// Music and short sound effects. The one component that outlives scene changes: the first
// SoundManager created is kept for the rest of the run and every copy placed in a later scene
// removes itself. Clips are shared entries of the sound registry; a missing clip is silent.
#include <memory>
#include <vector>

#include "base/ELevelType.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"

namespace ts {

class SoundManager : public Component {
  TS_COMPONENT(SoundManager)

 public:
  using Clip = std::shared_ptr<const AudioClip>;

  static Ref<SoundManager> instance;

  Ref<AudioSource> m_musicSource;
  Ref<AudioSource> m_SFXSource;
  Clip m_tapClip;
  Clip m_attackClip;
  Clip m_errorClip;
  Clip m_purchaseClip;
  Clip m_unreachableClip;
  Clip m_enemySpawnClip;
  Clip m_spawnerDestroyedClip;
  Clip m_teleportStartClip;
  Clip m_teleportEndClip;
  Clip m_levelWonClip;
  Clip m_heartBeatClip;
  Clip m_alteredStateClip;
  Clip m_menuMusic;
  Clip m_tutorialMusic;
  std::vector<Clip> m_gameMusic;  // only the first entry is played
  Clip m_bossMusic;

  // The kept instance; when none is alive, the first SoundManager among the loaded scene
  // objects (registered), or nullptr.
  static SoundManager* get();

  // Music source clip <- clip, played from the start; without a clip the music falls silent.
  void PlayMusic(const Clip& clip);
  // Once over whatever sounds on the effects source.
  void PlaySFX(const Clip& clip);
  // The music source's current clip is `clip` (sounding or not).
  bool IsPlayingMusic(const Clip& clip) const;
  void SetMusicVolume(float volume);
  float MusicVolume() const;
  // The music of a level type, restarted only when it is not already the current clip.
  void PlayLevelMusic(ELevelType levelType);
  // Dips the music to about a quarter, holds it `seconds` of game time and raises it to full
  // volume again; a new dip takes over from the running one at the current volume.
  void TurnMusicDownForSeconds(float seconds);
  Routine TurnMusicDownForSecondsCR(float seconds);

  void Awake() override;
  void Reflect(Fields& f) override;
};

}  // namespace ts
