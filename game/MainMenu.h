#pragma once
// The main menu's controller: shows the saved gold, names the start button after the saved
// progress, decides where the start button leads (the tutorial, the world select or the saved
// level), shows the world buttons up to the highest world reached and starts a world at its
// first level. Five panels share the menu: the main buttons, the instructions, the credits, the
// settings and the world select; exactly one is shown after each switch. Escape (or a phone's
// back key) on any other panel goes back to the main buttons; on the main buttons it quits,
// where the platform lets a game quit (a desktop).
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace ts {

class UiButton;
class UiText;

class MainMenu : public Component {
  TS_COMPONENT(MainMenu)

 public:
  static constexpr const char* CONTINUE_CAPTION = "Continue Game";
  static constexpr int WORLDS = 5;

  Ref<UiText> m_goldTxt;
  Ref<UiText> m_startGameBtnTxt;
  Ref<GameObject> m_buttons;
  Ref<GameObject> m_instructionsScreen;
  Ref<GameObject> m_creditsScreen;
  Ref<GameObject> m_settingsScreen;  // may be unset
  Ref<GameObject> m_loadingScreen;
  Ref<GameObject> m_worldSelect;  // its first five buttons are the world buttons
  bool m_canQuit = true;          // a desktop build; a phone leaves quitting to the system

  // The world buttons, in hierarchy order, as the set-up collected them.
  const std::vector<Ref<UiButton>>& WorldButtons() const { return worldButtons_; }
  // How many world buttons are shown.
  int WorldsShown() const;
  // The name of the panel shown ("MainMenu", "WorldSelect", ...), or "" when none is.
  const char* ShownPanel() const;

  void StartGame();
  void ShowButtons();
  void ShowInstructions();
  void ShowCredits();
  void ShowSettings();
  void ShowWorldSelect();
  void LoadWorld(int world);
  void Quit();

  void Start() override;
  void Update() override;
  void Reflect(Fields& f) override;

 private:
  void Show(GameObject* shown);
  void LoadWithLoadingScreen(int scene);
  std::vector<Ref<UiButton>> worldButtons_;
};

}  // namespace ts
