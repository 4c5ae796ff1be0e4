#pragma once
// Meshes and materials of the rolling-ball scene: the ball (bone white with two red bands, so
// its roll shows) and the gold coins standing in the maze's cells (drawn unlit, so they glow in
// the night).
#include "platform/core/MeshData.h"
#include "platform/render/Material.h"

namespace ts {

class BallModels {
 public:
  static constexpr float BALL_RADIUS = 0.5f;
  static constexpr float COIN_RADIUS = 0.4f;

  static MeshPtr Ball();
  // A coin facing +z, centred on the origin.
  static MeshPtr Coin();
  static MaterialPtr BallMaterial();
  static MaterialPtr CoinMaterial();
};

}  // namespace ts
