#pragma once
// Draws a RenderFrame with OpenGL 3.3 core (or OpenGL ES 3.0 / WebGL 2: the same calls): shadow
// map, opaque instanced pass, transparent pass, optional post-process, overlay. Needs a current
// GL context for its whole life.
#include <epoxy/gl.h>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/render/RenderBackend.h"
#include "platform/render/gl/GlMeshCache.h"
#include "platform/render/gl/GlPrewarm.h"
#include "platform/render/gl/GlProgram.h"
#include "platform/render/gl/GlRenderTarget.h"
#include "platform/render/gl/GlTextureCache.h"

namespace ts {

class GlBackend : public RenderBackend {
 public:
  explicit GlBackend(bool es = false) : es_(es) {}
  ~GlBackend() override;
  GlBackend(const GlBackend&) = delete;
  GlBackend& operator=(const GlBackend&) = delete;

  // Builds the programs, buffers and the shadow map; false (with an error logged) when the
  // context cannot run them.
  bool Init();
  void Draw(const RenderFrame& frame, RenderStats& stats) override;
  bool ReadPixels(int& width, int& height, std::vector<uint8_t>& rgba) override;
  // Draws the programs and pipeline states the surveyed scenes can draw that no frame has used
  // yet, with a zero viewport (GlPrewarm).
  bool PrewarmSome(double budgetMs) override;
  void Prepare(const DrawStates& states) override;
  int UnpreparedStatesMet() const override;

 private:
  friend class GlPrewarm;
  // Surface program variants, by these bits.
  static constexpr int kLit = 1, kShadows = 2, kTextured = 4, kParts = 8;
  struct ProgramSlot {
    GlProgram program;
    bool built = false, ok = false;
    uint64_t frame = ~uint64_t{0};  // the frame whose uniforms it holds
  };
  // The variant's program (built on first use), or nullptr when it does not build.
  GlProgram* Surface(int variant);
  GlProgram* Depth(bool parts);
  void Use(GlProgram& p);
  // Surface(variant) in use with this frame's uniforms set.
  GlProgram* UseSurface(const RenderFrame& frame, int variant);
  // The batch's drawable mesh (a model batch's parts as one), or nullptr.
  const GlMeshCache::Entry* BatchMesh(const RenderFrame& frame, const RenderFrame::Batch& b);
  // Points the program at the batch's instances: the instance attributes, or for a model batch
  // its first entry in the parts texture.
  void BindBatch(GlProgram& p, const GlMeshCache::Entry& mesh, const RenderFrame::Batch& b);
  // Copies the frame's instances into the parts texture when a model batch will read them.
  void UploadParts(const RenderFrame& frame);
  // False when the batch's mesh cannot be drawn.
  bool DrawSurfaceBatch(const RenderFrame& frame, const RenderFrame::Batch& b, RenderStats& stats,
                        int& counter);
  void ShadowPass(const RenderFrame& frame, RenderStats& stats);
  void TransparentPass(const RenderFrame& frame, RenderStats& stats);
  void PostPass(const RenderFrame& frame, RenderStats& stats);
  void OverlayPass(const RenderFrame& frame, RenderStats& stats);
  void EnsureQuadIndices(size_t quads);
  void BindTexture(GLuint unit, GLuint id);
  // Tells the preparation which state a draw of this frame uses (`texture` the one on unit 0).
  void Met(GlPrewarm::Pass pass, int program, const TexturePtr* texture, GlPrewarm::Blend blend);

  bool es_;
  bool ready_ = false;
  std::array<ProgramSlot, 16> surfaces_;
  std::array<ProgramSlot, 2> depths_;
  GlProgram particle_, post_, overlay_;
  GlProgram* current_ = nullptr;
  GLuint instanceBuffer_ = 0;
  GLuint particleVao_ = 0, particleVbo_ = 0;
  GLuint overlayVao_ = 0, overlayVbo_ = 0;
  GLuint quadIndices_ = 0;
  size_t quadIndexCapacity_ = 0;
  GLuint emptyVao_ = 0;
  // Instances as RGBA32F texels for the model batches (texture unit 2).
  static constexpr int kPartsWidth = 1024;
  GLuint partsTexture_ = 0;
  int partsRows_ = 0;
  GLint maxTextureSize_ = 2048;
  bool partsReady_ = false, reportedPartsLimit_ = false;
  std::unique_ptr<GlMeshCache> meshes_;
  GlTextureCache textures_;
  GlRenderTarget shadowMap_;
  int width_ = 0, height_ = 0;
  uint64_t frames_ = 0;
  // The pass and blending DrawSurfaceBatch draws for.
  GlPrewarm::Pass surfacePass_ = GlPrewarm::Pass::Opaque;
  GlPrewarm::Blend surfaceBlend_ = GlPrewarm::Blend::None;
  // This frame's colour grade for the programs (uGrade): desaturation, tint multiplier.
  float grade_[4] = {0, 1, 1, 1};
  bool reportedError_ = false;
  std::vector<float> scratch_;
  std::shared_ptr<GlPrewarm> prewarm_;  // shared: the inline constructor needs no complete type
};

}  // namespace ts
