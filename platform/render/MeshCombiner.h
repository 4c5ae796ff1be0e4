#pragma once
// Merges meshes into one, each placed by its own matrix (positions and normals transformed,
// indices offset). A part placed by a mirroring matrix keeps counter-clockwise front faces.
// An attribute present in any part is present in the result; parts without it get a neutral
// value (normal up, uv 0, colour white). Null or empty parts are skipped; a part whose indices
// point past its vertices, or whose attribute arrays do not match its positions, is skipped
// with one warning.
#include <utility>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/MeshData.h"

namespace ts {

class MeshCombiner {
 public:
  static MeshPtr Combine(const std::vector<std::pair<MeshPtr, Mat4>>& parts);
  // True when every index is in range and every attribute array is empty or matches positions.
  static bool IsValid(const MeshData& mesh);
};

}  // namespace ts
