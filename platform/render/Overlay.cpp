#include "platform/render/Overlay.h"

namespace ts {

std::vector<Overlay::Quad> Overlay::quads_;

void Overlay::DrawQuad(Vec2 min, Vec2 max, Color color, const TexturePtr& texture, Vec2 uvMin,
                       Vec2 uvMax) {
  quads_.push_back(Quad{min, max, uvMin, uvMax, color, texture});
}

void Overlay::TakeQueued(std::vector<Quad>& out) {
  out.clear();
  out.swap(quads_);
}

}  // namespace ts
