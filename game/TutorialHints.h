#pragma once
// The tutorial's hint banner: one short line of advice for the step being played, at the
// bottom of the screen, shown until the level is over. It lets presses through to the play
// field. The banner gives a small punch whenever its advice changes.
#include <string>

#include "platform/core/Component.h"

namespace ts {

class Tutorial;
class UiText;

class TutorialHints : public Component {
  TS_COMPONENT(TutorialHints)

 public:
  static constexpr const char* FIRST_ZOMBIE =
      "Tap the ground to walk. Tap the zombie to aim:\nyour soldier fires by himself.";
  static constexpr const char* FIRST_TOMB =
      "The gate is open! Tap the tomb and shoot it\nbefore it raises the dead.";
  static constexpr const char* LAST_TOMBS = "Two more gates are open.\nDestroy both tombs!";
  static constexpr const char* LAST_TOMB = "One tomb left. Finish it!";
  static constexpr const char* DONE = "Well done! The graveyard is quiet again.";

  Ref<Tutorial> m_tutorial;
  Ref<UiText> m_text;
  Ref<GameObject> m_banner;  // shown and hidden with the advice

  // The advice for the tutorial as it stands now (empty: none).
  std::string CurrentHint() const;

  void Update() override;
  void Reflect(Fields& f) override;
};

}  // namespace ts
