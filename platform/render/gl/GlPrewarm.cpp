#include "platform/render/gl/GlPrewarm.h"

#include <chrono>

#include "platform/render/gl/GlBackend.h"

namespace ts {

namespace {

using Clock = std::chrono::steady_clock;

GLuint MakeTexture(bool repeat, bool mipmaps) {
  const uint8_t pixels[4 * 4 * 4] = {};
  GLuint id = 0;
  glGenTextures(1, &id);
  glBindTexture(GL_TEXTURE_2D, id);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  // Every level given (no glGenerateMipmap, which a software rasterizer runs as a shader).
  for (int level = 0, size = 4; size >= 1 && (level == 0 || mipmaps); ++level, size /= 2)
    glTexImage2D(GL_TEXTURE_2D, level, GL_RGBA8, size, size, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
  const GLint wrap = repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                  mipmaps ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
  return id;
}

}  // namespace

GlPrewarm::GlPrewarm(GlBackend& backend) : b_(backend) {
  constexpr int kLit = GlBackend::kLit, kShadows = GlBackend::kShadows,
                kTextured = GlBackend::kTextured, kParts = GlBackend::kParts;
  // The states each pass sets (see GlBackend::Draw) for what the game draws with: lit and
  // unlit surfaces and models, textured with repeating or clamped textures; decals (lit
  // single meshes with clamped textures, alpha-blended, pulled forward); particles (untextured,
  // additive or alpha-blended); the post-process; the overlay with its atlases. The window's
  // states come first: the offscreen target is drawn into only while a post-process runs.
  items_.push_back({Pass::Shadow, 0, -1, false, Blend::None});
  items_.push_back({Pass::Shadow, 1, -1, false, Blend::None});
  for (bool offscreen : {false, true}) {
    for (int v = 0; v < 16; ++v) {
      const bool lit = (v & kLit) != 0;
      if ((v & kShadows) && !lit) continue;  // shadows are received by lit surfaces only
      for (int t : {-1, 0, 1}) {
        if ((t >= 0) != ((v & kTextured) != 0)) continue;
        items_.push_back({Pass::Opaque, v, t, offscreen, Blend::None});
        if (lit && !(v & kParts) && t != 0) items_.push_back({Pass::Decal, v, t, offscreen, Blend::Alpha});
      }
    }
    items_.push_back({Pass::Particles, 0, -1, offscreen, Blend::OneOne});
    items_.push_back({Pass::Particles, 0, -1, offscreen, Blend::Alpha});
    if (!offscreen) {
      for (int t : {-1, 2, 1}) items_.push_back({Pass::Overlay, 0, t, false, Blend::Alpha});
    }
  }
  items_.push_back({Pass::Post, 0, -1, false, Blend::None});

  textures_ = {MakeTexture(true, true), MakeTexture(false, true), MakeTexture(false, false)};
  target_.EnsureColor(20, 12);
  // One triangle, as a single mesh and as a one-part model.
  mesh_ = std::make_shared<MeshData>();
  mesh_->name = "prewarm";
  mesh_->positions = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
  mesh_->normals = {{0, 0, 1}, {0, 0, 1}, {0, 0, 1}};
  mesh_->uvs = {{0, 0}, {1, 0}, {0, 1}};
  mesh_->colors = {Color::White(), Color::White(), Color::White()};
  mesh_->indices = {0, 1, 2};
}

GlPrewarm::~GlPrewarm() {
  for (GLuint t : textures_)
    if (t) glDeleteTextures(1, &t);
}

bool GlPrewarm::Run(double budgetMs) {
  if (Remaining() == 0) return true;
  const auto start = Clock::now();
  const auto budget = std::chrono::duration<double, std::milli>(budgetMs);
  // What had to wait is tried once per run, before the rest.
  std::vector<Item> retry;
  retry.swap(waiting_);
  for (const Item& item : retry)
    if (!Draw(item)) waiting_.push_back(item);
  bool first = true;
  while (next_ < items_.size() && (first || Clock::now() - start < budget)) {
    first = false;
    const Item& item = items_[next_++];
    if (!Draw(item)) waiting_.push_back(item);
  }
  Restore();
  return Remaining() == 0;
}

bool GlPrewarm::Draw(const Item& item) {
  const bool parts =
      item.pass == Pass::Shadow ? item.program == 1 : (item.program & GlBackend::kParts) != 0;
  if (parts && !b_.partsTexture_) return false;
  const bool surface = item.pass == Pass::Opaque || item.pass == Pass::Decal;

  // The target, and the textures the pass has bound.
  if (item.pass == Pass::Shadow)
    b_.shadowMap_.Bind();
  else if (item.offscreen)
    target_.Bind();
  else
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, 0, 0);
  b_.BindTexture(1, b_.shadowMap_.Texture());
  if (b_.partsTexture_) b_.BindTexture(2, b_.partsTexture_);
  b_.BindTexture(0, item.pass == Pass::Post ? target_.Texture()
                    : item.texture >= 0    ? textures_[static_cast<size_t>(item.texture)]
                                           : 0);

  // Depth, culling, blending and offset as the pass sets them.
  const bool depthTest = item.pass != Pass::Post && item.pass != Pass::Overlay;
  if (depthTest) {
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
  } else {
    glDisable(GL_DEPTH_TEST);
  }
  glDepthMask(item.pass == Pass::Shadow || item.pass == Pass::Opaque ? GL_TRUE : GL_FALSE);
  if (item.pass == Pass::Shadow || item.pass == Pass::Opaque)
    glEnable(GL_CULL_FACE);
  else
    glDisable(GL_CULL_FACE);
  switch (item.blend) {
    case Blend::None:
      glDisable(GL_BLEND);
      break;
    case Blend::Alpha:
      glEnable(GL_BLEND);
      glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
      break;
    case Blend::OneOne:
      glEnable(GL_BLEND);
      glBlendFunc(GL_ONE, GL_ONE);
      break;
  }
  if (item.pass == Pass::Shadow) {
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(2.0f, 4.0f);
  } else if (item.pass == Pass::Decal) {
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(-1.0f, -4.0f);
  } else {
    glDisable(GL_POLYGON_OFFSET_FILL);
  }

  // The program, with the vertex layout it reads.
  GlProgram* program = nullptr;
  if (item.pass == Pass::Shadow)
    program = b_.Depth(parts);
  else if (surface)
    program = b_.Surface(item.program);
  else if (item.pass == Pass::Particles)
    program = &b_.particle_;
  else if (item.pass == Pass::Post)
    program = &b_.post_;
  else
    program = &b_.overlay_;
  if (!program) return true;  // a variant that does not build is logged once and never drawn
  program->Use();

  if (item.pass == Pass::Shadow || surface) {
    const GlMeshCache::Entry* mesh = parts ? b_.meshes_->GetModel(&mesh_, 1) : b_.meshes_->Get(mesh_);
    if (!mesh) return true;
    if (parts) {
      glUniform1i(program->Uniform("uPartBase"), 0);
      glUniform1i(program->Uniform("uPartCount"), 1);
      glBindVertexArray(mesh->vao);
    } else {
      // One instance at the start of the instance buffer, which the next frame fills anew.
      const float instance[GlMeshCache::kInstanceStride / sizeof(float)] = {};
      glBindBuffer(GL_ARRAY_BUFFER, b_.instanceBuffer_);
      glBufferData(GL_ARRAY_BUFFER, sizeof(instance), instance, GL_STREAM_DRAW);
      b_.meshes_->Bind(*mesh, 0);
    }
    glDrawElementsInstanced(GL_TRIANGLES, mesh->indexCount, GL_UNSIGNED_INT, nullptr, 1);
  } else if (item.pass == Pass::Post) {
    glBindVertexArray(b_.emptyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
  } else {
    // Four quad corners in the pass's own buffer, which its next use fills anew.
    const float quad[4 * 9] = {};
    const bool particles = item.pass == Pass::Particles;
    glBindVertexArray(particles ? b_.particleVao_ : b_.overlayVao_);
    glBindBuffer(GL_ARRAY_BUFFER, particles ? b_.particleVbo_ : b_.overlayVbo_);
    glBufferData(GL_ARRAY_BUFFER, sizeof(quad), quad, GL_STREAM_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, b_.quadIndices_);
    glDrawElements(GL_TRIANGLES, 6, GL_UNSIGNED_INT, nullptr);
  }
  return true;
}

void GlPrewarm::Restore() {
  glBindVertexArray(0);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glDisable(GL_POLYGON_OFFSET_FILL);
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
  glActiveTexture(GL_TEXTURE0);
  glUseProgram(0);
  b_.current_ = nullptr;
}

}  // namespace ts

namespace ts {

bool GlBackend::PrewarmSome(double budgetMs) {
  if (!ready_) return true;
  if (!prewarm_) prewarm_ = std::make_shared<GlPrewarm>(*this);
  return prewarm_->Run(budgetMs);
}

}  // namespace ts
