#include "ui/CanvasManager.h"

#include "game/Singleton.h"
#include "platform/core/GameObject.h"

namespace ts {

namespace {
void Show(const Ref<GameObject>& panel, bool shown) {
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
}

void CanvasManager::Pause() {
  Show(m_pauseMenu, true);
}
void CanvasManager::Unpause() {
  Show(m_pauseMenu, false);
}
void CanvasManager::ShowGameOver() {
  Show(m_gameOverMenu, true);
}
void CanvasManager::ShowGameWon() {
  Show(m_gameWonMenu, true);
}
void CanvasManager::ShowEndGame() {
  Show(m_endGameMenu, true);
}

void CanvasManager::Reflect(Fields& f) {
  f("m_gameOverMenu", m_gameOverMenu);
  f("m_gameWonMenu", m_gameWonMenu);
  f("m_storeMenu", m_storeMenu);
  f("m_pauseMenu", m_pauseMenu);
  f("m_loadingScreen", m_loadingScreen);
  f("m_endGameMenu", m_endGameMenu);
  f.method("Pause", &CanvasManager::Pause);
  f.method("Unpause", &CanvasManager::Unpause);
  f.method("ShowGameOver", &CanvasManager::ShowGameOver);
  f.method("ShowGameWon", &CanvasManager::ShowGameWon);
  f.method("ShowEndGame", &CanvasManager::ShowEndGame);
}

}  // namespace ts
