#pragma once
// Screen-space quads drawn over the scene after the post-process, in the order they were queued
// (the UI widgets use it). Positions are screen pixels, origin top-left, y down. The queue holds
// one frame: the renderer draws and empties it every frame (headless it is only emptied).
// Cost: one quad record per call; quads from one texture in a row draw as one call.
#include <cstddef>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/Texture.h"

namespace ts {

class Overlay {
 public:
  struct Quad {
    Vec2 p[4];  // screen pixels, corners in order round the quad
    Vec2 uv[4];
    Color color = Color::White();
    TexturePtr texture;  // none: plain colour
    // 0: the texture is drawn as it is. Above 0: its alpha is a distance field (text) and
    // this is the level of the edge drawn.
    float sdfEdge = 0;
  };

  // Queues a quad for this frame. Texture coordinates: uvMin at the quad's top-left corner.
  static void DrawQuad(Vec2 min, Vec2 max, Color color, const TexturePtr& texture = nullptr,
                       Vec2 uvMin = {0, 0}, Vec2 uvMax = {1, 1});
  // Queues a quad of any four corners (a triangle repeats one), going round it.
  static void DrawCorners(const Vec2 (&p)[4], const Vec2 (&uv)[4], Color color,
                          const TexturePtr& texture, float sdfEdge = 0);
  static size_t QueuedCount() { return quads_.size(); }
  static const std::vector<Quad>& Queued() { return quads_; }

  static void Clear() { quads_.clear(); }

 private:
  // The renderer takes this frame's quads, leaving the queue empty.
  friend class Renderer;
  static void TakeQueued(std::vector<Quad>& out);
  static std::vector<Quad> quads_;
};

}  // namespace ts
