/*
 * Passes the fields that drawing widgets share to reflection.
 */
#include "platform/ui/UiGraphic.h"

namespace ts {

void UiGraphic::Reflect(Fields& f) {
  f("color", color);
  f("raycastTarget", raycastTarget);
  f("stateTint", stateTint);
}

}  // namespace ts
