#pragma once
// The in-level overlay. For now it holds the panels that the level controller opens and closes
// (pause, loading, level won, end of game, game over, store); the labels, hearts, powerup
// buttons and their refresh come with the UI widgets.
#include <memory>

#include "platform/core/Component.h"

namespace ts {

class CanvasManager : public Component {
  TS_COMPONENT(CanvasManager)

 public:
  static Ref<CanvasManager> instance;

  Ref<GameObject> m_gameOverMenu;
  Ref<GameObject> m_gameWonMenu;
  Ref<GameObject> m_storeMenu;
  Ref<GameObject> m_pauseMenu;  // may be absent
  Ref<GameObject> m_loadingScreen;
  Ref<GameObject> m_endGameMenu;

  // The registered instance; when none is alive, a bare one without widgets.
  static CanvasManager* get();

  // Shows / hides the pause panel when the scene has one.
  void Pause();
  void Unpause();
  void ShowGameOver();
  void ShowGameWon();
  void ShowEndGame();

  void Awake() override;
  void Reflect(Fields& f) override;

 private:
  static CanvasManager* bare_;  // never freed
};

}  // namespace ts
