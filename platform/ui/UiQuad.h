#pragma once
// One textured quad of UI geometry, in whatever space its builder works in (widget-local canvas
// units while a widget builds it, window pixels when it is handed to the overlay). Corners run
// bottom-left, bottom-right, top-right, top-left in canvas space; a triangle repeats a corner.
#include "platform/core/Math.h"

namespace ts {

struct UiQuad {
  Vec2 p[4];
  Vec2 uv[4];
  Color color;
  // 0: the texture's colour and alpha are used as they are. Above 0: the texture's alpha holds
  // a distance field and this is the edge level drawn (text; smaller is bolder, an outline).
  float sdfEdge = 0;

  // An axis-aligned quad from `min` to `max` with atlas coordinates uvMin (top-left) to uvMax.
  static UiQuad Rect(Vec2 min, Vec2 max, Vec2 uvMin, Vec2 uvMax, Color color, float sdf = 0) {
    UiQuad q;
    q.p[0] = {min.x, min.y};
    q.p[1] = {max.x, min.y};
    q.p[2] = {max.x, max.y};
    q.p[3] = {min.x, max.y};
    q.uv[0] = {uvMin.x, uvMax.y};
    q.uv[1] = {uvMax.x, uvMax.y};
    q.uv[2] = {uvMax.x, uvMin.y};
    q.uv[3] = {uvMin.x, uvMin.y};
    q.color = color;
    q.sdfEdge = sdf;
    return q;
  }
};

}  // namespace ts
