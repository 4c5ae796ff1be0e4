/*
 * Builds the hint banner's small object tree and connects it to the script it serves. Create works
 * from the canvas root inwards to the band, its two rules and the label, then adds the
 * TutorialHints component and gives it the tutorial, the text and the banner. The caller gets that
 * component back; the tutorial pointer is stored as passed, without a check.
 */
#include "content/tutorial/HintBanner.h"

#include "enemies/Tutorial.h"
#include "game/TutorialHints.h"
#include "platform/core/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiOutline.h"
#include "platform/ui/UiText.h"

namespace ts {

namespace {

constexpr Color kBand{0.02f, 0.03f, 0.06f, 0.72f};
constexpr Color kEdge{0.85f, 0.7f, 0.35f, 0.8f};
constexpr Color kInk{0.96f, 0.92f, 0.78f, 1};

}  // namespace

TutorialHints* HintBanner::Create(Scene& scene, Tutorial* tutorial) {
  GameObject* root = scene.CreateObject(NAME);
  root->AddComponent<Canvas>()->sortingOrder = SORTING_ORDER;

  GameObject* banner = scene.CreateObject("Banner", &root->transform());
  // Above the HUD's bottom row (hearts, ammunition, weapon), clear of its controls.
  banner->AddComponent<RectTransform>()->Place({0.5f, 0}, {0.5f, 0}, {0, 140}, {780, 96});
  auto* band = banner->AddComponent<UiImage>();
  band->color = kBand;
  band->raycastTarget = false;  // presses go on to the play field
  // Thin gold rules along the top and bottom edges.
  for (float y : {0.0f, 1.0f}) {
    // For y = 1 both anchors lie on the band's top edge and span its full width; the sizeDelta of
    // {0, 2} then adds no width and a height of 2, and the pivot at the same y keeps the rule
    // inside the band.
    GameObject* rule = scene.CreateObject(y > 0 ? "TopRule" : "BottomRule", &banner->transform());
    auto* rect = rule->AddComponent<RectTransform>();
    rect->anchorMin = {0, y};
    rect->anchorMax = {1, y};
    rect->pivot = {0.5f, y};
    rect->sizeDelta = {0, 2};
    auto* line = rule->AddComponent<UiImage>();
    line->color = kEdge;
    line->raycastTarget = false;
  }

  GameObject* label = scene.CreateObject("Text", &banner->transform());
  label->AddComponent<RectTransform>()->Stretch(24, 10, 24, 10);
  auto* text = label->AddComponent<UiText>();
  text->font = "bold";
  text->fontSize = 28;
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
