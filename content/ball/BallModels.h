#pragma once
// The mesh and material of the rolling ball: bone white with two red bands, so its roll shows.
#include "platform/core/MeshData.h"
#include "platform/render/Material.h"

namespace ts {

class BallModels {
 public:
  static constexpr float BALL_RADIUS = 0.5f;

  static MeshPtr Ball();
  static MaterialPtr BallMaterial();
};

}  // namespace ts
