#pragma once
// Runs the UI of all loaded scenes once per frame: after the components' Update it turns
// primary-pointer presses into button presses and clicks (topmost interactive widget only);
// after LateUpdate it lays out every canvas and, when a window draws, queues the widgets as
// overlay quads from the one atlas texture (a single draw call unless something else is drawn
// in between). A scene gets it when its first canvas wakes.
//
// The host's header. Cost per frame: one walk of every active widget of every canvas (layout,
// then the quads of the graphics, which rebuild their geometry only when changed), and the
// pointer tests of a press; nothing when no canvas is loaded.
#include <cstdint>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneSystem.h"
#include "platform/ui/UiQuad.h"

namespace ts {

class UiButton;

class UiSystem : public SceneSystem {
 public:
  explicit UiSystem(Scene& scene);
  int Order() const override { return 40; }
  void Update(float dt) override;
  void LateUpdate(float dt) override;

  // The widget objects under a screen point that receive pointer hits, topmost first.
  static std::vector<GameObject*> Raycast(Vec2 screen);
  // The button a press at `screen` would operate (nullptr: none, or it is not interactable).
  static UiButton* ButtonAt(Vec2 screen);

  // Lays out all canvases and appends their quads in window pixels (drawing uses it; tests may).
  static void BuildFrame(std::vector<UiQuad>& out);
  // Whether widgets are queued for drawing this run (a window draws). Tests may force it.
  static bool Drawing();
  static void ForceDrawing(bool on) { forceDrawing_ = on; }

  // Quads queued by the last frame drawn.
  static size_t LastQuadCount() { return lastQuads_; }

 private:
  static void HandlePointer();
  // The UI of every loaded scene is run once per frame, by the first scene that has a UI.
  bool Leads() const;
  static inline Ref<UiButton> pressed_;
  static inline bool forceDrawing_ = false;
  static inline size_t lastQuads_ = 0;
};

}  // namespace ts
