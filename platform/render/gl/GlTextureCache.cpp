#include "platform/render/gl/GlTextureCache.h"

namespace ts {

GlTextureCache::~GlTextureCache() {
  for (auto& [k, e] : entries_)
    if (e.id) glDeleteTextures(1, &e.id);
}

GLuint GlTextureCache::Get(const TexturePtr& t) {
  if (!t || t->Pixels().empty()) return 0;
  auto [it, fresh] = entries_.try_emplace(t.get());
  Entry& e = it->second;
  bool sameOwner = !e.owner.owner_before(t) && !t.owner_before(e.owner);
  if (fresh || !sameOwner || e.version != t->Version()) {
    e.owner = t;
    e.version = t->Version();
    if (!e.id) glGenTextures(1, &e.id);
    glBindTexture(GL_TEXTURE_2D, e.id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t->Width(), t->Height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 t->Pixels().data());
    GLint wrap = t->repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    GLint mag = t->linear ? GL_LINEAR : GL_NEAREST;
    GLint min =
        t->mipmaps ? (t->linear ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_NEAREST) : mag;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, mag);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, min);
    if (t->mipmaps) glGenerateMipmap(GL_TEXTURE_2D);
  }
  return e.id;
}

void GlTextureCache::Sweep() {
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (it->second.owner.expired()) {
      if (it->second.id) glDeleteTextures(1, &it->second.id);
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace ts
