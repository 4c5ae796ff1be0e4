#pragma once
// Draws every shader program and pipeline state the frame's passes can use once, so that none
// is first met in the middle of play. A GL driver may compile a program only when it is first
// drawn with, and a software rasterizer (llvmpipe) compiles a new fragment function for every
// combination of program, blend, depth state, target format and sampled texture kind: met for
// the first time (the first decal, the first particle-kind mesh, the killing spree's
// post-process that moves the scene to an offscreen target) each costs several milliseconds.
//
// Each state is drawn with a zero viewport, so the driver builds all it needs while no pixel
// changes. The work is split into steps, so a frame loop can spend only its idle time on it.
#include <epoxy/gl.h>

#include <array>
#include <cstddef>
#include <vector>

#include "platform/core/MeshData.h"
#include "platform/render/gl/GlRenderTarget.h"

namespace ts {

class GlBackend;

class GlPrewarm {
 public:
  explicit GlPrewarm(GlBackend& backend);
  ~GlPrewarm();
  GlPrewarm(const GlPrewarm&) = delete;
  GlPrewarm& operator=(const GlPrewarm&) = delete;

  // Draws states for about `budgetMs` (at least one); true once every state has been drawn.
  bool Run(double budgetMs);
  size_t Remaining() const { return items_.size() - next_ + waiting_.size(); }

 private:
  enum class Pass { Shadow, Opaque, Decal, Particles, Post, Overlay };
  enum class Blend { None, Alpha, OneOne };
  struct Item {
    Pass pass;
    int program;       // the surface variant bits, or for the shadow pass 1 with parts
    int texture;       // index into textures_, or -1 for none
    bool offscreen;    // into a colour target (the post-process's) instead of the window
    Blend blend;
  };
  // False when the item cannot be drawn yet (the parts texture is not made until a model is
  // drawn); it is tried again later.
  bool Draw(const Item& item);
  void Restore();

  GlBackend& b_;
  std::vector<Item> items_;
  size_t next_ = 0;
  std::vector<Item> waiting_;
  MeshPtr mesh_;
  // Textures sampled the ways the game's are: repeating with mipmaps (surfaces), clamped with
  // mipmaps (decals), clamped without (atlases).
  std::array<GLuint, 3> textures_{};
  // The formats of the post-process's colour target, small; its texture is sampled like the
  // real one (not a power of two).
  GlRenderTarget target_;
};

}  // namespace ts
