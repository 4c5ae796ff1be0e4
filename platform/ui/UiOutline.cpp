/*
 * Passes the effect's three settings to a field visitor by name.
 */
#include "platform/ui/UiOutline.h"

namespace ts {

void UiOutline::Reflect(Fields& f) {
  f("mode", mode);
  f("effectColor", effectColor);
  f("distance", distance);
}

}  // namespace ts
