#pragma once
// A level scene with its HUD and panels, pressed through the real input path the way a player
// (or the --input timeline) presses them.
#include <optional>
#include <string>
#include <vector>

#include "platform/core/EngineService.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiHit.h"
#include "platform/ui/UiText.h"
#include "tests/ui/HudFixture.h"

namespace ts::test {

class PanelFixture : public HudFixture {
 protected:
  void SetUp() override {
    HudFixture::SetUp();
    Engine::AddService(&taps_);
  }
  void TearDown() override {
    Engine::RemoveService(&taps_);
    HudFixture::TearDown();
  }
  // A tap at a window point in the next frame, after that frame's input has been opened.
  void Tap(Vec2 p) { taps_.queued.push_back(p); }
  // Presses the widget at `path` and lets the press and release go through; false when the
  // widget cannot be pressed.
  bool Press(const std::string& path) {
    std::string why;
    std::optional<Vec2> p = UiHit::PressPoint(path, why);
    if (!p) return false;
    Tap(*p);
    Frames(2);
    return true;
  }
  GameObject* Find(const std::string& path) {
    Canvas* c = canvas() ? canvas()->GetComponent<Canvas>() : nullptr;
    return c ? c->Find(path) : nullptr;
  }
  bool Open(const std::string& path) {
    GameObject* g = Find(path);
    return g && g->ActiveInHierarchy();
  }
  std::string TextAt(const std::string& path) {
    GameObject* g = Find(path);
    const UiText* t = g ? g->GetComponent<UiText>() : nullptr;
    return t ? t->Text() : std::string("<none>");
  }
  // Clears the level: the next win test finds nothing left.
  void Clear() {
    gm()->m_numEnemies = 0;
    gm()->m_numEnemySpawners = 0;
    gm()->CheckWinGame();
  }
  // Runs frames until the scene with `index` is the active one (at most `seconds`).
  bool LoadsScene(int index, double seconds = 2) {
    for (int i = 0; i < static_cast<int>(seconds / kDt); ++i) {
      if (SceneManager::ActiveIndex() == index && !SceneManager::IsLoading()) return true;
      Frames(1);
    }
    return false;
  }

 private:
  struct Taps : EngineService {
    std::vector<Vec2> queued;
    void BeginFrame() override {
      for (Vec2 p : queued) Input::Tap(p);
      queued.clear();
    }
  };
  Taps taps_;
};

}  // namespace ts::test
