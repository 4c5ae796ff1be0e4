#pragma once
// The widgets of one powerup button on the HUD: the button that uses the powerup, its count
// label ("x3") and its wait bar, an image drawn by fill amount that is full right after any
// powerup use and drains with the HUD's status refresh.
#include "platform/core/Component.h"

namespace ts {

class UiButton;
class UiText;
class UiImage;

class PowerupElement : public Component {
  TS_COMPONENT(PowerupElement)

 public:
  Ref<UiButton> m_button;
  Ref<UiText> m_text;
  Ref<UiImage> m_useTimeBar;

  void Reflect(Fields& f) override;
};

}  // namespace ts
