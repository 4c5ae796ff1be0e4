#include "platform/ui/UiOutline.h"

namespace ts {

void UiOutline::Reflect(Fields& f) {
  f("mode", mode);
  f("effectColor", effectColor);
  Vec3 d{distance.x, distance.y, 0};
  f("distance", d);
  distance = {d.x, d.y};
}

}  // namespace ts
