#pragma once
// An offscreen framebuffer: a depth texture set up for shadow comparisons (the shadow map). The
// scene itself draws straight into the window, post-process included.
#include <epoxy/gl.h>

namespace ts {

class GlRenderTarget {
 public:
  GlRenderTarget() = default;
  ~GlRenderTarget() { Release(); }
  GlRenderTarget(const GlRenderTarget&) = delete;
  GlRenderTarget& operator=(const GlRenderTarget&) = delete;

  bool CreateShadowMap(int size);
  void Bind() const;
  GLuint Texture() const { return texture_; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  bool Valid() const { return fbo_ != 0; }

 private:
  void Release();
  bool Check();
  GLuint fbo_ = 0, texture_ = 0;
  int width_ = 0, height_ = 0;
};

}  // namespace ts
