/*
 * Carries out requests to the in-level overlay by switching panels, punching widgets and recording
 * values in shown_. Callers reach it through get(), which may return a bare instance without
 * widgets, so scene references are tested before use and the records are written either way. Awake
 * registers the instance and sets the heart count, which RemoveHPHearth and AddHPHearth then use
 * both as a count and as a child index into the row.
 */
#include "ui/CanvasManager.h"

#include "game/Singleton.h"
#include "platform/core/GameObject.h"
#include "platform/core/Tweens.h"

namespace ts {

namespace {
void Show(const Ref<GameObject>& panel, bool shown) {
  // A reference that yields null is ignored, so a scene may leave a panel out.
  if (GameObject* g = panel.get()) g->SetActive(shown);
}
}  // namespace

Ref<CanvasManager> CanvasManager::instance;
CanvasManager* CanvasManager::bare_ = nullptr;

CanvasManager* CanvasManager::get() {
  return Singleton::LiveOrBare(instance, bare_);
}

void CanvasManager::Awake() {
  Singleton::Register(instance, this);
  // The heart row is authored with one heart; it is doubled here to match the hero's two health
  // points.
  m_hearts = 2;
}

void CanvasManager::Pause() {
  Show(m_pauseMenu, true);
}
void CanvasManager::Unpause() {
  Show(m_pauseMenu, false);
}
void CanvasManager::ShowGameOver() {
  shown_.gameOvers += 1;
  Show(m_gameOverMenu, true);
}
void CanvasManager::ShowGameWon() {
  Show(m_gameWonMenu, true);
}
void CanvasManager::ShowEndGame() {
  Show(m_endGameMenu, true);
}

void CanvasManager::SplashDamage() {
  shown_.splashes += 1;
}

void CanvasManager::RemoveHPHearth() {
  if (m_hearts <= 0) return;
  // Lowering the count first turns it into the index of the last full heart: with 2 hearts it
  // becomes 1, and child 1 is punched.
  m_hearts -= 1;
  if (GameObject* row = m_HPContainer.get())
    if (GameObject* heart = row->GetChild(m_hearts))
      Tweens::PunchScale(heart, Vec3::One() * HP_HEART_PUNCH_AMOUNT, HP_HEART_PUNCH_TIME);
}

void CanvasManager::AddHPHearth() {
  GameObject* row = m_HPContainer.get();
  if (row && m_hearts >= row->transform().ChildCount()) return;
  // Here the count is raised only afterwards, because before that it is the index of the first
  // lost heart: with 1 heart left, child 1 is punched and the count becomes 2.
  if (row)
    if (GameObject* heart = row->GetChild(m_hearts))
      Tweens::PunchScale(heart, Vec3::One() * HP_HEART_PUNCH_AMOUNT, HP_HEART_PUNCH_TIME);
  m_hearts += 1;
}

void CanvasManager::GainGold(int amount) {
  // Overwrites and does not add up: gains of 5 and then 3 leave 3.
  shown_.goldGain = amount;
}

void CanvasManager::SetGoldText(const std::string& text) {
  shown_.gold = text;
}

void CanvasManager::SetAmmoText(const std::string& text) {
  shown_.ammo = text;
}

void CanvasManager::ShowMultiplier(const std::string& text, float amount, float time) {
  shown_.multiplier = text;
  shown_.multiplierShown = true;
  // Counts calls, so showing the same text again can still be noticed.
  shown_.multiplierPunches += 1;
  if (GameObject* label = m_multiplierTxt.get()) {
    label->SetActive(true);
    Tweens::PunchScale(label, Vec3::One() * amount, time);
  }
}

void CanvasManager::HideMultiplier() {
  shown_.multiplierShown = false;
  Show(m_multiplierTxt, false);
}

void CanvasManager::SetGunIcon(int index) {
  shown_.gunIcon = index;
}

// Members are handed over under string names, which do not follow when a member is renamed. shown_
// is not among them, nor are the methods that take arguments.
void CanvasManager::Reflect(Fields& f) {
  f("m_HPContainer", m_HPContainer);
  f("m_hearts", m_hearts);
  f("m_gameOverMenu", m_gameOverMenu);
  f("m_gameWonMenu", m_gameWonMenu);
  f("m_storeMenu", m_storeMenu);
  f("m_pauseMenu", m_pauseMenu);
  f("m_damageSplash", m_damageSplash);
  f("m_loadingScreen", m_loadingScreen);
  f("m_endGameMenu", m_endGameMenu);
  f("m_gold", m_gold);
  f("m_ammoTxt", m_ammoTxt);
  f("m_multiplierTxt", m_multiplierTxt);
  f("m_gunImage", m_gunImage);
  f.method("Pause", &CanvasManager::Pause);
  f.method("Unpause", &CanvasManager::Unpause);
  f.method("ShowGameOver", &CanvasManager::ShowGameOver);
  f.method("ShowGameWon", &CanvasManager::ShowGameWon);
  f.method("ShowEndGame", &CanvasManager::ShowEndGame);
  f.method("SplashDamage", &CanvasManager::SplashDamage);
  f.method("RemoveHPHearth", &CanvasManager::RemoveHPHearth);
  f.method("AddHPHearth", &CanvasManager::AddHPHearth);
}

}  // namespace ts
