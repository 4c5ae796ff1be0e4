#pragma once
// Result of a point or ray query on the navigation mesh.
#include "platform/core/Math.h"

namespace ts {

struct NavMeshHit {
  Vec3 position;       // the point found on the mesh (for a ray: where it stopped)
  Vec3 normal;         // for a ray that hit the mesh edge: the edge's outward normal, else zero
  float distance = 0;  // from the query point to `position`
  bool hit = false;    // whether the query found something
};

}  // namespace ts
