#pragma once
// The in-level overlay. For now it holds the panels that the level controller opens and closes
// (pause, loading, level won, end of game, game over, store) and the entry points through which
// combat and gold reach the HUD. Until the HUD widgets exist, those entry points show and punch
// the scene objects they are given and keep what they were asked in Shown(), so the requests can
// be followed in a headless run; the labels, hearts, powerup buttons and their refresh come with
// the UI widgets.
#include <memory>
#include <string>

#include "platform/core/Component.h"

namespace ts {

class CanvasManager : public Component {
  TS_COMPONENT(CanvasManager)

 public:
  static constexpr float HP_HEART_PUNCH_AMOUNT = 2.0f;
  static constexpr float HP_HEART_PUNCH_TIME = 2.0f;
  static constexpr float SPLASH_DAMAGE_TIME = 0.5f;

  static Ref<CanvasManager> instance;

  Ref<GameObject> m_HPContainer;  // the heart row
  int m_hearts = 1;               // full hearts; 2 once the row is set up
  Ref<GameObject> m_gameOverMenu;
  Ref<GameObject> m_gameWonMenu;
  Ref<GameObject> m_storeMenu;
  Ref<GameObject> m_pauseMenu;  // may be absent
  Ref<GameObject> m_damageSplash;
  Ref<GameObject> m_loadingScreen;
  Ref<GameObject> m_endGameMenu;
  Ref<GameObject> m_gold;           // gold total label
  Ref<GameObject> m_ammoTxt;        // ammunition label
  Ref<GameObject> m_multiplierTxt;  // bonus multiplier label, hidden outside killing sprees
  Ref<GameObject> m_gunImage;       // icon of the active weapon

  // What the HUD was last asked to show.
  struct Display {
    std::string gold;        // text of m_gold
    std::string ammo;        // text of m_ammoTxt
    std::string multiplier;  // text of m_multiplierTxt
    bool multiplierShown = false;
    int multiplierPunches = 0;
    int gunIcon = -1;  // entry of the weapon icons shown (weapon id - 1)
    int splashes = 0;  // damage flashes
    int goldGain = 0;  // the last gold gain
    int gameOvers = 0;
  };

  // The registered instance; when none is alive, a bare one without widgets.
  static CanvasManager* get();

  // Shows / hides the pause panel when the scene has one.
  void Pause();
  void Unpause();
  void ShowGameOver();
  void ShowGameWon();
  void ShowEndGame();

  // Flashes the damage splash (a hit on the hero).
  void SplashDamage();
  // Greys the last full heart, punching it (a hit on the hero). Never below no hearts.
  void RemoveHPHearth();
  // Whitens the first lost heart, punching it (a heal). Never above the row's hearts.
  void AddHPHearth();
  // The gold-gain label shows "+amount".
  void GainGold(int amount);
  // Labels written by other parts.
  void SetGoldText(const std::string& text);
  void SetAmmoText(const std::string& text);
  // The multiplier label with `text`, shown and punched by `amount` on every axis over `time`.
  void ShowMultiplier(const std::string& text, float amount, float time);
  void HideMultiplier();
  // The weapon icon <- icon entry `index` (weapon id - 1).
  void SetGunIcon(int index);

  const Display& Shown() const { return shown_; }

  void Awake() override;
  void Reflect(Fields& f) override;

 private:
  Display shown_;
  static CanvasManager* bare_;  // never freed
};

}  // namespace ts
