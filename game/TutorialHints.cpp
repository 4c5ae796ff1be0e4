/*
 * Works out the current advice from the tutorial's state every frame and passes it to the label
 * and the banner. CurrentHint stores nothing; the label's own text serves as the memory of what
 * was last shown.
 */
#include "game/TutorialHints.h"

#include "enemies/Spawner.h"
#include "enemies/Tutorial.h"
#include "game/GameManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Tweens.h"
#include "platform/ui/UiText.h"

namespace ts {

namespace {

bool Standing(const Ref<Spawner>& s) {
  // An unset spawner counts as destroyed, the same as one with no health left.
  return s && s->m_health > 0;
}

}  // namespace

std::string TutorialHints::CurrentHint() const {
  const Tutorial* tutorial = m_tutorial.get();
  if (!tutorial) return {};
  const GameManager* gm = GameManager::get();
  if (gm->m_levelFinished) return {};  // the end-of-level panel speaks now
  switch (tutorial->m_phase) {
    case 0:
      return FIRST_ZOMBIE;
    case 1:
      return FIRST_TOMB;
    default: {
      // Every phase other than 0 and 1 lands here, and the advice follows the number of tombs
      // left: 2, 1 or none.
      const int standing =
          (Standing(tutorial->spawner2) ? 1 : 0) + (Standing(tutorial->spawner3) ? 1 : 0);
      if (standing == 2) return LAST_TOMBS;
      if (standing == 1) return LAST_TOMB;
      return DONE;
    }
  }
}

void TutorialHints::Update() {
  UiText* text = m_text.get();
  if (!text) return;
  const std::string hint = CurrentHint();
  GameObject* banner = m_banner.get();
  if (banner && banner->ActiveSelf() != !hint.empty()) banner->SetActive(!hint.empty());
  // Without this return the punch would start again on every frame instead of once per change.
  if (hint == text->Text()) return;
  text->SetText(hint);
  if (banner && !hint.empty()) Tweens::PunchScale(banner, Vec3{0.12f, 0.12f, 0}, 0.4f);
}

void TutorialHints::Reflect(Fields& f) {
  f("m_tutorial", m_tutorial);
  f("m_text", m_text);
  f("m_banner", m_banner);
}

}  // namespace ts
