#pragma once
// The mesh of a tutorial gate: a wrought-iron gate of spiked bars between two crossbars, with a
// padlocked hasp in the middle, filling one wall segment of the map (along x, standing on
// y = 0). Built once and shared.
#include "platform/core/MeshData.h"

namespace ts {

class GateModel {
 public:
  static constexpr float WIDTH = 5.6f;
  static constexpr float HEIGHT = 2.8f;
  static constexpr float DEPTH = 0.3f;

  static MeshPtr Mesh();
};

}  // namespace ts
