#pragma once
// The gold coins of the play field: the rising coin that each earned gold coin shows, and the
// physical coin (with its sparks) that authored content may scatter. Both share one coin mesh,
// drawn unlit so the gold glows in the night scenes.
#include <string_view>

#include "platform/core/MeshData.h"
#include "platform/render/Material.h"

namespace ts {

class Scene;
class GameObject;

class CoinModels {
 public:
  static constexpr const char* COIN = "Coin";
  static constexpr const char* COIN_SPARKS = "CoinSparks";

  // A thick gold coin facing +z, about 0.45 units across.
  static const MeshPtr& Mesh();
  static const MaterialPtr& GoldMaterial();

  // Dresses the empty store root `risingCoin` as the rising coin effect, and adds the physical
  // coin template and its sparks.
  static void Build(Scene& store, std::string_view risingCoin);
};

}  // namespace ts
