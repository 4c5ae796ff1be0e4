#pragma once
// The solid shape of a collider as plain values, in the collider's own object space. The physics
// world rebuilds its copy of a shape whenever these values change.
#include <cstdint>

#include "platform/core/Math.h"

namespace ts {

struct MeshData;

struct ColliderShape {
  enum class Kind { Box, Sphere, Capsule, Mesh };
  Kind kind = Kind::Box;
  Vec3 center{};
  Vec3 size{1, 1, 1};   // box
  float radius = 0.5f;  // sphere, capsule
  float height = 2.0f;  // capsule, end to end
  int direction = 1;    // capsule axis: 0 = x, 1 = y, 2 = z
  const MeshData* mesh = nullptr;
  uint32_t meshVersion = 0;

  bool operator==(const ColliderShape&) const = default;
};

}  // namespace ts
