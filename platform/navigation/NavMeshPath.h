#pragma once
// A path over the navigation mesh as the corner points an agent walks through.
#include <vector>

#include "platform/core/Math.h"

namespace ts {

enum class NavMeshPathStatus {
  Complete,  // the path ends at the requested end point (snapped onto the mesh)
  Partial,   // the end cannot be reached: the path ends at the reachable point closest to it
  Invalid,   // no path: no mesh, or start or end too far from it
};

struct NavMeshPath {
  std::vector<Vec3> corners;  ///< world space, start point first, end point last (the first 256)
  NavMeshPathStatus status = NavMeshPathStatus::Invalid;

  // Length along the corners.
  float Length() const {
    float total = 0;
    for (size_t i = 1; i < corners.size(); ++i) total += Distance(corners[i - 1], corners[i]);
    return total;
  }
  void Clear() {
    corners.clear();
    status = NavMeshPathStatus::Invalid;
  }
};

}  // namespace ts
