#pragma once
// Turns the primary press ("Fire1") into level commands: resume a paused game, start the level,
// return to the menu after the last level. The hero keys and the play-field press come with the
// hero's combat operations.
#include <memory>

#include "platform/core/Component.h"

namespace ts {

class GameManager;
class Hero;

class InputManager : public Component {
  TS_COMPONENT(InputManager)

 public:
  static Ref<InputManager> instance;

  Ref<GameManager> m_gameManager;
  Ref<Hero> m_hero;

  // The registered instance; when none is alive, a bare one with no references.
  static InputManager* get();

  void Awake() override;
  void Start() override;
  void Update() override;
  void Reflect(Fields& f) override;

 private:
  static InputManager* bare_;  // never freed
};

}  // namespace ts
