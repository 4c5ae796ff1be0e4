/*
 * Dresses the menu from the saved progress once, in Start, and after that only reacts to button
 * presses and the back key. The panel handlers all go through Show, while StartGame and LoadWorld
 * write or read the saved level and end in LoadWithLoadingScreen. Which panel is open is kept
 * nowhere but in the panels' own active flags, so Update and ShownPanel read it back from there.
 */
#include "game/MainMenu.h"

#include <string>

#include "game/EScene.h"
#include "game/LevelManager.h"
#include "game/PrefKeys.h"
#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/input/Input.h"
#include "platform/store/Prefs.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiText.h"
#include "services/SoundManager.h"

namespace ts {

void MainMenu::Start() {
  // The menu music, left alone when it already plays (back from a level that played it, or a
  // second visit).
  if (SoundManager* sm = SoundManager::get(); sm && sm->m_menuMusic &&
                                               !sm->IsPlayingMusic(sm->m_menuMusic))
    sm->PlayMusic(sm->m_menuMusic);

  if (UiText* gold = m_goldTxt.get()) gold->SetText(std::to_string(Prefs::GetInt(PrefKeys::GOLD, 0)));
  // The default of 0 and the test for more than 1 keep the scene's own caption both for a new
  // player and for one still on level 1; a saved level of 2 is the first to change it.
  if (UiText* caption = m_startGameBtnTxt.get(); caption && Prefs::GetInt(PrefKeys::LEVEL, 0) > 1)
    caption->SetText(CONTINUE_CAPTION);

  const int maxWorld = Prefs::GetInt(PrefKeys::MAX_WORLD, 1);
  worldButtons_.clear();
  // The world buttons are the first buttons in the panel's hierarchy (its Back button comes
  // after them), so each keeps the short path WorldSelect/World<n>.
  if (GameObject* select = m_worldSelect.get())
    for (UiButton* b : select->GetComponentsInChildren<UiButton>(true))
      if (worldButtons_.size() < WORLDS) worldButtons_.push_back(b);
  for (size_t i = 0; i < worldButtons_.size() && i < WORLDS; ++i) {
    UiButton* b = worldButtons_[i].get();
    const int world = static_cast<int>(i) + 1;
    // The world number is captured by value because the loop variable is gone by the time the
    // button is pressed.
    b->AddListener([this, world] { LoadWorld(world); });
    // With a highest world of 3, buttons 1 to 3 are switched on and 4 and 5 off.
    b->gameObject()->SetActive(world <= maxWorld);
  }
}

void MainMenu::Update() {
  if (!Input::GetKeyDown(KeyCode::Escape) && !Input::GetKeyDown(KeyCode::Back)) return;
  GameObject* buttons = m_buttons.get();
  // The active loading screen doubles as the "scene change under way" flag; without this test a
  // back press during loading could still switch panels or quit.
  if (m_loadingScreen && m_loadingScreen->ActiveSelf()) return;  // leaving already
  // An unset main panel counts as being on it, so the press then goes to Quit.
  if (buttons && !buttons->ActiveSelf())
    ShowButtons();
  else
    Quit();
}

int MainMenu::WorldsShown() const {
  int shown = 0;
  // An empty reference is skipped, and before Start has filled the list the result is 0.
  for (const Ref<UiButton>& b : worldButtons_)
    if (b && b->gameObject()->ActiveSelf()) ++shown;
  return shown;
}

const char* MainMenu::ShownPanel() const {
  for (const Ref<GameObject>* p : {&m_buttons, &m_instructionsScreen, &m_creditsScreen,
                                   &m_settingsScreen, &m_worldSelect})
    if (const GameObject* g = p->get(); g && g->ActiveSelf()) return g->Name().c_str();
  return "";
}

void MainMenu::StartGame() {
  // Only the key's presence counts, so a stored value of 0 also means the tutorial is behind the
  // player.
  if (!Prefs::HasKey(PrefKeys::TUTORIALIZED)) {
    LoadWithLoadingScreen(static_cast<int>(EScene::Tutorial));
    return;
  }
  // A missing level reads as 1 here, so a player with no saved level is sent to the world select
  // just like one on level 1.
  const int level = Prefs::GetInt(PrefKeys::LEVEL, 1);
  if (level <= 1) {
    ShowWorldSelect();
    return;
  }
  // Each tenth level is a boss fight: 20 % 10 is 0 and loads BossFight, while 21 leaves 1 and
  // loads Maze.
  LoadWithLoadingScreen(static_cast<int>(level % 10 == 0 ? EScene::BossFight : EScene::Maze));
}

void MainMenu::Show(GameObject* shown) {
  // One pass turns the given panel on and the others off, so no caller needs to know which panel
  // was open before. Unset panels are skipped.
  for (Ref<GameObject>* p : {&m_buttons, &m_instructionsScreen, &m_creditsScreen,
                             &m_settingsScreen, &m_worldSelect})
    if (GameObject* g = p->get()) g->SetActive(g == shown);
}

void MainMenu::ShowButtons() {
  Show(m_buttons.get());
}
void MainMenu::ShowInstructions() {
  Show(m_instructionsScreen.get());
}
void MainMenu::ShowCredits() {
  Show(m_creditsScreen.get());
}
void MainMenu::ShowSettings() {
  Show(m_settingsScreen.get());
}
void MainMenu::ShowWorldSelect() {
  Show(m_worldSelect.get());
}

void MainMenu::LoadWorld(int world) {
  if (world < 1 || world > WORLDS) return;
  // Worlds are ten levels long, so worlds 1 to 5 begin at levels 1, 11, 21, 31 and 41; for world
  // 3, 10 * 3 - 9 = 21. Saving it replaces the earlier progress, even when that was further on.
  const int first = 10 * world - 9;
  Prefs::SetInt(PrefKeys::LEVEL, first);
  if (LevelManager* lm = LevelManager::get()) lm->SetCurrentLevel(first);
  LoadWithLoadingScreen(static_cast<int>(EScene::Maze));
}

void MainMenu::Quit() {
  if (m_canQuit) Application::Quit();
}

void MainMenu::LoadWithLoadingScreen(int scene) {
  // Shown before the load is requested, which also makes Update ignore the back key from here on.
  if (GameObject* loading = m_loadingScreen.get()) loading->SetActive(true);
  SceneManager::LoadScene(scene);
}

void MainMenu::Reflect(Fields& f) {
  f("m_goldTxt", m_goldTxt);
  f("m_startGameBtnTxt", m_startGameBtnTxt);
  f("m_buttons", m_buttons);
  f("m_instructionsScreen", m_instructionsScreen);
  f("m_creditsScreen", m_creditsScreen);
  f("m_settingsScreen", m_settingsScreen);
  f("m_loadingScreen", m_loadingScreen);
  f("m_worldSelect", m_worldSelect);
  f("m_canQuit", m_canQuit);
  // LoadWorld is not registered by name; the world buttons reach it through the listeners added in
  // Start.
  f.method("StartGame", &MainMenu::StartGame);
  f.method("ShowButtons", &MainMenu::ShowButtons);
  f.method("ShowInstructions", &MainMenu::ShowInstructions);
  f.method("ShowCredits", &MainMenu::ShowCredits);
  f.method("ShowSettings", &MainMenu::ShowSettings);
  f.method("ShowWorldSelect", &MainMenu::ShowWorldSelect);
  f.method("Quit", &MainMenu::Quit);
}

}  // namespace ts
