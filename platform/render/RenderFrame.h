#pragma once
// Everything one frame draws, collected from the scenes and sorted (FrameCollector), ready for
// a backend: matrices, the light, instanced batches per pass, particle quads and overlay quads.
#include <cstdint>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/MeshData.h"
#include "platform/render/Material.h"
#include "platform/render/Overlay.h"

namespace ts {

struct RenderFrame {
  struct Instance {
    Instance() = default;
    // Built in place (emplace_back): the matrix is copied whole instead of float by float.
    Instance(const Mat4& m, Color c) : model(m), color(c) {}
    Mat4 model;
    Color color;
  };
  // `count` instances from `first` in `instances`, one instanced draw. A batch of models has no
  // `mesh` but `partCount` part meshes from `firstPart` in `parts`, drawn as one mesh; each model
  // takes `partCount` entries of `instances` (its parts' matrices and colours, in part order).
  struct Batch {
    MeshPtr mesh;
    MaterialPtr material;
    uint32_t first = 0;
    uint32_t count = 0;
    bool receiveShadows = true;
    uint32_t firstPart = 0;
    uint32_t partCount = 0;
  };
  struct ParticleVertex {
    Vec3 position;
    Vec2 uv;
    Color color;
  };
  // `quadCount` camera-facing quads from quad `firstQuad` of `particleVertices` (four each).
  struct ParticleDraw {
    MaterialPtr material;
    uint32_t firstQuad = 0;
    uint32_t quadCount = 0;
  };
  // One step of the transparent pass, back to front: a mesh batch or a particle draw.
  struct TransparentStep {
    bool particles = false;
    uint32_t index = 0;  // into transparentBatches or particleDraws
  };

  int width = 0, height = 0;

  bool hasCamera = false;
  Mat4 view, projection, viewProjection;
  Vec3 cameraPosition, cameraRight, cameraUp, cameraForward;
  Color clearColor{0, 0, 0, 1};

  bool hasLight = false;
  Vec3 lightDirection{0, -1, 0};  // the way the light travels
  Color lightColor{0, 0, 0, 1};   // colour × intensity
  float shadowStrength = 0;
  bool shadows = false;
  Mat4 lightViewProjection;
  int shadowMapSize = 2048;  // texels per side
  Color ambient{0.3f, 0.3f, 0.3f, 1};
  float fogDensity = 0;

  std::vector<Instance> instances;
  std::vector<MeshPtr> parts;  // part meshes of the batches of models
  std::vector<Batch> opaqueBatches;
  std::vector<Batch> shadowBatches;
  std::vector<Batch> transparentBatches;
  std::vector<ParticleVertex> particleVertices;
  std::vector<ParticleDraw> particleDraws;
  std::vector<TransparentStep> transparent;

  bool postProcess = false;
  float desaturation = 0, vignette = 0;
  Color tint{1, 1, 1, 0};

  std::vector<Overlay::Quad> overlay;

  // Empties the lists, keeping their memory for the next frame.
  void Clear();
};

}  // namespace ts
