/*
 * Turns a survey of what the scenes draw into a queue of GL states and draws each one once with a
 * tiny mesh or quad. Prepare() works out pass, program, sampling and blend, and Add() keeps one
 * item per packed key. Run() feeds the queue to Draw(), which uses the backend's own programs,
 * buffers and shadow map, and finishes with Restore(). Frames report their states through
 * GlBackend::Met(), which marks the same known_ table, so Run() skips what a frame has already
 * drawn.
 */
#include "platform/render/gl/GlPrewarm.h"

#include <chrono>

#include "platform/core/Log.h"
#include "platform/render/gl/GlBackend.h"

namespace ts {

namespace {

using Clock = std::chrono::steady_clock;

// With mipmaps the loop uploads sizes 4, 2 and 1 as levels 0 to 2; without them it stops after
// level 0. The smaller levels read the front of the same 64 bytes. The new texture is left bound
// on the active unit.
GLuint MakeTexture(bool repeat, bool mipmaps, bool linear) {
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
  // As GlTextureCache sets them.
  const GLint mag = linear ? GL_LINEAR : GL_NEAREST;
  // A mipmap filter is chosen only when the smaller levels were uploaded; with level 0 alone it
  // would leave the texture incomplete.
  const GLint min = mipmaps ? (linear ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_NEAREST) : mag;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, mag);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, min);
  return id;
}

}  // namespace

// Fills only the CPU side; the mesh cache makes the GPU copies when Draw() first asks for them.
// The cache holds its meshes weakly, so mesh_ is what keeps this one alive.
GlPrewarm::GlPrewarm(GlBackend& backend) : b_(backend) {
  // One triangle, as a single mesh and as a one-part model.
  mesh_ = std::make_shared<MeshData>();
  mesh_->name = "prewarm";
  mesh_->positions = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
  mesh_->normals = {{0, 0, 1}, {0, 0, 1}, {0, 0, 1}};
  mesh_->uvs = {{0, 0}, {1, 0}, {0, 1}};
  mesh_->colors = {Color::White(), Color::White(), Color::White()};
  mesh_->indices = {0, 1, 2};
}

// Needs the GL context still current. The mesh's GPU copies belong to the mesh cache and are not
// freed here.
GlPrewarm::~GlPrewarm() {
  for (auto& [code, t] : textures_)
    if (t) glDeleteTextures(1, &t);
}

// Undoes SamplingCode(): 6 is mipmaps (2) plus linear (4) without repeat (1). The map lookup
// inserts 0 for a new code, which doubles as the mark for a texture not made yet.
GLuint GlPrewarm::TextureFor(int sampling) {
  if (sampling == kNoTexture) return 0;
  GLuint& t = textures_[sampling];
  if (!t) t = MakeTexture((sampling & 1) != 0, (sampling & 2) != 0, (sampling & 4) != 0);
  return t;
}

// queued_ is never cleared, so a key enters items_ at most once however often Prepare() runs. Keys
// index tables of 1 << 14 bits, so the program must fit in 4 bits. The untextured overlay with
// alpha blending packs to 6 + (8 << 7) + (1 << 11) = 3078.
void GlPrewarm::Add(const Item& item) {
  const uint32_t key = item.Key();
  if (known_[key] || queued_[key]) return;
  queued_[key] = true;
  items_.push_back(item);
}

// Marking the key first means a state is reported at most once. While anything remains to be
// prepared, the state may simply not have had its turn, so it is not counted.
void GlPrewarm::MetFirst(const Item& item) {
  known_[item.Key()] = true;
  if (Remaining() > 0) return;
  ++unprepared_;
  Log::Info("Renderer: a drawing state no survey foresaw was first drawn in play (pass " +
            std::to_string(static_cast<int>(item.pass)) + ", program " +
            std::to_string(item.program) + ", sampling " + std::to_string(item.sampling) +
            ", blend " + std::to_string(static_cast<int>(item.blend)) + ")");
}

// Only queues, with no GL calls, so it can be called again for further scenes; repeats are dropped
// by Add().
void GlPrewarm::Prepare(const DrawStates& states) {
  constexpr int kLit = GlBackend::kLit, kShadows = GlBackend::kShadows,
                kTextured = GlBackend::kTextured, kParts = GlBackend::kParts;
  // The states each pass sets (see GlBackend::Draw) for what the scenes draw with.
  std::vector<bool> shadowed;
  // Holds one entry for each shadow setting in use. With neither flag set, the loop over it queues
  // no surface state.
  if (states.shadows) shadowed.push_back(true);
  if (states.unshadowed) shadowed.push_back(false);
  for (const DrawStates::Surface& s : states.surfaces) {
    const bool lit = s.kind == Material::Kind::Lit || s.kind == Material::Kind::Decal;
    Pass pass = Pass::Opaque;
    Blend blend = Blend::None;
    if (s.kind == Material::Kind::Decal) {
      pass = Pass::Decal;
      blend = Blend::Alpha;
    } else if (s.kind == Material::Kind::Particle) {
      pass = Pass::Transparent;
      blend = s.additive ? Blend::SrcAlphaOne : Blend::Alpha;
    }
    for (bool shadows : shadowed) {
      // The shadow bit is set only together with the lit bit, because the shader computes its
      // shadow coordinate inside the LIT block. For a surface that takes no shadows both rounds
      // give the same key, and Add() drops the second.
      const int variant = (lit ? kLit : 0) | (s.texture.textured ? kTextured : 0) |
                          (s.parts ? kParts : 0) |
                          (lit && s.receiveShadows && shadows ? kShadows : 0);
      Add({pass, variant, SamplingCode(s.texture), blend});
    }
    if (states.shadows && s.castShadows)
      Add({Pass::Shadow, s.parts ? 1 : 0, kNoTexture, Blend::None});
  }
  for (const DrawStates::Particles& p : states.particles)
    Add({Pass::Particles, 0, SamplingCode(p.texture), p.additive ? Blend::OneOne : Blend::Alpha});
  // The overlay draws untextured quads, the UI atlas (clamped, no mipmaps) and pictures of
  // their own (clamped, with mipmaps).
  Add({Pass::Overlay, 0, kNoTexture, Blend::Alpha});
  // These two give sampling codes 4 (linear) and 6 (mipmaps and linear).
  Add({Pass::Overlay, 0, SamplingCode({true, false, false, true}), Blend::Alpha});
  Add({Pass::Overlay, 0, SamplingCode({true, false, true, true}), Blend::Alpha});
  if (states.postProcess) Add({Pass::Post, 0, kNoTexture, Blend::Multiply});
}

// The clock is checked between draws, so the last draw may overrun the budget. Retried items are
// not timed at all.
bool GlPrewarm::Run(double budgetMs) {
  if (Remaining() == 0) return true;
  const auto start = Clock::now();
  const auto budget = std::chrono::duration<double, std::milli>(budgetMs);
  // What had to wait is tried once per run, before the rest.
  std::vector<Item> retry;
  // Swapping empties waiting_, so items that fail again can be pushed back while the loop walks
  // the old list, and none is tried twice in one run.
  retry.swap(waiting_);
  for (const Item& item : retry)
    if (!known_[item.Key()] && !Draw(item)) waiting_.push_back(item);
  // Stays true until a queued item is really drawn, so even a budget of 0 makes progress; skipped
  // items do not use it up.
  bool first = true;
  while (next_ < items_.size() && (first || Clock::now() - start < budget)) {
    const Item item = items_[next_++];
    if (known_[item.Key()]) continue;  // a frame drew with it meanwhile
    first = false;
    if (!Draw(item)) waiting_.push_back(item);
  }
  Restore();
  return Remaining() == 0;
}

// Returns false only for a parts item with no parts texture, before any GL state or known_ is
// touched. A missing program or mesh returns true, since trying again would not help.
bool GlPrewarm::Draw(const Item& item) {
  const bool parts =
      item.pass == Pass::Shadow ? item.program == 1 : (item.program & GlBackend::kParts) != 0;
  if (parts && !b_.partsTexture_) return false;
  const bool surface =
      item.pass == Pass::Opaque || item.pass == Pass::Decal || item.pass == Pass::Transparent;

  // The target, and the textures the pass has bound.
  if (item.pass == Pass::Shadow)
    b_.shadowMap_.Bind();
  else
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
  // Has to come after the shadow map's Bind(), which sets the viewport to the map's size.
  glViewport(0, 0, 0, 0);
  b_.BindTexture(1, b_.shadowMap_.Texture());
  if (b_.partsTexture_) b_.BindTexture(2, b_.partsTexture_);
  b_.BindTexture(0, TextureFor(item.sampling));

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
  // Each blend function is part of the state being prepared. OneOne suits particles whose shader
  // has already multiplied colour by alpha; SrcAlphaOne leaves that to the blending.
  switch (item.blend) {
    case Blend::None:
      glDisable(GL_BLEND);
      break;
    case Blend::Alpha:
      glEnable(GL_BLEND);
      glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
      break;
    case Blend::SrcAlphaOne:
      glEnable(GL_BLEND);
      glBlendFunc(GL_SRC_ALPHA, GL_ONE);
      break;
    case Blend::OneOne:
      glEnable(GL_BLEND);
      glBlendFunc(GL_ONE, GL_ONE);
      break;
    // The result is the frame's colour times the shader's output, so an output of 1 leaves the
    // frame unchanged.
    case Blend::Multiply:
      glEnable(GL_BLEND);
      glBlendFunc(GL_ZERO, GL_SRC_COLOR);
      break;
  }
  // Positive offsets push shadow depths away from the light; negative ones pull decals towards the
  // viewer so that they pass the depth test against the surface beneath.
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
  // Set before the early returns below, so a state whose program or mesh is missing also counts as
  // dealt with.
  known_[item.Key()] = true;
  if (!program) return true;  // a variant that does not build is logged once and never drawn
  program->Use();

  if (item.pass == Pass::Shadow || surface) {
    const GlMeshCache::Entry* mesh =
        parts ? b_.meshes_->GetModel(&mesh_, 1) : b_.meshes_->Get(mesh_);
    if (!mesh) return true;
    if (parts) {
      // With base 0, one part and one instance, the shader reads entry 0 of the parts texture,
      // texels 0 to 4.
      glUniform1i(program->Uniform("uPartBase"), 0);
      glUniform1i(program->Uniform("uPartCount"), 1);
      glBindVertexArray(mesh->vao);
    } else {
      // One instance at the start of the instance buffer, which the next frame fills anew.
      const float instance[GlMeshCache::kInstanceStride / sizeof(float)] = {};
      // 80 bytes are 20 floats: 16 for the matrix and 4 for the colour.
      glBindBuffer(GL_ARRAY_BUFFER, b_.instanceBuffer_);
      glBufferData(GL_ARRAY_BUFFER, sizeof(instance), instance, GL_STREAM_DRAW);
      b_.meshes_->Bind(*mesh, 0);
    }
    glDrawElementsInstanced(GL_TRIANGLES, mesh->indexCount, GL_UNSIGNED_INT, nullptr, 1);
  } else if (item.pass == Pass::Post) {
    // The post vertex shader builds its corners from gl_VertexID and reads no attributes, but a
    // core profile still needs a vertex array bound to draw.
    glBindVertexArray(b_.emptyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
  } else {
    // Four quad corners in the pass's own buffer, which its next use fills anew.
    const float quad[4 * 9] = {};
    // Nine floats a corner: position 3, uv 2, colour 4.
    const bool particles = item.pass == Pass::Particles;
    glBindVertexArray(particles ? b_.particleVao_ : b_.overlayVao_);
    glBindBuffer(GL_ARRAY_BUFFER, particles ? b_.particleVbo_ : b_.overlayVbo_);
    glBufferData(GL_ARRAY_BUFFER, sizeof(quad), quad, GL_STREAM_DRAW);
    // The index buffer binding is stored in the vertex array, so this must follow
    // glBindVertexArray.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, b_.quadIndices_);
    glDrawElements(GL_TRIANGLES, 6, GL_UNSIGNED_INT, nullptr);
  }
  return true;
}

// Depth writes go back on because a depth clear obeys the mask and would otherwise do nothing.
// Viewport, depth test and culling stay as the last draw left them, so a frame must set its own.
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

// True means nothing is left to do, so a caller waiting for the end also stops when there is no
// prewarmer.
bool GlBackend::PrewarmSome(double budgetMs) {
  if (!ready_ || !prewarm_) return true;
  return prewarm_->Run(budgetMs);
}

void GlBackend::Prepare(const DrawStates& states) {
  if (prewarm_) prewarm_->Prepare(states);
}

int GlBackend::UnpreparedStatesMet() const {
  return prewarm_ ? prewarm_->UnpreparedMet() : 0;
}

// A null `texture` and a pointer to an empty TexturePtr both count as untextured.
void GlBackend::Met(GlPrewarm::Pass pass, int program, const TexturePtr* texture,
                    GlPrewarm::Blend blend) {
  if (!prewarm_) return;
  const int sampling = texture && *texture
                           ? GlPrewarm::SamplingCode(DrawStates::Sampling::Of(*texture))
                           : GlPrewarm::kNoTexture;
  prewarm_->Met({pass, program, sampling, blend});
}

}  // namespace ts
