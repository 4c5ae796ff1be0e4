#pragma once
// Screen-space quads drawn over the scene after the post-process, in the order they were queued
// (the UI widgets use it). Positions are screen pixels, origin top-left, y down. The queue holds
// one frame: the renderer draws and empties it every frame (headless it is only emptied).
#include <cstddef>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/Texture.h"

namespace ts {

class Overlay {
 public:
  struct Quad {
    Vec2 min, max;  // screen pixels
    Vec2 uvMin{0, 0}, uvMax{1, 1};
    Color color = Color::White();
    TexturePtr texture;  // none: plain colour
  };

  // Queues a quad for this frame. Texture coordinates: uvMin at the quad's top-left corner.
  static void DrawQuad(Vec2 min, Vec2 max, Color color, const TexturePtr& texture = nullptr,
                       Vec2 uvMin = {0, 0}, Vec2 uvMax = {1, 1});
  static size_t QueuedCount() { return quads_.size(); }
  static const std::vector<Quad>& Queued() { return quads_; }

  // Renderer side: takes this frame's quads, leaving the queue empty.
  static void TakeQueued(std::vector<Quad>& out);
  static void Clear() { quads_.clear(); }

 private:
  static std::vector<Quad> quads_;
};

}  // namespace ts
