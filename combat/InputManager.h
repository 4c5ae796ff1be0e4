#pragma once
// Reads the player's input once per frame and turns it into commands. The primary press
// ("Fire1") resumes a paused game, starts the level, belongs to a UI control, or reaches the
// play field, where the hero decides between walking and targeting. Four keys act on the hero
// directly, in every state and without the costs those actions have elsewhere: F fires one
// step, G throws a grenade, H heals one heart, J starts a killing spree. Escape (and a phone's
// back button) pauses and resumes.
#include <memory>

#include "platform/core/Component.h"

namespace ts {

class GameManager;
class Hero;

class InputManager : public Component {
  TS_COMPONENT(InputManager)

 public:
  // The input button of the primary press.
  static constexpr const char* FIRE_BUTTON = "Fire1";
  // A UI control carrying this tag swallows a press.
  static constexpr const char* PROPAGATION_STOPPER_TAG = "PropagationStopperUIElement";
  // Real seconds added to the last-kill time by the killing-spree key.
  static constexpr float KILLING_SPREE_KEY_EXTRA_TIME = 4.0f;
  // Height above the hero, in its own space, of the healing key's particles.
  static constexpr float HEALING_PARTICLES_HEIGHT = 3.0f;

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
  void HandleKeys();
  void Heal(Hero& hero);
  // True when the press lands on a UI control that keeps it for itself.
  static bool PressBelongsToUi();
  static InputManager* bare_;  // never freed
};

}  // namespace ts
