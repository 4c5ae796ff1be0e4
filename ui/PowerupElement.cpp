/*
 * Exposes the three widget references as named fields and does nothing else.
 */
#include "ui/PowerupElement.h"

#include "platform/ui/UiButton.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"

namespace ts {

void PowerupElement::Reflect(Fields& f) {
  f("m_button", m_button);
  f("m_text", m_text);
  f("m_useTimeBar", m_useTimeBar);
}

}  // namespace ts
