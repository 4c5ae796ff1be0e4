#pragma once
// A navigation mesh: the walkable surface of a level as convex polygons, built from triangles by
// voxelising them (Recast) and queried for paths, nearest points and straight walks (Detour).
// Floors that are flat enough and have room above them become walkable; everything else, walls
// included, is an obstacle that the mesh keeps `agentRadius` away from.
//
// Units: world units. Immutable once built and shared (by the scene's Navigation and its crowd).
// Limits: a path crosses at most 1024 polygons (a longer one ends partial) and keeps its first
// 256 corners; a search visits at most 4096 nodes. Cost: Build is synchronous (see
// NavMeshBuildSettings for times); FindPath is an A* search, SamplePosition and Raycast walk the
// polygons near the query.
#include <memory>
#include <string>

#include "platform/core/Math.h"
#include "platform/navigation/NavMeshBuildSettings.h"
#include "platform/navigation/NavMeshGeometry.h"
#include "platform/navigation/NavMeshHit.h"
#include "platform/navigation/NavMeshPath.h"

namespace ts {

class NavMesh {
 public:
  struct Impl;  // the library side, seen only by the navigation sources

  // Builds a mesh. Bad settings or geometry, or a failed build, give an empty mesh and one line
  // in `error` (when given); geometry with no walkable floor gives an empty mesh and no error.
  static std::shared_ptr<NavMesh> Build(const NavMeshGeometry& geometry,
                                        const NavMeshBuildSettings& settings,
                                        std::string* error = nullptr);
  // A mesh with no polygons: every query fails.
  static std::shared_ptr<NavMesh> MakeEmpty(const NavMeshBuildSettings& settings = {});

  ~NavMesh();
  NavMesh(const NavMesh&) = delete;
  NavMesh& operator=(const NavMesh&) = delete;

  bool Empty() const;
  int PolygonCount() const;
  const NavMeshBuildSettings& Settings() const;
  // Bounds of the input geometry the mesh was built over.
  Vec3 BoundsMin() const;
  Vec3 BoundsMax() const;
  // Half size of the box searched around a query point for the mesh: start and end of paths,
  // agent positions and destinations farther from the mesh than this count as off the mesh.
  Vec3 SearchExtents() const;

  // Path from `start` to `end`, both snapped onto the mesh within SearchExtents(). Fills `path`
  // (cleared first) and returns its status.
  NavMeshPathStatus FindPath(Vec3 start, Vec3 end, NavMeshPath& path) const;
  // The closest point of the mesh to `point` that lies within `maxDistance` of it.
  bool SamplePosition(Vec3 point, float maxDistance, NavMeshHit& hit) const;
  // Walks the mesh surface from `start` (snapped onto the mesh) straight towards `end`. True when
  // an edge of the mesh blocks the way; `hit` then holds where and the edge normal. False when
  // the way is clear (hit.position is then the end point over the mesh) or start is off the mesh.
  bool Raycast(Vec3 start, Vec3 end, NavMeshHit& hit) const;

  Impl& impl() const { return *impl_; }

 private:
  explicit NavMesh(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace ts
