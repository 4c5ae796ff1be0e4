#include "platform/render/gl/GlTextureCache.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "platform/core/MemorySettings.h"

namespace ts {

namespace {

// Halves an RGBA8 image (each side to at least 1), every texel the mean of the up to 2 × 2
// texels it covers, as a GL driver's own mipmap filter does.
void HalveInto(const uint8_t* src, int w, int h, std::vector<uint8_t>& dst, int& dw, int& dh) {
  dw = std::max(1, w / 2);
  dh = std::max(1, h / 2);
  dst.resize(static_cast<size_t>(dw) * static_cast<size_t>(dh) * 4);
  const int sx = w > 1 ? 2 : 1, sy = h > 1 ? 2 : 1;
  for (int y = 0; y < dh; ++y) {
    const uint8_t* row0 = src + static_cast<size_t>(y * sy) * static_cast<size_t>(w) * 4;
    const uint8_t* row1 = row0 + (sy == 2 ? static_cast<size_t>(w) * 4 : 0);
    uint8_t* out = dst.data() + static_cast<size_t>(y) * static_cast<size_t>(dw) * 4;
    for (int x = 0; x < dw; ++x) {
      const size_t a = static_cast<size_t>(x * sx) * 4, b = a + (sx == 2 ? 4 : 0);
      for (int c = 0; c < 4; ++c)
        out[x * 4 + c] =
            static_cast<uint8_t>((row0[a + c] + row0[b + c] + row1[a + c] + row1[b + c] + 2) / 4);
    }
  }
}

// Uploads the smaller levels of the bound texture, made on the CPU: a software rasterizer
// (llvmpipe) would compile a blit shader for glGenerateMipmap, the biggest cost of the first
// frame there, while halving the few generated textures here takes a millisecond or two.
void UploadMipmaps(const uint8_t* src, int w, int h) {
  std::vector<uint8_t> level[2];
  for (int i = 1; w > 1 || h > 1; ++i) {
    std::vector<uint8_t>& dst = level[i % 2];
    int dw = 0, dh = 0;
    HalveInto(src, w, h, dst, dw, dh);
    glTexImage2D(GL_TEXTURE_2D, i, GL_RGBA8, dw, dh, 0, GL_RGBA, GL_UNSIGNED_BYTE, dst.data());
    src = dst.data();
    w = dw;
    h = dh;
  }
}

// The top level of the bound texture, width × height RGBA.
std::vector<uint8_t> ReadBack(int w, int h) {
  std::vector<uint8_t> rgba(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  return rgba;
}

}  // namespace

GlTextureCache::~GlTextureCache() {
  // The GPU copy is the only one of a released texture's pixels: they go back to it, so that
  // another context can draw it. The other copies go first, and what they and the renderer held
  // goes back to the system, so that reading back does not take the process above its peak.
  std::vector<std::pair<TexturePtr, Entry*>> restore;
  for (auto& [k, e] : entries_) {
    if (!e.id) continue;
    if (TexturePtr t = e.owner.lock(); t && t->PixelsReleased()) {
      restore.emplace_back(std::move(t), &e);
      continue;
    }
    glDeleteTextures(1, &e.id);
  }
  if (!restore.empty()) MemorySettings::ReturnFreeMemory();
  for (auto& [t, e] : restore) {
    glBindTexture(GL_TEXTURE_2D, e->id);
    t->RestorePixels(e->width, e->height, ReadBack(e->width, e->height));
    glDeleteTextures(1, &e->id);
  }
}

void GlTextureCache::Refresh(Entry& e, Texture& t) {
  glBindTexture(GL_TEXTURE_2D, e.id);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  bool changed = false;
  if (t.Width() != e.width || t.Height() != e.height) {
    // Resized: the shared part of the old copy moves into one of the new size.
    const std::vector<uint8_t> old = ReadBack(e.width, e.height);
    std::vector<uint8_t> grown(static_cast<size_t>(t.Width()) * static_cast<size_t>(t.Height()) * 4,
                               0);
    Texture::CopyOverlap(old, e.width, e.height, grown, t.Width(), t.Height());
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t.Width(), t.Height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 grown.data());
    e.width = t.Width();
    e.height = t.Height();
    changed = true;
  }
  for (const Texture::Region& r : t.TakeRegions()) {
    glTexSubImage2D(GL_TEXTURE_2D, 0, r.x, r.y, r.width, r.height, GL_RGBA, GL_UNSIGNED_BYTE,
                    r.rgba.data());
    changed = true;
  }
  if (changed && t.mipmaps) {
    const std::vector<uint8_t> top = ReadBack(e.width, e.height);
    UploadMipmaps(top.data(), e.width, e.height);
  }
  e.version = t.Version();
}

GLuint GlTextureCache::Get(const TexturePtr& t) {
  if (!t) return 0;
  auto [it, fresh] = entries_.try_emplace(t.get());
  Entry& e = it->second;
  bool sameOwner = !e.owner.owner_before(t) && !t.owner_before(e.owner);
  if (t->PixelsReleased()) {
    // Only the cache that made the GPU copy has the pixels.
    if (fresh || !sameOwner || !e.id) {
      if (e.id) glDeleteTextures(1, &e.id);
      entries_.erase(it);
      return 0;
    }
    if (e.version != t->Version()) Refresh(e, *t);
    return e.id;
  }
  if (t->Pixels().empty()) {
    if (fresh) entries_.erase(it);
    return 0;
  }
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
    if (t->mipmaps) UploadMipmaps(t->Pixels().data(), t->Width(), t->Height());
    e.width = t->Width();
    e.height = t->Height();
    if (t->releaseAfterUpload && epoxy_is_desktop_gl()) t->ReleasePixels();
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
