#pragma once
// The player's settings, kept in the preference store: "MusicVolume" and "SfxVolume" (0–100,
// 100 when unset) and "Fullscreen" (0 or 1). Stored values outside their range are read as the
// nearest allowed one. Each change is stored and applied at once; ApplyStored applies the
// stored values at start-up.
//
// As a component it drives the settings panel: the operations below for its buttons, and the
// labels it keeps up to date.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace ts {

class UiText;

class GameSettings : public Component {
  TS_COMPONENT(GameSettings)

 public:
  static constexpr const char* MUSIC_VOLUME = "MusicVolume";
  static constexpr const char* SFX_VOLUME = "SfxVolume";
  static constexpr const char* FULLSCREEN = "Fullscreen";
  static constexpr int VOLUME_STEP = 10;

  static int MusicVolume();
  static int SfxVolume();
  static bool Fullscreen();
  static void SetMusicVolume(int volume);
  static void SetSfxVolume(int volume);
  static void SetFullscreen(bool fullscreen);
  // Hands the stored volumes to the sound output and the display mode to the window, and keeps
  // the window's own switch (the F11 key) in the store from then on.
  static void ApplyStored();

  Ref<UiText> m_musicTxt;
  Ref<UiText> m_sfxTxt;
  Ref<UiText> m_fullscreenTxt;

  void MusicDown() { SetMusicVolume(MusicVolume() - VOLUME_STEP); }
  void MusicUp() { SetMusicVolume(MusicVolume() + VOLUME_STEP); }
  void SfxDown() { SetSfxVolume(SfxVolume() - VOLUME_STEP); }
  void SfxUp() { SetSfxVolume(SfxVolume() + VOLUME_STEP); }
  // From the mode the screen is in (F11 may have switched it), not the stored one.
  void ToggleFullscreen();

  void Start() override;
  void Update() override;
  void Reflect(Fields& f) override;
};

}  // namespace ts
