#pragma once
// Result of a point or ray query on the navigation mesh.
#include "platform/core/Math.h"

namespace ts {

struct NavMeshHit {
  Vec3 position;       ///< world space: the point found on the mesh (a ray: where it stopped)
  Vec3 normal;         ///< unit outward normal of the edge a ray hit, else zero
  float distance = 0;  ///< world units from the query point to `position`
  bool hit = false;    ///< whether the query found something
};

}  // namespace ts
