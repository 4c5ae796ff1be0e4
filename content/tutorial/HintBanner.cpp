#include "content/tutorial/HintBanner.h"

#include "enemies/Tutorial.h"
#include "platform/core/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiOutline.h"
#include "platform/ui/UiText.h"
#include "ui/TutorialHints.h"

namespace ts {

namespace {

constexpr Color kBand{0.03f, 0.04f, 0.07f, 0.62f};
constexpr Color kEdge{0.85f, 0.7f, 0.35f, 0.5f};
constexpr Color kInk{0.96f, 0.92f, 0.78f, 1};

}  // namespace

TutorialHints* HintBanner::Create(Scene& scene, Tutorial* tutorial) {
  GameObject* root = scene.CreateObject(NAME);
  root->AddComponent<Canvas>()->sortingOrder = SORTING_ORDER;

  GameObject* banner = scene.CreateObject("Banner", &root->transform());
  banner->AddComponent<RectTransform>()->Place({0.5f, 0}, {0.5f, 0}, {0, 36}, {820, 104});
  auto* band = banner->AddComponent<UiImage>();
  band->color = kBand;
  band->raycastTarget = false;  // presses go on to the play field
  auto* edge = banner->AddComponent<UiOutline>();
  edge->effectColor = kEdge;
  edge->distance = {2, -2};

  GameObject* label = scene.CreateObject("Text", &banner->transform());
  label->AddComponent<RectTransform>()->Stretch(24, 10, 24, 10);
  auto* text = label->AddComponent<UiText>();
  text->font = "bold";
  text->fontSize = 30;
  text->color = kInk;
  text->alignment = TextAnchor::MiddleCenter;
  auto* shadow = label->AddComponent<UiOutline>();
  shadow->mode = UiOutline::Mode::Shadow;
  shadow->distance = {2, -2};

  TutorialHints* hints = root->AddComponent<TutorialHints>();
  hints->m_tutorial = tutorial;
  hints->m_text = text;
  hints->m_banner = banner;
  return hints;
}

}  // namespace ts
