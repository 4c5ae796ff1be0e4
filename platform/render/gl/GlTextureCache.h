#pragma once
// GPU copies of textures, made on first use and refreshed when the texture's version changes;
// copies of textures that no longer exist are freed by Sweep(). A texture that releases its
// pixels after the upload (Texture::releaseAfterUpload, desktop GL only: the copy is read back
// with glGetTexImage) is refreshed by region, resized on the GPU, and given its pixels back
// when the cache goes.
#include <epoxy/gl.h>

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "platform/render/Texture.h"

namespace ts {

class GlTextureCache {
 public:
  GlTextureCache() = default;
  ~GlTextureCache();
  GlTextureCache(const GlTextureCache&) = delete;
  GlTextureCache& operator=(const GlTextureCache&) = delete;

  // The GL texture of `texture` (0 for none).
  GLuint Get(const TexturePtr& texture);
  void Sweep();

 private:
  struct Entry {
    std::weak_ptr<Texture> owner;
    uint32_t version = 0;
    GLuint id = 0;
    int width = 0, height = 0;  // of the GPU copy's top level
  };
  // Brings the GPU copy of a texture whose pixels are released up to date.
  void Refresh(Entry& e, Texture& t);
  std::unordered_map<const Texture*, Entry> entries_;
};

}  // namespace ts
