/*
 * Keeps the preference store as the single source for the volumes: setters write there first, and
 * both the sound output and the labels read back from it. The fullscreen label and toggle instead
 * follow the display's current mode. The panel polls every frame, so a change made elsewhere shows
 * up without any notification.
 */
#include "ui/GameSettings.h"

#include <algorithm>
#include <string>

#include "platform/audio/AudioDevice.h"
#include "platform/render/DisplayMode.h"
#include "platform/store/Prefs.h"
#include "platform/ui/UiText.h"

namespace ts {

namespace {

int Volume(const char* key) {
  return std::clamp(Prefs::GetInt(key, 100), 0, 100);
}

void ApplyVolumes() {
  // The cast keeps the division in floating point: 70 gives a gain of 0.7, where whole-number
  // division would give 0 for everything below 100.
  AudioDevice::SetBusGain(AudioVoice::Bus::Music, static_cast<float>(GameSettings::MusicVolume()) / 100);
  AudioDevice::SetBusGain(AudioVoice::Bus::Effects, static_cast<float>(GameSettings::SfxVolume()) / 100);
}

void SetText(const Ref<UiText>& label, const std::string& text) {
  // Called every frame, so the text is set only when it differs; a missing label is skipped.
  if (UiText* t = label.get(); t && t->Text() != text) t->SetText(text);
}

}  // namespace

int GameSettings::MusicVolume() {
  return Volume(MUSIC_VOLUME);
}
int GameSettings::SfxVolume() {
  return Volume(SFX_VOLUME);
}
bool GameSettings::Fullscreen() {
  return Prefs::GetInt(FULLSCREEN, 0) != 0;
}

void GameSettings::SetMusicVolume(int volume) {
  // Clamping here lets the step buttons overshoot: up from 95 asks for 105 and stores 100, down
  // from 5 stores 0.
  Prefs::SetInt(MUSIC_VOLUME, std::clamp(volume, 0, 100));
  // Must follow the write, because it reads the volumes back from the store.
  ApplyVolumes();
}
void GameSettings::SetSfxVolume(int volume) {
  Prefs::SetInt(SFX_VOLUME, std::clamp(volume, 0, 100));
  ApplyVolumes();
}
void GameSettings::SetFullscreen(bool fullscreen) {
  Prefs::SetInt(FULLSCREEN, fullscreen ? 1 : 0);
  DisplayMode::SetFullscreen(fullscreen);
}

void GameSettings::ToggleFullscreen() {
  SetFullscreen(!DisplayMode::Fullscreen());
}

void GameSettings::ApplyStored() {
  ApplyVolumes();
  // F11 switches the window by itself: the choice is stored like the settings' switch.
  DisplayMode::SetSwitchedListener([](bool on) { Prefs::SetInt(FULLSCREEN, on ? 1 : 0); });
  if (DisplayMode::Fullscreen() != Fullscreen()) DisplayMode::SetFullscreen(Fullscreen());
}

void GameSettings::Start() {
  // Fills the labels at once instead of leaving their authored text until the first update.
  Update();
}

void GameSettings::Update() {
  SetText(m_musicTxt, std::to_string(MusicVolume()));
  SetText(m_sfxTxt, std::to_string(SfxVolume()));
  // F11 may have switched the window since.
  SetText(m_fullscreenTxt, DisplayMode::Fullscreen() ? "ON" : "OFF");
}

void GameSettings::Reflect(Fields& f) {
  f("m_musicTxt", m_musicTxt);
  f("m_sfxTxt", m_sfxTxt);
  f("m_fullscreenTxt", m_fullscreenTxt);
  f.method("MusicDown", &GameSettings::MusicDown);
  f.method("MusicUp", &GameSettings::MusicUp);
  f.method("SfxDown", &GameSettings::SfxDown);
  f.method("SfxUp", &GameSettings::SfxUp);
  f.method("ToggleFullscreen", &GameSettings::ToggleFullscreen);
}

}  // namespace ts
