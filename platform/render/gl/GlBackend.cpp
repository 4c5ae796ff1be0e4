/*
 * Turns one RenderFrame into OpenGL calls. Init builds the first programs and the buffers; until
 * it succeeds, Draw only clears the window to black. Draw uploads the frame's instances once, then
 * runs the shadow, opaque, transparent, post and overlay passes in that order, with the passes
 * that have nothing to draw left out. The passes share one record of the bound program, a
 * per-variant stamp saying which frame's uniforms a program holds, and one index buffer for all
 * quads. Meshes and textures come from caches that are swept at the start of a frame, before a
 * pass asks for an entry.
 */
#include "platform/render/gl/GlBackend.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/core/Log.h"
#include "platform/render/FrameCollector.h"
#include "platform/render/Material.h"
#include "platform/render/gl/GlShaderSources.h"

namespace ts {

// The frame's instances are copied to the GPU as raw bytes, so a stride that differs from the
// struct's size would shift every instance after the first.
static_assert(sizeof(RenderFrame::Instance) == GlMeshCache::kInstanceStride,
              "instance layout must match the vertex attributes");
static_assert(sizeof(RenderFrame::ParticleVertex) == 9 * sizeof(float),
              "particle vertex layout must match the vertex attributes");

namespace {

constexpr GLsizei kQuadVertexStride = 9 * sizeof(float);  // position, uv, colour

// The attribute pointers go into the bound vertex array and remember the buffer bound to
// GL_ARRAY_BUFFER, so both must be bound before the call. Offsets count floats: uv starts at float
// 3 (byte 12), colour at float 5 (byte 20).
void SetupQuadAttributes() {
  auto at = [](size_t floats) { return reinterpret_cast<const void*>(floats * sizeof(float)); };
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, kQuadVertexStride, at(0));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, kQuadVertexStride, at(3));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, kQuadVertexStride, at(5));
}

// Replaces the store but keeps the buffer's name, so vertex arrays that refer to it stay valid.
// The buffer is left bound to GL_ARRAY_BUFFER, and the store is at least 16 bytes even for an
// empty list.
void Upload(GLuint buffer, const void* data, size_t bytes) {
  glBindBuffer(GL_ARRAY_BUFFER, buffer);
  // A fresh store each frame lets the driver keep drawing from last frame's copy.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(std::max<size_t>(bytes, 16)), nullptr,
               GL_STREAM_DRAW);
  if (bytes) glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), data);
}

}  // namespace

GlBackend::~GlBackend() {
  // The prewarmer was built on a reference to this backend, so this share of it is let go first,
  // while everything else still exists.
  prewarm_.reset();
  meshes_.reset();
  if (partsTexture_) glDeleteTextures(1, &partsTexture_);
  // After an Init that stopped early some of these names are still 0; those are passed over.
  GLuint buffers[] = {instanceBuffer_, particleVbo_, overlayVbo_, quadIndices_};
  for (GLuint b : buffers)
    if (b) glDeleteBuffers(1, &b);
  GLuint vaos[] = {particleVao_, overlayVao_, emptyVao_};
  for (GLuint v : vaos)
    if (v) glDeleteVertexArrays(1, &v);
}

bool GlBackend::Init() {
  // The variant nearly every level draws with, built now so that a context that cannot run
  // the surfaces is found at once; the others are built when first drawn with.
  bool ok = Surface(kLit | kShadows | kTextured) != nullptr;
  // The call stands to the left of `ok`, here and below, so that each program is tried even after
  // an earlier one has failed.
  ok = Depth(false) != nullptr && ok;
  ok = particle_.Build("particle", GlShaderSources::kParticleVertex,
                       GlShaderSources::kParticleFragment, es_) &&
       ok;
  ok = post_.Build("post", GlShaderSources::kPostVertex, GlShaderSources::kPostFragment, es_) && ok;
  ok = overlay_.Build("overlay", GlShaderSources::kOverlayVertex, GlShaderSources::kOverlayFragment,
                      es_) &&
       ok;
  // ready_ stays false on this and the later early returns, which keeps Draw to its plain clear.
  if (!ok) return false;

  // A sampler's unit is stored in the program, so setting it once here lasts for the program's
  // life.
  particle_.Use();
  glUniform1i(particle_.Uniform("uTexture"), 0);
  overlay_.Use();
  glUniform1i(overlay_.Uniform("uTexture"), 0);
  // The binding and current_ are cleared together; if they disagreed, Use could skip a program
  // that is not really bound.
  glUseProgram(0);
  current_ = nullptr;

  glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxTextureSize_);
  glGenBuffers(1, &instanceBuffer_);
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
  // Room for one instance, so that the buffer has a store before the first frame's upload replaces
  // it.
  glBufferData(GL_ARRAY_BUFFER, GlMeshCache::kInstanceStride, nullptr, GL_STREAM_DRAW);
  meshes_ = std::make_unique<GlMeshCache>(instanceBuffer_);

  glGenVertexArrays(1, &particleVao_);
  glGenBuffers(1, &particleVbo_);
  glBindVertexArray(particleVao_);
  glBindBuffer(GL_ARRAY_BUFFER, particleVbo_);
  glBufferData(GL_ARRAY_BUFFER, 16, nullptr, GL_STREAM_DRAW);
  SetupQuadAttributes();
  glGenVertexArrays(1, &overlayVao_);
  glGenBuffers(1, &overlayVbo_);
  glBindVertexArray(overlayVao_);
  glBindBuffer(GL_ARRAY_BUFFER, overlayVbo_);
  glBufferData(GL_ARRAY_BUFFER, 16, nullptr, GL_STREAM_DRAW);
  SetupQuadAttributes();
  // A core profile context draws nothing without a vertex array bound, so the post pass, which
  // reads no attributes, binds this empty one.
  glGenVertexArrays(1, &emptyVao_);
  glBindVertexArray(0);
  glGenBuffers(1, &quadIndices_);
  EnsureQuadIndices(1024);

  // The smallest map shows that the context can draw shadows; the first frame makes it the
  // size its view needs (making the largest here cost the start 10-15 ms on a CPU rasterizer).
  if (!shadowMap_.CreateShadowMap(FrameCollector::kMinShadowMapSize)) return false;
  prewarm_ = std::make_shared<GlPrewarm>(*this);
  GLenum err = glGetError();
  if (err != GL_NO_ERROR) {
    Log::Error("Renderer: GL error " + std::to_string(err) + " while setting up");
    return false;
  }
  ready_ = true;
  return true;
}

// Grows the index buffer shared by particles and overlay to at least `quads` quads; it never
// shrinks. The buffer keeps its name, so vertex arrays that already hold it see the new indices.
// Each quad's four vertices must run around its edge, as the two triangles share the diagonal from
// corner 0 to corner 2.
void GlBackend::EnsureQuadIndices(size_t quads) {
  if (quads <= quadIndexCapacity_) return;
  // At least doubling keeps regrowth rare: with room for 1024 quads, a request for 1500 makes room
  // for 2048.
  size_t cap = std::max<size_t>(quads, quadIndexCapacity_ * 2);
  std::vector<uint32_t> idx;
  idx.reserve(cap * 6);
  for (uint32_t q = 0; q < cap; ++q) {
    // Quad 1 starts at vertex 4 and gets the indices 4, 5, 6 and 4, 6, 7.
    uint32_t b = q * 4;
    idx.insert(idx.end(), {b, b + 1, b + 2, b, b + 2, b + 3});
  }
  // Filled through a neutral target: the element binding belongs to whichever vertex array is
  // bound.
  glBindBuffer(GL_COPY_WRITE_BUFFER, quadIndices_);
  glBufferData(GL_COPY_WRITE_BUFFER, static_cast<GLsizeiptr>(idx.size() * sizeof(uint32_t)),
               idx.data(), GL_STATIC_DRAW);
  glBindBuffer(GL_COPY_WRITE_BUFFER, 0);
  quadIndexCapacity_ = cap;
}

// Puts the active unit back to 0, so that code which binds without choosing a unit does not
// disturb the shadow map on unit 1 or the parts on unit 2.
void GlBackend::BindTexture(GLuint unit, GLuint id) {
  glActiveTexture(GL_TEXTURE0 + unit);
  glBindTexture(GL_TEXTURE_2D, id);
  glActiveTexture(GL_TEXTURE0);
}

// The variant bits are the slot's index: lit, shadowed and textured is 1 + 2 + 4 = 7, and all four
// bits give 15, the last of the 16 slots.
GlProgram* GlBackend::Surface(int variant) {
  ProgramSlot& slot = surfaces_[static_cast<size_t>(variant)];
  if (!slot.built) {
    // Marked before the build, so a variant that fails is not compiled again for every batch that
    // wants it.
    slot.built = true;
    std::string defines;
    if (variant & kLit) defines += "#define LIT\n";
    if (variant & kShadows) defines += "#define SHADOWS\n";
    if (variant & kTextured) defines += "#define TEXTURED\n";
    if (variant & kParts) defines += "#define PARTS\n";
    slot.ok = slot.program.Build(
        "surface",
        (defines + GlShaderSources::kPartsVertex + GlShaderSources::kSurfaceVertex).c_str(),
        (defines + GlShaderSources::kSurfaceFragment).c_str(), es_);
    if (slot.ok) {
      slot.program.Use();
      glUniform1i(slot.program.Uniform("uTexture"), 0);
      glUniform1i(slot.program.Uniform("uShadowMap"), 1);
      glUniform1i(slot.program.Uniform("uParts"), 2);
      // Building can happen in the middle of a pass and leaves this program bound, so the record
      // has to follow.
      current_ = &slot.program;
    }
  }
  return slot.ok ? &slot.program : nullptr;
}

// Works like Surface, with one slot for plain meshes and one for model batches.
GlProgram* GlBackend::Depth(bool parts) {
  ProgramSlot& slot = depths_[parts ? 1 : 0];
  if (!slot.built) {
    slot.built = true;
    std::string defines = parts ? "#define PARTS\n" : "";
    slot.ok = slot.program.Build(
        "depth", (defines + GlShaderSources::kPartsVertex + GlShaderSources::kDepthVertex).c_str(),
        GlShaderSources::kDepthFragment, es_);
    if (slot.ok) {
      slot.program.Use();
      glUniform1i(slot.program.Uniform("uParts"), 2);
      current_ = &slot.program;
    }
  }
  return slot.ok ? &slot.program : nullptr;
}

// Skips the GL call when the program is already bound. This holds only while every other change of
// program also updates current_.
void GlBackend::Use(GlProgram& p) {
  if (current_ == &p) return;
  p.Use();
  current_ = &p;
}

GlProgram* GlBackend::UseSurface(const RenderFrame& f, int variant) {
  GlProgram* p = Surface(variant);
  if (!p) return nullptr;
  Use(*p);
  ProgramSlot& slot = surfaces_[static_cast<size_t>(variant)];
  // Uniform values stay with their program, so the frame-wide ones are sent once per variant and
  // frame, however many batches use it. The shadow map's size and grade_ must therefore be final
  // before a frame's first call here.
  if (slot.frame == frames_) return p;
  slot.frame = frames_;
  glUniformMatrix4fv(p->Uniform("uViewProjection"), 1, GL_FALSE, f.viewProjection.m);
  glUniformMatrix4fv(p->Uniform("uLightViewProjection"), 1, GL_FALSE, f.lightViewProjection.m);
  Vec3 toLight = -f.lightDirection;
  glUniform3f(p->Uniform("uToLight"), toLight.x, toLight.y, toLight.z);
  // A frame without a light sends black, whatever lightColor holds.
  Color lc = f.hasLight ? f.lightColor : Color{0, 0, 0, 1};
  glUniform3f(p->Uniform("uLightColor"), lc.r, lc.g, lc.b);
  glUniform3f(p->Uniform("uAmbient"), f.ambient.r, f.ambient.g, f.ambient.b);
  glUniform1f(p->Uniform("uShadowStrength"), f.shadowStrength);
  // World size of one shadow texel: the light's orthographic x scale is 2 / width.
  float sx = std::fabs(f.lightViewProjection.At(0, 0));
  float texel = 1.0f / static_cast<float>(std::max(1, shadowMap_.Width()));
  // A zero scale gives no offset instead of a division by zero. With sx 0.05 and a map 2048 wide,
  // this is 40 / 2048, about 0.0195, and the offset sent below is about 0.029.
  float worldTexel = sx > 0 ? 2.0f / sx * texel : 0.0f;
  glUniform1f(p->Uniform("uShadowNormalOffset"), worldTexel * 1.5f);
  glUniform3f(p->Uniform("uFogColor"), f.clearColor.r, f.clearColor.g, f.clearColor.b);
  glUniform1f(p->Uniform("uFogDensity"), f.fogDensity);
  glUniform3f(p->Uniform("uCameraPosition"), f.cameraPosition.x, f.cameraPosition.y,
              f.cameraPosition.z);
  glUniform4fv(p->Uniform("uGrade"), 1, grade_);
  return p;
}

// Null means the batch is to be skipped: it has no instances, its mesh cannot be drawn, its part
// range runs past the frame's list, or the parts texture was not filled this frame.
const GlMeshCache::Entry* GlBackend::BatchMesh(const RenderFrame& f, const RenderFrame::Batch& b) {
  if (b.count == 0) return nullptr;
  if (b.partCount == 0) return meshes_->Get(b.mesh);
  if (!partsReady_ || static_cast<size_t>(b.firstPart) + b.partCount > f.parts.size())
    return nullptr;
  return meshes_->GetModel(f.parts.data() + b.firstPart, b.partCount);
}

// The program must already be in use, since glUniform acts on the bound one. A plain batch has its
// attribute pointers moved to its first instance; a model batch leaves them alone and passes the
// position as a uniform instead.
void GlBackend::BindBatch(GlProgram& p, const GlMeshCache::Entry& mesh,
                          const RenderFrame::Batch& b) {
  if (b.partCount == 0) {
    meshes_->Bind(mesh, b.first);
    return;
  }
  glUniform1i(p.Uniform("uPartBase"), static_cast<GLint>(b.first));
  glUniform1i(p.Uniform("uPartCount"), static_cast<GLint>(b.partCount));
  glBindVertexArray(mesh.vao);
}

void GlBackend::UploadParts(const RenderFrame& f) {
  // Cleared first, so that each early return below makes BatchMesh refuse the frame's model
  // batches instead of letting them read old data.
  partsReady_ = false;
  bool any = false;
  for (const auto* list : {&f.opaqueBatches, &f.shadowBatches, &f.transparentBatches})
    for (const RenderFrame::Batch& b : *list) any = any || b.partCount > 0;
  if (!any) return;
  // Every instance as five texels (four matrix columns and the colour), rows of kPartsWidth.
  constexpr size_t kTexels = sizeof(RenderFrame::Instance) / (4 * sizeof(float));
  // All instances are copied, not just those of models, so that a batch's `first` means the same
  // position in the texture as in the instance buffer.
  const size_t texels = f.instances.size() * kTexels;
  // Rounded up to whole rows: 300 instances are 1500 texels and need 2 rows. As 1024 is not a
  // multiple of 5, an instance can begin in one row and end in the next; instance 204 starts at
  // texel 1020.
  const size_t rows = (texels + kPartsWidth - 1) / kPartsWidth;
  if (rows > static_cast<size_t>(maxTextureSize_)) {
    // Logged once for the backend's life, as the same scene would otherwise repeat it every frame.
    if (!reportedPartsLimit_)
      Log::Error("Renderer: too many model parts in one frame; the models are not drawn");
    reportedPartsLimit_ = true;
    return;
  }
  // Unit 2 is the one uParts was set to; the texture stays bound there for the frame's draws.
  glActiveTexture(GL_TEXTURE2);
  if (!partsTexture_) {
    glGenTextures(1, &partsTexture_);
    glBindTexture(GL_TEXTURE_2D, partsTexture_);
    // The default minifying filter expects mipmaps, which this texture has none of, and ES 3.0
    // does not filter 32-bit float textures, so nearest is needed.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  } else {
    glBindTexture(GL_TEXTURE_2D, partsTexture_);
  }
  if (static_cast<int>(rows) > partsRows_) {
    // Doubles to avoid a new store for each small growth: from 4 rows, a need for 5 gives 8. The
    // cap below cannot cut under `rows`, which was checked against the same limit above.
    partsRows_ = std::max(static_cast<int>(rows), partsRows_ * 2);
    partsRows_ = std::min(partsRows_, maxTextureSize_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA32F, kPartsWidth, partsRows_, 0, GL_RGBA, GL_FLOAT,
                 nullptr);
  }
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  const auto* data = reinterpret_cast<const float*>(f.instances.data());
  // Whole rows go in one copy and the remainder in a second, so nothing is read past the end of
  // the instances. For 1500 texels that is 1 full row, then 476 texels starting at float 4096.
  const size_t full = texels / kPartsWidth, rest = texels % kPartsWidth;
  if (full)
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, kPartsWidth, static_cast<GLsizei>(full), GL_RGBA,
                    GL_FLOAT, data);
  if (rest)
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, static_cast<GLint>(full), static_cast<GLsizei>(rest), 1,
                    GL_RGBA, GL_FLOAT, data + full * kPartsWidth * 4);
  glActiveTexture(GL_TEXTURE0);
  partsReady_ = true;
}

// The caller sets surfacePass_ and surfaceBlend_ and the matching GL state first, and says which
// draw counter goes up. On false nothing was drawn or counted.
bool GlBackend::DrawSurfaceBatch(const RenderFrame& f, const RenderFrame::Batch& b,
                                 RenderStats& stats, int& counter) {
  const GlMeshCache::Entry* mesh = BatchMesh(f, b);
  if (!mesh) return false;
  const Material& mat = b.material ? *b.material : *Material::Default();
  bool lit = mat.kind == Material::Kind::Lit || mat.kind == Material::Kind::Decal;
  GLuint tex = textures_.Get(mat.texture);
  // Shadows need a lit material, a batch that receives them and a frame that has them. A lit,
  // textured model batch in such a frame is 1 + 4 + 8 + 2 = 15.
  int variant = (lit ? kLit : 0) | (tex ? kTextured : 0) | (b.partCount ? kParts : 0) |
                (lit && b.receiveShadows && f.shadows ? kShadows : 0);
  GlProgram* p = UseSurface(f, variant);
  if (!p) return false;
  Met(surfacePass_, variant, tex ? &mat.texture : nullptr, surfaceBlend_);
  if (tex) BindTexture(0, tex);
  // Set for every batch, as materials with different tiling share a program.
  glUniform2f(p->Uniform("uTiling"), mat.tiling.x, mat.tiling.y);
  BindBatch(*p, *mesh, b);
  // The null pointer is offset 0 into the index buffer held by the mesh's vertex array.
  glDrawElementsInstanced(GL_TRIANGLES, mesh->indexCount, GL_UNSIGNED_INT, nullptr,
                          static_cast<GLsizei>(b.count));
  ++counter;
  stats.triangles += mesh->indexCount / 3 * static_cast<int>(b.count);
  return true;
}

void GlBackend::ShadowPass(const RenderFrame& f, RenderStats& stats) {
  int size = std::clamp(f.shadowMapSize, FrameCollector::kMinShadowMapSize,
                        FrameCollector::kMaxShadowMapSize);
  // The map is made again only when the wanted size changes; if that fails, the pass draws
  // nothing.
  if (shadowMap_.Width() != size && !shadowMap_.CreateShadowMap(size)) return;
  shadowMap_.Bind();
  // glClear obeys the depth mask, so writing must be on before the clear.
  glDepthMask(GL_TRUE);
  glClear(GL_DEPTH_BUFFER_BIT);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glEnable(GL_CULL_FACE);
  glDisable(GL_BLEND);
  glEnable(GL_POLYGON_OFFSET_FILL);
  // Pushes the stored depth away from the light, more on steep slopes, so that surfaces do not
  // shadow themselves.
  glPolygonOffset(2.0f, 4.0f);
  for (const RenderFrame::Batch& b : f.shadowBatches) {
    const GlMeshCache::Entry* mesh = BatchMesh(f, b);
    GlProgram* depth = mesh ? Depth(b.partCount > 0) : nullptr;
    if (!depth) continue;
    Met(GlPrewarm::Pass::Shadow, b.partCount > 0 ? 1 : 0, nullptr, GlPrewarm::Blend::None);
    if (current_ != depth) {
      Use(*depth);
      glUniformMatrix4fv(depth->Uniform("uLightViewProjection"), 1, GL_FALSE,
                         f.lightViewProjection.m);
    }
    BindBatch(*depth, *mesh, b);
    glDrawElementsInstanced(GL_TRIANGLES, mesh->indexCount, GL_UNSIGNED_INT, nullptr,
                            static_cast<GLsizei>(b.count));
    ++stats.shadowDrawCalls;
    stats.triangles += mesh->indexCount / 3 * static_cast<int>(b.count);
  }
  // Left on, the offset would also shift the depths of the passes that follow.
  glDisable(GL_POLYGON_OFFSET_FILL);
}

// Steps are drawn strictly in the frame's order, because blending depends on it; grouping them by
// program or texture would change the picture. Depth is tested but not written, so opaque surfaces
// hide these draws while they do not hide one another.
void GlBackend::TransparentPass(const RenderFrame& f, RenderStats& stats) {
  if (f.transparent.empty()) return;
  glDepthMask(GL_FALSE);
  glEnable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  if (!f.particleVertices.empty()) {
    // Four vertices make a quad. All the frame's particles are uploaded once here, and each step
    // then draws its own range.
    EnsureQuadIndices(f.particleVertices.size() / 4);
    Upload(particleVbo_, f.particleVertices.data(),
           f.particleVertices.size() * sizeof(RenderFrame::ParticleVertex));
  }
  enum class Current { None, Surface, Particle } current = Current::None;
  for (const RenderFrame::TransparentStep& step : f.transparent) {
    if (!step.particles) {
      const RenderFrame::Batch& b = f.transparentBatches[step.index];
      const Material& mat = b.material ? *b.material : *Material::Default();
      // The draw below replaces the bound program and vertex array, so the next particle step has
      // to set up its own again.
      current = Current::Surface;
      bool additive =
          mat.kind == Material::Kind::Particle && mat.blend == Material::Blend::Additive;
      if (additive)
        glBlendFunc(GL_SRC_ALPHA, GL_ONE);
      else
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
      const bool decal = mat.kind == Material::Kind::Decal;
      if (decal) {
        // Pulls a decal towards the camera so that it passes the depth test against the surface it
        // lies on.
        glEnable(GL_POLYGON_OFFSET_FILL);
        glPolygonOffset(-1.0f, -4.0f);
      }
      surfacePass_ = decal ? GlPrewarm::Pass::Decal : GlPrewarm::Pass::Transparent;
      surfaceBlend_ = additive ? GlPrewarm::Blend::SrcAlphaOne : GlPrewarm::Blend::Alpha;
      DrawSurfaceBatch(f, b, stats, stats.transparentDrawCalls);
      glDisable(GL_POLYGON_OFFSET_FILL);
      continue;
    }
    const RenderFrame::ParticleDraw& d = f.particleDraws[step.index];
    if (current != Current::Particle) {
      Use(particle_);
      glUniformMatrix4fv(particle_.Uniform("uViewProjection"), 1, GL_FALSE, f.viewProjection.m);
      glUniform4fv(particle_.Uniform("uGrade"), 1, grade_);
      glBindVertexArray(particleVao_);
      // The element binding belongs to the vertex array, so this must come after particleVao_ is
      // bound.
      glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, quadIndices_);
      current = Current::Particle;
    }
    const Material* mat = d.material.get();
    // A particle draw without a material is additive, white and untextured.
    bool additive = !mat || mat->blend == Material::Blend::Additive;
    if (additive)
      glBlendFunc(GL_ONE, GL_ONE);
    else
      glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glUniform1i(particle_.Uniform("uAdditive"), additive ? 1 : 0);
    Color tint = mat ? mat->color : Color::White();
    glUniform4f(particle_.Uniform("uTint"), tint.r, tint.g, tint.b, tint.a);
    GLuint tex = mat ? textures_.Get(mat->texture) : 0;
    BindTexture(0, tex);
    glUniform1i(particle_.Uniform("uHasTexture"), tex ? 1 : 0);
    Met(GlPrewarm::Pass::Particles, 0, tex ? &mat->texture : nullptr,
        additive ? GlPrewarm::Blend::OneOne : GlPrewarm::Blend::Alpha);
    // The last argument is an offset in bytes: firstQuad 10 starts at 10 * 6 * 4 = 240, where the
    // indices of vertices 40 to 43 begin.
    glDrawElements(
        GL_TRIANGLES, static_cast<GLsizei>(d.quadCount * 6), GL_UNSIGNED_INT,
        reinterpret_cast<const void*>(static_cast<size_t>(d.firstQuad) * 6 * sizeof(uint32_t)));
    ++stats.transparentDrawCalls;
    stats.triangles += static_cast<int>(d.quadCount * 2);
  }
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glEnable(GL_CULL_FACE);
}

void GlBackend::PostPass(const RenderFrame& f, RenderStats& stats) {
  // The desaturation was applied by every draw; the tint and the vignette multiply the frame.
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  // The result is the window's colour times the shader's output, so the frame never has to be read
  // back as a texture.
  glBlendFunc(GL_ZERO, GL_SRC_COLOR);
  Use(post_);
  glUniform1f(post_.Uniform("uVignette"), f.vignette);
  // The tint's alpha is its strength: red 0.8 at alpha 0.5 multiplies by 0.9, and alpha 0 gives 1,
  // which changes nothing.
  const float a = f.tint.a;
  glUniform3f(post_.Uniform("uTint"), 1 + (f.tint.r - 1) * a, 1 + (f.tint.g - 1) * a,
              1 + (f.tint.b - 1) * a);
  glBindVertexArray(emptyVao_);
  Met(GlPrewarm::Pass::Post, 0, nullptr, GlPrewarm::Blend::Multiply);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glDisable(GL_BLEND);
  ++stats.postProcessDrawCalls;
  stats.triangles += 1;
}

void GlBackend::OverlayPass(const RenderFrame& f, RenderStats& stats) {
  if (f.overlay.empty()) return;
  scratch_.clear();
  // Four corners of nine floats each, in the order SetupQuadAttributes describes.
  scratch_.reserve(f.overlay.size() * 36);
  for (const Overlay::Quad& q : f.overlay) {
    const Color& c = q.color;
    // The position's z carries the distance-field edge level to the fragment shader.
    for (int k = 0; k < 4; ++k)
      scratch_.insert(scratch_.end(),
                      {q.p[k].x, q.p[k].y, q.sdfEdge, q.uv[k].x, q.uv[k].y, c.r, c.g, c.b, c.a});
  }
  EnsureQuadIndices(f.overlay.size());
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, f.width, f.height);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  Use(overlay_);
  glUniform2f(overlay_.Uniform("uScreenSize"), static_cast<float>(std::max(1, f.width)),
              static_cast<float>(std::max(1, f.height)));
  // Bound before the index buffer, which would otherwise be attached to whichever vertex array was
  // bound last.
  glBindVertexArray(overlayVao_);
  Upload(overlayVbo_, scratch_.data(), scratch_.size() * sizeof(float));
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, quadIndices_);
  // Runs of quads with the same texture share a draw; order is kept.
  size_t i = 0;
  // Only neighbours are joined. Textures A, A, B, A make three draws, since the last A may have to
  // cover B; the draw for B starts at quad 2, byte 48.
  while (i < f.overlay.size()) {
    size_t j = i + 1;
    while (j < f.overlay.size() && f.overlay[j].texture == f.overlay[i].texture) ++j;
    GLuint tex = textures_.Get(f.overlay[i].texture);
    BindTexture(0, tex);
    glUniform1i(overlay_.Uniform("uHasTexture"), tex ? 1 : 0);
    Met(GlPrewarm::Pass::Overlay, 0, tex ? &f.overlay[i].texture : nullptr,
        GlPrewarm::Blend::Alpha);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>((j - i) * 6), GL_UNSIGNED_INT,
                   reinterpret_cast<const void*>(i * 6 * sizeof(uint32_t)));
    ++stats.overlayDrawCalls;
    stats.triangles += static_cast<int>((j - i) * 2);
    i = j;
  }
  glDisable(GL_BLEND);
}

void GlBackend::Draw(const RenderFrame& f, RenderStats& stats) {
  // Kept for ReadPixels, and at least 1 so that a frame without size still has a valid viewport.
  width_ = std::max(1, f.width);
  height_ = std::max(1, f.height);
  if (!ready_) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width_, height_);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    return;
  }
  // Sweeping frees entries, so it happens before this frame takes pointers from the caches. The
  // new count is also what marks each surface program's uniforms as out of date.
  if (++frames_ % 240 == 0) {
    meshes_->Sweep();
    textures_.Sweep();
  }
  Upload(instanceBuffer_, f.instances.data(), f.instances.size() * sizeof(RenderFrame::Instance));
  UploadParts(f);
  // Front faces are counter-clockwise in the world's right-handed sense; the camera's view
  // mirrors them (it turns the +z forward into GL's −z), so on screen they run clockwise.
  glFrontFace(GL_CW);
  glCullFace(GL_BACK);
  // Forces the frame's first Use to bind for real, whatever program was left bound between frames.
  current_ = nullptr;

  // Runs before the surfaces because they sample the map and UseSurface reads its width.
  if (f.hasCamera && f.shadows) ShadowPass(f, stats);

  // The post-process's grade is drawn straight into the window: each program desaturates its
  // colours (a linear map, so it commutes with blending; the clear colour likewise) and one
  // pass multiplies the tint and the vignette in; no offscreen copy of the frame is needed.
  const bool post = f.hasCamera && f.postProcess;
  Color clear = f.clearColor;
  // Only the desaturation changes per frame. It must be set before the first surface or particle
  // draw copies grade_ into a program.
  grade_[0] = post ? f.desaturation : 0.0f;
  if (post) {
    const float d = f.desaturation;
    const float luma = 0.299f * clear.r + 0.587f * clear.g + 0.114f * clear.b;
    // Red (1, 0, 0) has luma 0.299; at desaturation 0.5 it becomes about (0.65, 0.15, 0.15).
    clear = {clear.r + (luma - clear.r) * d, clear.g + (luma - clear.g) * d,
             clear.b + (luma - clear.b) * d, 1};
  }
  // The shadow pass may have left its own target and viewport in place.
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, width_, height_);
  glDepthMask(GL_TRUE);
  glClearColor(clear.r, clear.g, clear.b, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  // Bound after the shadow pass, which may have made a new texture; unit 1 is where uShadowMap
  // looks.
  BindTexture(1, shadowMap_.Texture());

  if (f.hasCamera) {
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    surfacePass_ = GlPrewarm::Pass::Opaque;
    surfaceBlend_ = GlPrewarm::Blend::None;
    for (const RenderFrame::Batch& b : f.opaqueBatches) {
      if (DrawSurfaceBatch(f, b, stats, stats.opaqueDrawCalls))
        stats.instances += static_cast<int>(b.count);
    }
    TransparentPass(f, stats);
  }
  // After everything in the scene and before the overlay, so that tint and vignette leave the
  // overlay alone.
  if (post) PostPass(f, stats);
  OverlayPass(f, stats);
  glBindVertexArray(0);
  stats.drawCalls = stats.shadowDrawCalls + stats.opaqueDrawCalls + stats.transparentDrawCalls +
                    stats.postProcessDrawCalls + stats.overlayDrawCalls;

  // Checked until the first error is logged, then no more, so a lasting error does not fill the
  // log.
  if (!reportedError_) {
    GLenum err = glGetError();
    if (err != GL_NO_ERROR) {
      Log::Error("Renderer: GL error " + std::to_string(err) + " while drawing a frame");
      reportedError_ = true;
    }
  }
}

// Reads the back buffer, so call it after Draw and before the buffers are swapped, which leaves
// the contents undefined. It returns false before the first Draw, when the size is still 0.
bool GlBackend::ReadPixels(int& width, int& height, std::vector<uint8_t>& rgba) {
  if (width_ <= 0 || height_ <= 0) return false;
  width = width_;
  height = height_;
  size_t row = static_cast<size_t>(width) * 4;
  std::vector<uint8_t> raw(row * static_cast<size_t>(height));
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glReadBuffer(GL_BACK);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
  if (glGetError() != GL_NO_ERROR) return false;
  // GL rows start at the bottom; pictures start at the top.
  rgba.resize(raw.size());
  // With a height of 3, picture row 0 comes from GL row 2.
  for (int y = 0; y < height; ++y)
    std::memcpy(&rgba[static_cast<size_t>(y) * row],
                &raw[static_cast<size_t>(height - 1 - y) * row], row);
  // Blending leaves arbitrary alpha in the window, so the picture is made fully opaque.
  for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
  return true;
}

}  // namespace ts
