/*
 * Collects quads in one static list, in call order, until the renderer takes them all at once.
 */
#include "platform/render/Overlay.h"

namespace ts {

std::vector<Overlay::Quad> Overlay::quads_;

void Overlay::DrawQuad(Vec2 min, Vec2 max, Color color, const TexturePtr& texture, Vec2 uvMin,
                       Vec2 uvMax) {
  Quad q;
  q.p[0] = min;
  q.p[1] = {max.x, min.y};
  q.p[2] = max;
  q.p[3] = {min.x, max.y};
  q.uv[0] = uvMin;
  q.uv[1] = {uvMax.x, uvMin.y};
  q.uv[2] = uvMax;
  q.uv[3] = {uvMin.x, uvMax.y};
  q.color = color;
  q.texture = texture;
  quads_.push_back(std::move(q));
}

void Overlay::DrawCorners(const Vec2 (&p)[4], const Vec2 (&uv)[4], Color color,
                          const TexturePtr& texture, float sdfEdge) {
  Quad q;
  for (int i = 0; i < 4; ++i) {
    q.p[i] = p[i];
    q.uv[i] = uv[i];
  }
  q.color = color;
  q.texture = texture;
  q.sdfEdge = sdfEdge;
  quads_.push_back(std::move(q));
}

// Swapping hands over the quads without copying them and leaves the queue the storage of the
// caller's old list, so both buffers are reused from frame to frame.
void Overlay::TakeQueued(std::vector<Quad>& out) {
  out.clear();
  out.swap(quads_);
}

}  // namespace ts
