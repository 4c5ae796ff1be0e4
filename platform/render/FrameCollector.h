#pragma once
// Builds a frame's RenderFrame from the loaded scenes: the main camera, the light and its
// shadow-map fit, frustum-culled renderers sorted by material and mesh and grouped into
// instanced batches, shadow casters grouped by mesh, the transparent pass (decals and particle
// quads) back to front, the post-process settings and the overlay quads. Needs no GL, so the
// cost of a frame's draw list can be measured headless.
//
// The host's header. Cost per frame: a cull test per renderer and level-of-detail group, a
// sort of the visible items (n log n) and one instance record per drawn object and pass.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/render/RenderFrame.h"

namespace ts {

class Camera;
class LodGroup;
class MeshRenderer;
class ParticleSystem;

class FrameCollector {
 public:
  // The shadow map's side in texels is a power of two between these, as fine as the view needs.
  static constexpr int kMinShadowMapSize = 512;
  static constexpr int kMaxShadowMapSize = 2048;

  // Fills `frame` (cleared first) for a drawing surface of width × height pixels.
  void Collect(RenderFrame& frame, int width, int height);

 private:
  // A renderer drawn on its own (not part of a model) in one pass. Small, as the passes sort
  // these by value every frame.
  struct Item {
    const MeshData* mesh;  // `mesh` on screen; the shadow mesh in the shadow pass
    const Material* material;
    MeshRenderer* renderer;
    int kind;
    bool receiveShadows;
  };
  // A renderer that is a part of a model (shares a LodGroup with the model's other parts).
  struct Part {
    const MeshData* mesh;
    const MeshPtr* meshPtr;  // the same mesh: the level of detail picked, or the shadow mesh
    const Material* material;
    MeshRenderer* renderer;
    int kind;
    bool receiveShadows;
    const LodGroup* group;  // the model
  };
  struct TransparentItem {
    float depth;
    MeshRenderer* renderer;     // a decal or other transparent mesh, or
    ParticleSystem* particles;  // a particle system
  };
  void FitShadow(RenderFrame& frame, const Camera& camera, float shadowDistance, int height);
  void AddParticles(RenderFrame& frame, ParticleSystem& ps);
  // The parts of models (renderers sharing a LodGroup) as batches of whole models: each model
  // one instance of the mesh its parts make together, one entry per part in frame.instances.
  void AddModels(RenderFrame& frame, std::vector<Part>& parts, bool shadow,
                 std::vector<RenderFrame::Batch>& out);

  std::vector<Item> opaque_;
  std::vector<Item> casters_;
  std::vector<Part> opaqueParts_, casterParts_;
  struct Model {
    uint32_t firstPart, partCount;  // run of parts in the sorted part list
    uint32_t key;                   // index of its list of part meshes in keys_
    const Material* material;
    int kind;
    bool receiveShadows;
  };
  std::vector<Model> models_;
  std::vector<std::vector<const MeshData*>> keys_;
  std::vector<TransparentItem> transparent_;
  // The opaque batches of flat meshes, held back to be drawn last.
  std::vector<RenderFrame::Batch> flatBatches_;
  // Light-space box of the shadow map (for culling casters).
  Mat4 lightView_;
  Vec3 lightMin_, lightMax_;
  int shadowMapSize_ = 0;  // last frame's choice
};

}  // namespace ts
