/*
 * Copies the state of GameManager, LevelManager and the hero into the overlay's widgets and plays
 * its short effects. Awake wires the powerup buttons and starts two timers: UpdateGUI and
 * UpdatePowerups then pull values, while other classes push hits, heals, gold and panel changes
 * through the public methods. Fades, the gold label and the closing text run as routines that
 * spread their work over frames. Button presses go the other way, into GameManager, which owns the
 * rules; this class keeps only the heart count and the gold label's countdown.
 */
#include "game/CanvasManager.h"

#include <algorithm>
#include <cstdio>

#include "base/Singleton.h"
#include "combat/Hero.h"
#include "enemies/Boss.h"
#include "game/GameManager.h"
#include "game/LevelManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Tweens.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiButton.h"

namespace ts {

namespace {

// An empty reference is skipped, which is what lets the methods below run on an instance without
// widgets.
void Show(const Ref<GameObject>& panel, bool shown) {
  if (GameObject* g = panel.get()) g->SetActive(shown);
}
template <class W>
void ShowWidget(const Ref<W>& widget, bool shown) {
  // Switches the whole object that carries the widget, so its children go with it.
  if (W* w = widget.get()) w->gameObject()->SetActive(shown);
}
void Write(const Ref<UiText>& label, const std::string& text) {
  if (UiText* t = label.get()) t->SetText(text);
}

// The consumable counts of the hero, in the order of the powerup elements.
int PowerupCount(const Hero& hero, size_t element) {
  // The order must match kUses in Awake: 0 grenades, 1 drugs, 2 medkits. Another index counts as
  // none held.
  switch (element) {
    case 0: return hero.m_grenades;
    case 1: return hero.m_drugs;
    case 2: return hero.m_medkits;
    default: return 0;
  }
}

}  // namespace

Ref<CanvasManager> CanvasManager::instance;
CanvasManager* CanvasManager::bare_ = nullptr;

CanvasManager* CanvasManager::get() {
  return Singleton::LiveOrBare(instance, bare_);
}

void CanvasManager::Awake() {
  Singleton::Register(instance, this);
  // The powerup buttons use their consumable through the level controller of the moment.
  static constexpr void (GameManager::*kUses[])() = {&GameManager::UseGrenade,
                                                    &GameManager::UseDrugs,
                                                    &GameManager::UseMedkit};
  // The bound of 3 is the length of kUses; a further element would get no listener.
  for (size_t i = 0; i < m_powerupElements.size() && i < 3; ++i)
    if (PowerupElement* e = m_powerupElements[i].get())
      if (UiButton* b = e->m_button.get()) {
        // Copied into the listener by value, because the listener outlives this pass of the loop.
        auto use = kUses[i];
        b->AddListener([use] { (GameManager::get()->*use)(); });
      }
  // First run after 0.01 s, then every 0.5 s. The wait bars drain once per run, so changing this
  // period also changes how long they take to empty.
  InvokeRepeating("UpdateGUI", UPDATE_GUI_DELAY, UPDATE_GUI_PERIOD);
  // The row is authored with one heart; the copy makes the hero's two, placed beside it.
  if (GameObject* row = m_HPContainer.get())
    if (GameObject* first = row->GetChild(0)) {
      // Parented to the row, so the copy becomes one of the children that Heart looks up by index.
      GameObject* copy = GameObject::Instantiate(first, &row->transform());
      RectTransform* a = first->GetComponent<RectTransform>();
      RectTransform* b = copy->GetComponent<RectTransform>();
      // A step of 1.1 widths leaves a gap of a tenth: a heart 100 wide at x = 50 puts its copy at
      // 160.
      if (a && b) b->anchoredPosition.x = a->anchoredPosition.x + a->sizeDelta.x * 1.1f;
    }
  // Set even when the row is absent, so the count does not depend on the widgets.
  m_hearts = 2;
  InvokeRepeating("UpdatePowerups", UPDATE_POWERUPS_DELAY, UPDATE_GUI_FREQUENCY);
}

// ---- status ----

std::string CanvasManager::ClockText(float seconds) {
  // Fractions are cut off and anything not above zero reads as 0: 125.9 gives "02:05", -3 gives
  // "00:00" and 6000 gives "100:00".
  const long long whole = seconds > 0 ? static_cast<long long>(seconds) : 0;
  char buf[32];
  std::snprintf(buf, sizeof buf, "%02lld:%02lld", whole / 60, whole % 60);
  return buf;
}

void CanvasManager::UpdateGUI() {
  GameManager* gm = GameManager::get();
  LevelManager* lm = LevelManager::get();
  Write(m_gold, std::to_string(gm->m_gold));
  // The tutorial and a scene without a LevelManager both show "Level 0".
  const bool tutorial = lm && lm->m_levelType == ELevelType::Tutorial;
  Write(m_level, "Level " + std::to_string(tutorial || !lm ? 0 : lm->m_currentLevel));
  Write(m_timer, ClockText(Time::TimeSinceLevelLoad()));
  Write(m_numEnemiesTxt, std::to_string(gm->m_numEnemies));
  // A tomb the boss raises is not counted when raised but lowers the count when destroyed, so the
  // count runs below zero in a boss fight; the player reads tombs left, never a negative number.
  Write(m_numSpawnersTxt, std::to_string(std::max(0, gm->m_numEnemySpawners)));
  Write(m_ammoTxt, std::to_string(gm->m_ammo));
  if (UiScrollbar* spree = m_killingSpreeSlider.get()) spree->SetSize(gm->m_killingSpreeValue);
  // While a boss exists its gauge and caption take the place of the level and the clock. Those two
  // labels are still written above, only not visible.
  if (Boss* boss = gm->m_boss.get()) {
    ShowWidget(m_level, false);
    ShowWidget(m_timer, false);
    ShowWidget(m_bhp, true);
    ShowWidget(m_bosssHealthSlider, true);
    // A boss without a positive maximum health gives an empty gauge instead of a division by zero.
    if (UiScrollbar* bar = m_bosssHealthSlider.get())
      bar->SetSize(boss->m_max_health > 0 ? boss->m_health / boss->m_max_health : 0);
  }
  // The bars drain together, led by the grenade's.
  const PowerupElement* lead = m_powerupElements.empty() ? nullptr : m_powerupElements[0].get();
  const UiImage* leadBar = lead ? lead->m_useTimeBar.get() : nullptr;
  // Tested once before the loop, so in the pass that empties the lead bar the others still take
  // their step. From 1 the bars lose 0.15 per refresh: after six they stand near 0.1, and the
  // seventh is clamped to 0, about 3.5 s in all. With the lead bar missing or empty, none drains.
  if (leadBar && leadBar->fillAmount > 0)
    for (const Ref<PowerupElement>& e : m_powerupElements)
      if (UiImage* bar = e ? e->m_useTimeBar.get() : nullptr)
        bar->fillAmount = std::clamp(bar->fillAmount - WAIT_BAR_DRAIN, 0.0f, 1.0f);
}

void CanvasManager::UpdatePowerups() {
  const Hero* hero = GameManager::get()->m_hero.get();
  // Without a hero the buttons keep their last state.
  if (!hero) return;
  for (size_t i = 0; i < m_powerupElements.size() && i < 3; ++i) {
    PowerupElement* e = m_powerupElements[i].get();
    if (!e) continue;
    const int count = PowerupCount(*hero, i);
    // At zero the whole button disappears, so an item that has run out cannot be pressed.
    e->gameObject()->SetActive(count > 0);
    Write(e->m_text, "x" + std::to_string(count));
  }
}

// All bars fill together because one use blocks every powerup. They only display the wait:
// GameManager enforces it with m_powerupWaitTime, and UpdateGUI drains the bars separately.
void CanvasManager::FillPowerupsWaitBars() {
  for (const Ref<PowerupElement>& e : m_powerupElements)
    if (UiImage* bar = e ? e->m_useTimeBar.get() : nullptr) bar->fillAmount = 1;
}

// ---- hearts ----

UiImage* CanvasManager::Heart(int index) const {
  // Gives null for a missing row, a negative index or a child without an image, and TintHeart then
  // does nothing.
  GameObject* row = m_HPContainer.get();
  GameObject* heart = row && index >= 0 ? row->GetChild(index) : nullptr;
  return heart ? heart->GetComponent<UiImage>() : nullptr;
}

void CanvasManager::TintHeart(int index, Color color) {
  if (UiImage* heart = Heart(index)) {
    heart->color = color;
    Tweens::PunchScale(heart->gameObject(), Vec3::One() * HP_HEART_PUNCH_AMOUNT,
                       HP_HEART_PUNCH_TIME);
  }
}

void CanvasManager::RemoveHPHearth() {
  // No caller loses a heart the row does not show; the count never goes below none.
  if (m_hearts <= 0) return;
  // Lowered first, because the last full heart sits at count - 1: with two full, the count becomes
  // 1 and child 1 turns grey.
  m_hearts -= 1;
  TintHeart(m_hearts, LOST_HEART);
}

void CanvasManager::AddHPHearth() {
  // Callers heal only below full health; a row with every heart full stays as it is.
  if (GameObject* row = m_HPContainer.get(); row && m_hearts >= row->transform().ChildCount())
    return;
  // Tinted before the count rises, the mirror of RemoveHPHearth: with one full heart, child 1 is
  // the first lost one. Without a row there is no upper bound here, and the count simply follows
  // the calls.
  TintHeart(m_hearts, FULL_HEART);
  m_hearts += 1;
}

// ---- damage splash ----

void CanvasManager::SplashDamage() {
  StartRoutine("FadeOutSplash", FadeOutSplash(SPLASH_DAMAGE_TIME));
}

Routine CanvasManager::FadeOutSplash(float time) {
  // Held as references, since the splash may be destroyed while the routine waits; the loop tests
  // the image again after each wait.
  Ref<GameObject> splash = m_damageSplash;
  UiImage* image = splash ? splash->GetComponent<UiImage>() : nullptr;
  if (!image) co_return;
  Ref<UiImage> img = image;
  img->color = {1, 1, 1, SPLASH_ALPHA};
  // The rate is for a fade from full alpha, so `time` must be above zero. With 0.5 s it is 2 per
  // second, and starting at 0.7 the splash is gone after about 0.35 s.
  const float rate = 1.0f / time;
  while (img && img->color.a > 0) {
    img->color = {1, 1, 1, std::max(0.0f, img->color.a - rate * Time::DeltaTime())};
    co_await WaitForSeconds{FADE_STEP_TIME};
  }
}

// ---- gold gain ----

void CanvasManager::GainGold(int amount) {
  UiText* label = m_goldGainTxt.get();
  if (label) {
    label->gameObject()->SetActive(true);
    label->SetText("+" + std::to_string(amount));
    Tweens::PunchScale(label->gameObject(), Vec3::One() * GAIN_GOLD_PUNCH_AMOUNT,
                       GAIN_GOLD_PUNCH_TIME);
  }
  // A positive value means a countdown is already running, so a further gain only refills it
  // below: gains at 0 s and 1 s hide the label at about 3.5 s. The countdown runs even without a
  // label.
  if (m_goldGainTime <= 0) {
    // Set before the routine starts, because a finished countdown leaves the value below zero,
    // which would end the loop at its first test.
    m_goldGainTime = GAIN_GOLD_SHOW_TIME;
    StartRoutine("DisableGainGold", DisableGainGold(GAIN_GOLD_SHOW_TIME));
  }
  m_goldGainTime = GAIN_GOLD_SHOW_TIME;
}

// The parameter is unused: the time left lives in m_goldGainTime, where GainGold can extend it
// while this routine waits.
Routine CanvasManager::DisableGainGold(float /*time*/) {
  while (m_goldGainTime >= 0) {
    m_goldGainTime -= Time::DeltaTime();
    co_await WaitForSeconds{FADE_STEP_TIME};
  }
  ShowWidget(m_goldGainTxt, false);
}

// ---- panels ----

void CanvasManager::Pause() {
  // Only the panel changes here; GameManager::PauseGame stops time and lowers the music.
  Show(m_pauseMenu, true);
}
void CanvasManager::Unpause() {
  Show(m_pauseMenu, false);
}
void CanvasManager::OpenStoreMenu() {
  Show(m_gameWonMenu, false);
  Show(m_storeMenu, true);
}

void CanvasManager::CloseStoreMenu() {
  // The popup is closed along with the store, so it is not left open over the level-won panel.
  Show(m_weaponPopup, false);
  Show(m_storeMenu, false);
  Show(m_gameWonMenu, true);
  // The panel returns without GrowIn, whose closing call would otherwise switch the buttons on.
  EnableGameWonButtons();
}

namespace {

// A panel grows in from nothing (z kept), switching its buttons off at the start and on again
// at the end through the HUD's operations of those names.
void GrowIn(GameObject* panel, float time, CanvasManager* hud, const char* onStart,
            const char* onComplete) {
  const Vec3 scale = panel->transform().LocalScale();
  // The current scale is the tween's target, so a panel authored at (1, 1, 1) starts from (0, 0,
  // 1).
  Tweens::ScaleFrom(panel, {0, 0, scale.z}, time, hud, onStart, onComplete);
}

void SetButtonsInteractable(const Ref<GameObject>& panel, bool on) {
  // Reaches buttons at any depth under the panel. They stay visible and just stop reacting.
  if (GameObject* g = panel.get())
    for (UiButton* b : g->GetComponentsInChildren<UiButton>()) b->interactable = on;
}

}  // namespace

void CanvasManager::ShowGameOver() {
  // Whole-number division, the same as in RestartLevelForGold, so the label shows what is really
  // taken: 100 gold gives "-33", and 2 gold gives "-0". Change both together.
  const int price = GameManager::get()->m_gold / static_cast<int>(RESTART_LEVEL_COST_FACTOR);
  Write(m_restartLevelCostTxt, "-" + std::to_string(price));
  GameObject* panel = m_gameOverMenu.get();
  if (!panel) return;
  panel->SetActive(true);
  // Off before the first frame of the tween too, so no press lands while the panel grows.
  DisableGameOverButtons();
  GrowIn(panel, GAME_OVER_TWEEN_TIME, this, "DisableGameOverButtons", "EnableGameOverButtons");
}

// CheckWinGame calls this for levels other than the final one, which gets ShowEndGame.
void CanvasManager::ShowGameWon() {
  GameObject* panel = m_gameWonMenu.get();
  if (!panel) return;
  panel->SetActive(true);
  DisableGameWonButtons();
  GrowIn(panel, GAME_WON_TWEEN_TIME, this, "DisableGameWonButtons", "EnableGameWonButtons");
}

void CanvasManager::ShowEndGame() {
  Show(m_endGameMenu, true);
  StartEndGameCredits();
}

void CanvasManager::StartEndGameCredits() {
  // Repeated here so that the credits also work when started on their own.
  Show(m_endGameMenu, true);
  StartRoutine("ScrollEndGameText", ScrollEndGameText());
}

Routine CanvasManager::ScrollEndGameText() {
  UiText* text = m_endGameText.get();
  RectTransform* rect = text ? text->GetComponent<RectTransform>() : nullptr;
  if (rect) {
    rect->anchoredPosition = END_GAME_TEXT_START;
    // The text climbs from -1077 to -147, which is 930 units at 80 per second, or about 11.6 s.
    // Scaling by the frame time keeps that duration the same at any frame rate.
    while (rect->anchoredPosition.y < END_GAME_TEXT_STOP_Y) {
      rect->anchoredPosition.y += END_GAME_TEXT_SPEED * Time::DeltaTime();
      co_await EndOfFrame{};
    }
  }
  // Reached even when there is no text to scroll. GameManager::CheckEndGame ignores the button
  // until this flag is set, so without it the final level could not be left that way.
  GameManager::get()->m_gameFinished = true;
  co_await EndOfFrame{};
}

// This and the next three take no arguments because GrowIn passes them to the tween by name.
void CanvasManager::DisableGameOverButtons() {
  SetButtonsInteractable(m_gameOverMenu, false);
}
void CanvasManager::EnableGameOverButtons() {
  SetButtonsInteractable(m_gameOverMenu, true);
}
void CanvasManager::DisableGameWonButtons() {
  SetButtonsInteractable(m_gameWonMenu, false);
}
void CanvasManager::EnableGameWonButtons() {
  SetButtonsInteractable(m_gameWonMenu, true);
}

// ---- widgets written by others ----

void CanvasManager::SetGoldText(const std::string& text) {
  Write(m_gold, text);
}

void CanvasManager::SetAmmoText(const std::string& text) {
  Write(m_ammoTxt, text);
}

// The label stays up until HideMultiplier, which GameManager calls when the spree ends; each
// further step replaces the text and punches it again.
void CanvasManager::ShowMultiplier(const std::string& text, float amount, float time) {
  if (UiText* label = m_multiplierTxt.get()) {
    label->SetText(text);
    label->gameObject()->SetActive(true);
    Tweens::PunchScale(label->gameObject(), Vec3::One() * amount, time);
  }
}

void CanvasManager::HideMultiplier() {
  ShowWidget(m_multiplierTxt, false);
}

void CanvasManager::SetGunIcon(int index) {
  UiImage* icon = m_gunImage.get();
  // An index outside the list keeps the icon already shown. The negative test must precede the
  // cast to size_t, which would turn -1 into a huge index.
  if (!icon || index < 0 || index >= static_cast<int>(m_gunIconSprites.size())) return;
  icon->sprite = m_gunIconSprites[static_cast<size_t>(index)];
}

// The method names matter as text: the timers in Awake, the tweens of GrowIn and GameManager's
// CallMethod use the same strings, so a rename has to change them together.
void CanvasManager::Reflect(Fields& f) {
  f("m_HPContainer", m_HPContainer);
  f("m_hearts", m_hearts);
  f("m_gameOverMenu", m_gameOverMenu);
  f("m_gameWonMenu", m_gameWonMenu);
  f("m_storeMenu", m_storeMenu);
  f("m_pauseMenu", m_pauseMenu);
  f("m_damageSplash", m_damageSplash);
  f("m_loadingScreen", m_loadingScreen);
  f("m_weaponPopup", m_weaponPopup);
  f("m_endGameMenu", m_endGameMenu);
  f("m_gold", m_gold);
  f("m_level", m_level);
  f("m_timer", m_timer);
  f("m_numEnemiesTxt", m_numEnemiesTxt);
  f("m_numSpawnersTxt", m_numSpawnersTxt);
  f("m_ammoTxt", m_ammoTxt);
  f("m_multiplierTxt", m_multiplierTxt);
  f("m_goldGainTxt", m_goldGainTxt);
  f("m_restartLevelCostTxt", m_restartLevelCostTxt);
  f("m_endGameText", m_endGameText);
  f("m_bhp", m_bhp);
  f("m_bosssHealthSlider", m_bosssHealthSlider);
  f("m_killingSpreeSlider", m_killingSpreeSlider);
  f("m_gunImage", m_gunImage);
  f("m_gunIconSprites", m_gunIconSprites);
  f("m_powerupElements", m_powerupElements);
  f("m_goldGainTime", m_goldGainTime);
  f.method("UpdateGUI", &CanvasManager::UpdateGUI);
  f.method("UpdatePowerups", &CanvasManager::UpdatePowerups);
  f.method("FillPowerupsWaitBars", &CanvasManager::FillPowerupsWaitBars);
  f.method("RemoveHPHearth", &CanvasManager::RemoveHPHearth);
  f.method("AddHPHearth", &CanvasManager::AddHPHearth);
  f.method("SplashDamage", &CanvasManager::SplashDamage);
  f.method("Pause", &CanvasManager::Pause);
  f.method("Unpause", &CanvasManager::Unpause);
  f.method("OpenStoreMenu", &CanvasManager::OpenStoreMenu);
  f.method("ShowGameOver", &CanvasManager::ShowGameOver);
  f.method("ShowGameWon", &CanvasManager::ShowGameWon);
  f.method("ShowEndGame", &CanvasManager::ShowEndGame);
  f.method("CloseStoreMenu", &CanvasManager::CloseStoreMenu);
  f.method("StartEndGameCredits", &CanvasManager::StartEndGameCredits);
  f.method("DisableGameOverButtons", &CanvasManager::DisableGameOverButtons);
  f.method("EnableGameOverButtons", &CanvasManager::EnableGameOverButtons);
  f.method("DisableGameWonButtons", &CanvasManager::DisableGameWonButtons);
  f.method("EnableGameWonButtons", &CanvasManager::EnableGameWonButtons);
}

}  // namespace ts
