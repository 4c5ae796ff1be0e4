/*
 * Runs a button's handlers and named operations on a click and shows its state on the target
 * graphic. SetPressed and Awake pass through ApplyLook, which picks a look and swaps the sprite in
 * or out. Because interactable is a plain field, a change to it shows only at the next ApplyLook.
 */
#include "platform/ui/UiButton.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/UiGraphic.h"
#include "platform/ui/UiImage.h"

namespace ts {

void UiButton::AddCall(Component* component, std::string operation) {
  // The two lists are parallel: entry i of one belongs to entry i of the other, so they must grow
  // and clear together.
  callTargets_.emplace_back(component);
  callOperations_.push_back(std::move(operation));
}

void UiButton::RemoveAllListeners() {
  listeners_.clear();
  callTargets_.clear();
  callOperations_.clear();
}

void UiButton::Click() {
  if (!interactable || !IsActiveAndEnabled()) return;
  // Copies: a handler may rewire the button or destroy it.
  auto listeners = listeners_;
  auto targets = callTargets_;
  auto operations = callOperations_;
  // Copied too, since the warnings below may run after a handler has destroyed the button.
  std::string name = gameObject()->Name();
  for (auto& handler : listeners)
    if (handler) handler();
  for (size_t i = 0; i < targets.size(); ++i) {
    Component* c = targets[i].get();
    if (!c) {
      Log::Warning("UI: button " + name + ": the component for " + operations[i] + " is gone");
    } else if (!c->CallMethod(operations[i])) {
      Log::Warning("UI: button " + name + ": " + c->TypeName() + " has no operation " +
                   operations[i]);
    }
  }
}

void UiButton::SetPressed(bool pressed) {
  pressed_ = pressed;
  ApplyLook();
}

UiGraphic* UiButton::Target() {
  if (!target) target = GetComponent<UiImage>();
  return target.get();
}

void UiButton::ApplyLook() {
  UiGraphic* g = Target();
  if (!g) return;
  // Disabled wins over pressed, so a button switched off while held shows the disabled look.
  const Look& look = !interactable ? disabled : pressed_ ? pressed : normal;
  g->stateTint = look.tint;
  auto* image = dynamic_cast<UiImage*>(g);
  if (!image) return;
  if (look.sprite) {
    // The target's own picture is saved only on the first swap. Going from a pressed sprite
    // straight to a disabled one would otherwise save the pressed sprite as the original.
    if (!ownSpriteKnown_) {
      ownSprite_ = image->sprite;
      ownSpriteKnown_ = true;
    }
    image->sprite = look.sprite;
  } else if (ownSpriteKnown_) {
    image->sprite = ownSprite_;
    // Forgotten after restoring, so a picture assigned to the image in between is the one saved at
    // the next swap.
    ownSpriteKnown_ = false;
  }
}

void UiButton::Awake() {
  ApplyLook();
}

void UiButton::Reflect(Fields& f) {
  f("interactable", interactable);
  f("target", target);
  f("onClick", callTargets_);
  f("normalTint", normal.tint);
  f("pressedTint", pressed.tint);
  f("disabledTint", disabled.tint);
  f("normal", normal);
  f("pressed", pressed);
  f("disabled", disabled);
  f("listeners", listeners_);
  f("onClickOperations", callOperations_);
  // The target's own picture while a look's sprite stands in for it (the copied target shows
  // the stand-in too).
  f("ownSprite", ownSprite_);
  f("ownSpriteKnown", ownSpriteKnown_);
}

}  // namespace ts
