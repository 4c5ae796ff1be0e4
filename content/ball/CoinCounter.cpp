/*
 * Shows how many coins the ball has collected out of those the course placed. Create builds the
 * canvas and wires the counter to the course, the ball and the label; after that Update polls both
 * numbers and touches the label only when the text differs.
 */
#include "content/ball/CoinCounter.h"

#include <string>

#include "content/ball/BallCourse.h"
#include "content/ui/HudPictures.h"
#include "content/ui/LevelHud.h"
#include "maze/RollerBall.h"
#include "platform/core/Scene.h"
#include "platform/core/Tweens.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiOutline.h"
#include "platform/ui/UiText.h"

namespace ts {

void CoinCounter::Update() {
  const BallCourse* course = m_course.get();
  const RollerBall* ball = m_ball.get();
  UiText* text = m_text.get();
  // A missing reference leaves the last text standing.
  if (!course || !ball || !text) return;
  std::string shown = std::to_string(ball->CoinsCollected()) + " / " +
                      std::to_string(course->CoinsPlaced());
  // The label's own text serves as the memory of what was shown, so no separate counter is kept
  // and an unchanged frame ends here.
  if (shown == text->Text()) return;
  // An empty label means this is the first fill, say "0 / 24", which should appear without a
  // punch. It has to be read before SetText replaces the text.
  const bool first = text->Text().empty();
  text->SetText(std::move(shown));
  if (!first) Tweens::PunchScale(text->gameObject(), Vec3{0.3f, 0.3f, 0}, 0.35f);
}

void CoinCounter::Reflect(Fields& f) {
  f("m_course", m_course);
  f("m_ball", m_ball);
  f("m_text", m_text);
}

CoinCounter* CoinCounter::Create(Scene& scene, BallCourse* course, RollerBall* ball) {
  LevelHud::RegisterPictures();
  GameObject* root = scene.CreateObject("CoinCount");
  root->AddComponent<Canvas>();

  GameObject* panel = scene.CreateObject("Panel", &root->transform());
  panel->AddComponent<RectTransform>()->Place({0, 1}, {0, 1}, {20, -20}, {250, 80});
  auto* back = panel->AddComponent<UiImage>();
  back->SetSprite(HudPictures::PANEL);
  back->type = UiImage::Type::Sliced;
  // Display only: the panel and the icon stay out of pointer hits.
  back->raycastTarget = false;

  GameObject* icon = scene.CreateObject("Icon", &panel->transform());
  icon->AddComponent<RectTransform>()->Place({0, 0.5f}, {0, 0.5f}, {16, 0}, {54, 54});
  auto* picture = icon->AddComponent<UiImage>();
  picture->SetSprite(HudPictures::COIN);
  picture->preserveAspect = true;
  picture->raycastTarget = false;

  GameObject* label = scene.CreateObject("Count", &panel->transform());
  // Inside the panel's width of 250 the icon covers 16 to 70 and the label 84 to 240, which leaves
  // a gap of 14 between them and a margin of 10 at the right.
  label->AddComponent<RectTransform>()->Place({0, 0.5f}, {0, 0.5f}, {84, 0}, {156, 64});
  auto* text = label->AddComponent<UiText>();
  text->font = "display";
  text->fontSize = 48;
  text->color = {1.0f, 0.86f, 0.4f, 1};
  text->alignment = TextAnchor::MiddleLeft;
  label->AddComponent<UiOutline>()->distance = {2, -2};

  CoinCounter* counter = root->AddComponent<CoinCounter>();
  counter->m_course = course;
  counter->m_ball = ball;
  counter->m_text = text;
  return counter;
}

}  // namespace ts
