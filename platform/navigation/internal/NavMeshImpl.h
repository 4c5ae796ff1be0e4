#pragma once
// Library side of NavMesh. Included only by the navigation sources, never by a public header.
#include <DetourCommon.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include "platform/navigation/NavMesh.h"

namespace ts {

// Polygons of a built mesh carry this flag; the query filter walks only these.
constexpr unsigned short kNavWalkFlag = 1;
// Most corners a single straight path is given.
constexpr int kMaxPathCorners = 256;
// Most polygons a path may cross.
constexpr int kMaxPathPolys = 1024;

struct NavMesh::Impl {
  NavMeshBuildSettings settings;
  Vec3 boundsMin, boundsMax;
  int polygonCount = 0;
  float halfExtents[3] = {1, 2, 1};
  dtNavMesh* mesh = nullptr;        // null when empty
  dtNavMeshQuery* query = nullptr;  // queries keep search state, so they are never const
  dtQueryFilter filter;

  Impl() = default;
  Impl(const Impl&) = delete;
  Impl& operator=(const Impl&) = delete;
  ~Impl() {
    dtFreeNavMeshQuery(query);
    dtFreeNavMesh(mesh);
  }

  // Nearest polygon to `p` within the search box, widened `scale` times (0 when none); `onMesh`
  // gets its closest point.
  dtPolyRef Nearest(Vec3 p, Vec3& onMesh, float scale = 1) const;
  // Length of the straight path from `start` through a polygon corridor to `end`.
  float CorridorLength(const float* start, const float* end, const dtPolyRef* polys,
                       int count) const;
};

inline Vec3 ToVec3(const float* p) {
  return {p[0], p[1], p[2]};
}

}  // namespace ts
