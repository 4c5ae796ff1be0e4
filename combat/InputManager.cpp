#include "combat/InputManager.h"

#include "combat/Hero.h"
#include "game/GameManager.h"
#include "game/Singleton.h"
#include "platform/input/Input.h"

namespace ts {

Ref<InputManager> InputManager::instance;
InputManager* InputManager::bare_ = nullptr;

InputManager* InputManager::get() {
  return Singleton::LiveOrBare(instance, bare_);
}

void InputManager::Awake() {
  Singleton::Register(instance, this);
}

void InputManager::Start() {
  GameManager* gm = GameManager::get();
  m_gameManager = gm;
  m_hero = gm->m_hero;
}

void InputManager::Update() {
  GameManager* gm = m_gameManager.get();
  if (!gm) return;
  if (!Input::GetButtonDown("Fire1") || gm->m_levelFinished) {
    gm->CheckEndGame();
    return;
  }
  if (gm->m_paused) {
    gm->UnpauseGame();
    return;
  }
  if (!gm->m_levelStarted) gm->StartLevel();
}

void InputManager::Reflect(Fields& f) {
  f("m_gameManager", m_gameManager);
  f("m_hero", m_hero);
}

}  // namespace ts
