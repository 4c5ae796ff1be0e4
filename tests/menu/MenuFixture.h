#pragma once
// The game's main menu scene on an in-memory store, pressed through the real input path.
#include <optional>
#include <string>

#include "game/MainMenu.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiText.h"
#include "tests/panels/PanelFixture.h"

namespace ts::test {

class MenuFixture : public PanelFixture {
 protected:
  // Loads the menu on the store as it stands and runs its first frame.
  void LoadMenu() {
    SceneManager::LoadScene(static_cast<int>(EScene::MainMenu));
    Frames(1);
  }
  MainMenu* menu() { return SceneManager::FindObjectOfType<MainMenu>(); }
  GameObject* At(const std::string& path) {
    for (Canvas* c : Canvas::Live())
      if (GameObject* g = c->Find(path)) return g;
    return nullptr;
  }
  bool Shown(const std::string& path) {
    GameObject* g = At(path);
    return g && g->ActiveInHierarchy();
  }
  std::string Text(const std::string& path) {
    GameObject* g = At(path);
    const UiText* t = g ? g->GetComponent<UiText>() : nullptr;
    return t ? t->Text() : std::string("<none>");
  }
};

}  // namespace ts::test
