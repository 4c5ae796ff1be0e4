/*
 * Builds overlay widgets out of scene objects. Widget and Stretched create a child that has a
 * RectTransform, while Picture, Shade and Label add components to an object the caller already
 * has. TextButton chains these into a complete button, and no state is kept between calls.
 */
#include "content/ui/UiBuild.h"

#include "content/ui/HudPictures.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiOutline.h"

namespace ts {

GameObject* UiBuild::Widget(Scene& s, GameObject* parent, const char* name, Vec2 anchor,
                            Vec2 pivot, Vec2 position, Vec2 size) {
  // The parent must not be null, as its transform is taken without a test.
  GameObject* g = s.CreateObject(name, &parent->transform());
  g->AddComponent<RectTransform>()->Place(anchor, pivot, position, size);
  return g;
}

GameObject* UiBuild::Stretched(Scene& s, GameObject* parent, const char* name) {
  GameObject* g = s.CreateObject(name, &parent->transform());
  g->AddComponent<RectTransform>()->Stretch();
  return g;
}

UiImage* UiBuild::Picture(GameObject* g, const char* sprite, bool hits) {
  UiImage* image = g->AddComponent<UiImage>();
  image->SetSprite(sprite);
  image->raycastTarget = hits;
  const HudPictures::Picture* p = HudPictures::Find(sprite);
  // A name that HudPictures does not find is treated like a picture without borders and keeps its
  // aspect.
  if (p && p->border > 0)
    image->type = UiImage::Type::Sliced;
  else
    image->preserveAspect = true;
  return image;
}

// Only the image is added here, so the object's own rectangle decides how much is dimmed.
UiImage* UiBuild::Shade(GameObject* g, float alpha) {
  g->SetTag(STOPPER_TAG);
  UiImage* dim = g->AddComponent<UiImage>();
  dim->color = {0.01f, 0.01f, 0.02f, alpha};
  dim->raycastTarget = true;
  return dim;
}

UiText* UiBuild::Label(GameObject* g, const char* font, float size, Color color,
                       TextAnchor alignment, const char* text) {
  UiText* t = g->AddComponent<UiText>();
  t->font = font;
  t->fontSize = size;
  t->color = color;
  t->alignment = alignment;
  t->SetText(text);
  // The outline is added to every label; a caller that wants none has to switch it off afterwards.
  UiOutline* o = g->AddComponent<UiOutline>();
  o->effectColor = {0.03f, 0.02f, 0.04f, 0.9f};
  o->distance = {2.5f, -2.5f};
  return t;
}

UiButton* UiBuild::TextButton(Scene& s, GameObject* parent, const char* name, Vec2 anchor,
                              Vec2 position, Vec2 size, const char* caption, float fontSize) {
  GameObject* g = Widget(s, parent, name, anchor, {0.5f, 0.5f}, position, size);
  g->SetTag(STOPPER_TAG);
  // The button's picture is made a raycast target here, since Picture leaves that off by default.
  Picture(g, HudPictures::BUTTON, true);
  UiButton* button = g->AddComponent<UiButton>();
  GameObject* label = Stretched(s, g, "Label");
  // The caption is dark already, so the outline that Label has just added is disabled. The lookup
  // relies on Label adding it to this same object.
  Label(label, "bold", fontSize, DARK_TEXT, TextAnchor::MiddleCenter, caption)
      ->gameObject()
      ->GetComponent<UiOutline>()
      ->SetEnabled(false);
  return button;
}

}  // namespace ts
