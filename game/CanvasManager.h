#pragma once
// The in-level overlay: the status labels (gold, level, clock, enemies, tombs, ammunition), the
// heart row, the three powerup buttons with their wait bars, the damage splash, the gold-gain
// label, the killing-spree and boss gauges, the icon of the active weapon and the panels opened
// over the play field. It polls the level state on two repeating timers (the status every
// 0.5 s, the powerup buttons every 0.3 s) and takes events from the rest of the game: hits,
// heals, gold gains, powerup uses, pause and resume. Labels that change on events (gold,
// ammunition, multiplier, weapon icon) are written at once by the parts that change them.
//
// Every operation works on an instance without widgets too (the bare one `get` makes when a
// scene has no HUD): it then changes only the counters.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiScrollbar.h"
#include "platform/ui/UiText.h"
#include "ui/PowerupElement.h"

namespace ts {

class CanvasManager : public Component {
  TS_COMPONENT(CanvasManager)

 public:
  static constexpr float UPDATE_GUI_FREQUENCY = 0.3f;
  static constexpr float HP_HEART_PUNCH_AMOUNT = 2.0f;
  static constexpr float HP_HEART_PUNCH_TIME = 2.0f;
  static constexpr float SPLASH_DAMAGE_TIME = 0.5f;
  static constexpr float GAIN_GOLD_PUNCH_AMOUNT = 1.5f;
  static constexpr float GAIN_GOLD_PUNCH_TIME = 1.0f;
  static constexpr float GAIN_GOLD_SHOW_TIME = 2.5f;
  static constexpr float RESTART_LEVEL_COST_FACTOR = 3.0f;
  // The status refresh: first call after creation, then its period.
  static constexpr float UPDATE_GUI_DELAY = 0.01f;
  static constexpr float UPDATE_GUI_PERIOD = 0.5f;
  static constexpr float UPDATE_POWERUPS_DELAY = 0.05f;
  // Each status refresh drains the wait bars by this much.
  static constexpr float WAIT_BAR_DRAIN = 0.15f;
  // Alpha of the damage splash right after a hit.
  static constexpr float SPLASH_ALPHA = 0.7f;
  // Seconds between two steps of the splash fade and the gold-gain countdown.
  static constexpr float FADE_STEP_TIME = 0.01f;
  static constexpr Color FULL_HEART{1, 1, 1, 1};
  static constexpr Color LOST_HEART{0.5f, 0.5f, 0.5f, 1};

  static Ref<CanvasManager> instance;

  Ref<GameObject> m_HPContainer;  // the heart row; its first child is the one authored heart
  int m_hearts = 1;               // full hearts; the heart at m_hearts - 1 is the next lost
  Ref<GameObject> m_gameOverMenu;
  Ref<GameObject> m_gameWonMenu;
  Ref<GameObject> m_storeMenu;
  Ref<GameObject> m_pauseMenu;  // may be absent
  Ref<GameObject> m_damageSplash;  // carries the full-screen image flashed on a hit
  Ref<GameObject> m_loadingScreen;
  Ref<GameObject> m_weaponPopup;
  Ref<GameObject> m_endGameMenu;
  Ref<UiText> m_gold;
  Ref<UiText> m_level;
  Ref<UiText> m_timer;
  Ref<UiText> m_numEnemiesTxt;
  Ref<UiText> m_numSpawnersTxt;
  Ref<UiText> m_ammoTxt;
  Ref<UiText> m_multiplierTxt;  // hidden outside killing sprees
  Ref<UiText> m_goldGainTxt;    // hidden when idle
  Ref<UiText> m_restartLevelCostTxt;
  Ref<UiText> m_endGameText;
  Ref<UiText> m_bhp;  // caption of the boss gauge, shown only while a boss exists
  Ref<UiScrollbar> m_bosssHealthSlider;
  Ref<UiScrollbar> m_killingSpreeSlider;
  Ref<UiImage> m_gunImage;
  std::vector<const Sprite*> m_gunIconSprites;  // by weapon id - 1
  std::vector<Ref<PowerupElement>> m_powerupElements;  // grenade, drugs, medkit
  float m_goldGainTime = 0;

  // The registered instance; when none is alive, a bare one without widgets.
  static CanvasManager* get();

  // The status refresh: gold, level caption, clock, counters, the gauges, the wait bars' drain.
  void UpdateGUI();
  // The powerup buttons: shown while the hero holds one, with the count.
  void UpdatePowerups();
  // Every wait bar full (any powerup use).
  void FillPowerupsWaitBars();
  // Greys the last full heart / whitens the first lost one, punching it.
  void RemoveHPHearth();
  void AddHPHearth();
  // Flashes the damage splash, which then fades over about a third of a second.
  void SplashDamage();
  Routine FadeOutSplash(float time);
  // The gold-gain label shows "+amount" and hides 2.5 s after the last gain.
  void GainGold(int amount);
  Routine DisableGainGold(float time);
  // Shows / hides the pause panel when the scene has one.
  void Pause();
  void Unpause();
  // Swaps the level-won panel for the store.
  void OpenStoreMenu();
  // The way back: closes the store (and its popup) and shows the level-won panel again, its
  // buttons ready at once.
  void CloseStoreMenu();
  // The restart price, then the game-over panel growing in over 2 s (buttons off meanwhile).
  void ShowGameOver();
  // The level-won panel growing in over 1 s (buttons off meanwhile).
  void ShowGameWon();
  // The end-of-game panel and its closing text scrolling up.
  void ShowEndGame();
  void StartEndGameCredits();
  Routine ScrollEndGameText();
  void DisableGameOverButtons();
  void EnableGameOverButtons();
  void DisableGameWonButtons();
  void EnableGameWonButtons();
  // Where the closing text starts and the height at which it stops, in canvas units.
  static constexpr Vec2 END_GAME_TEXT_START{24, -1077};
  static constexpr float END_GAME_TEXT_STOP_Y = -147;
  static constexpr float END_GAME_TEXT_SPEED = 80;  // units per second, upwards
  static constexpr float GAME_OVER_TWEEN_TIME = 2.0f;
  static constexpr float GAME_WON_TWEEN_TIME = 1.0f;

  // Widgets written by other parts of the game the moment their value changes.
  void SetGoldText(const std::string& text);
  void SetAmmoText(const std::string& text);
  // The multiplier label with `text`, shown and punched by `amount` on every axis over `time`.
  void ShowMultiplier(const std::string& text, float amount, float time);
  void HideMultiplier();
  // The weapon icon <- m_gunIconSprites[index] (weapon id - 1).
  void SetGunIcon(int index);

  // "mm:ss" of `seconds` since the level was loaded (at least two digits of minutes).
  static std::string ClockText(float seconds);

  void Awake() override;
  void Reflect(Fields& f) override;

 private:
  UiImage* Heart(int index) const;
  void TintHeart(int index, Color color);
  static CanvasManager* bare_;  // never freed
};

}  // namespace ts
