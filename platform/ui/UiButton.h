#pragma once
// A pressable widget. A press that goes down on the button (its object or a child holding the
// topmost graphic under the pointer) and comes up still over it is a click: the click handlers
// run, then the operations wired by name, in the order they were added. Mouse and touch are the
// same primary pointer. While `interactable` is off presses do nothing and the disabled look
// shows. The look (colour multiplied into the target graphic, optionally another sprite) goes
// to `target`, by default the UiImage on the button's object. Cost: nothing per frame of its
// own; the UiSystem hit-tests presses (see UiHit).
//
//   auto* b = go->AddComponent<UiButton>();
//   b->AddCall(gameManager, "PauseGame");     // an operation listed in the component's Reflect
//   b->AddListener([] { ... });
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/ui/Sprite.h"

namespace ts {

class UiGraphic;

class UiButton : public Component {
  TS_COMPONENT(UiButton)
 public:
  struct Look {
    Color tint = Color::White();     ///< multiplied into the target graphic's colour, RGBA 0–1
    const Sprite* sprite = nullptr;  // nullptr: the target's own picture
  };
  bool interactable = true;
  Look normal;
  Look pressed{{0.72f, 0.72f, 0.72f, 1}, nullptr};
  Look disabled{{0.55f, 0.55f, 0.55f, 0.6f}, nullptr};
  Ref<UiGraphic> target;

  void AddListener(std::function<void()> handler) { listeners_.push_back(std::move(handler)); }
  // Calls `operation` on `component` at each click; a missing operation logs a warning when
  // clicked.
  void AddCall(Component* component, std::string operation);
  void RemoveAllListeners();
  size_t CallCount() const { return callTargets_.size() + listeners_.size(); }

  // Runs the click (as a press and release over the button would), when interactable.
  void Click();
  bool IsPressed() const { return pressed_; }

  // --- the UI system's side ---
  void SetPressed(bool pressed);
  // Brings the target's look in line with the state.
  void ApplyLook();

  void Awake() override;
  void Reflect(Fields& f) override;

 private:
  UiGraphic* Target();
  std::vector<std::function<void()>> listeners_;
  std::vector<Ref<Component>> callTargets_;
  std::vector<std::string> callOperations_;
  bool pressed_ = false;
  const Sprite* ownSprite_ = nullptr;
  bool ownSpriteKnown_ = false;
};

}  // namespace ts
