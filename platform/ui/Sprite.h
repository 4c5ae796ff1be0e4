#pragma once
// A picture in the UI atlas: where it sits in the atlas texture and how big it was drawn.
// Sprites live as long as the atlas; re-adding a picture under the same name updates the same
// Sprite, so widgets holding a pointer see the new pixels.
#include <string>

#include "platform/core/Math.h"

namespace ts {

struct Sprite {
  std::string name;
  int width = 0, height = 0;  // pixels of the picture
  Vec2 uvMin, uvMax;          // atlas texture coordinates; uvMin is the picture's top-left
  // Nine-slice borders in picture pixels (left, bottom, right, top): the parts a sliced image
  // keeps unscaled at its edges.
  Vec4 border;
};

}  // namespace ts
