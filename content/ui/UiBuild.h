#pragma once
// Small helpers the overlay's builders share: a widget object with its layout rectangle, a
// picture from the HUD's pictures, a label with the dark outline every text of the game wears,
// and a captioned button that keeps presses off the play field.
#include "platform/core/Math.h"
#include "platform/ui/UiText.h"

namespace ts {

class GameObject;
class Scene;
class UiButton;
class UiImage;

class UiBuild {
 public:
  static constexpr const char* STOPPER_TAG = "PropagationStopperUIElement";
  static constexpr Color GOLD_TEXT{1.0f, 0.84f, 0.36f, 1};
  static constexpr Color BONE_TEXT{0.96f, 0.94f, 0.88f, 1};
  static constexpr Color DARK_TEXT{0.16f, 0.09f, 0.03f, 1};

  // A child of `parent` placed at `position` from `anchor`, its `pivot` there, `size` big.
  static GameObject* Widget(Scene& s, GameObject* parent, const char* name, Vec2 anchor,
                            Vec2 pivot, Vec2 position, Vec2 size);
  // A child stretched over its parent.
  static GameObject* Stretched(Scene& s, GameObject* parent, const char* name);
  // The picture named `sprite` (sliced when the picture has borders, else kept in aspect).
  static UiImage* Picture(GameObject* g, const char* sprite, bool hits = false);
  // A full-screen shade that swallows presses.
  static UiImage* Shade(GameObject* g, float alpha);
  // A label with a dark outline, so it reads over the night scene.
  static UiText* Label(GameObject* g, const char* font, float size, Color color,
                       TextAnchor alignment, const char* text = "");
  // A gold button with a dark caption filling it.
  static UiButton* TextButton(Scene& s, GameObject* parent, const char* name, Vec2 anchor,
                              Vec2 position, Vec2 size, const char* caption, float fontSize);
};

}  // namespace ts
