#pragma once
// Builds the scene's navigation mesh over this object's hierarchy: every enabled, non-trigger
// collider on an active object at or below it, on a layer of `layerMask`, gives its solid shape;
// floors flat enough and with room above become walkable, everything else is an obstacle kept
// `agentRadius` away from. Colliders of agents (an object with a NavMeshAgent, or below one) are
// characters, not level, and are left out. The mesh replaces the scene's previous one; agents
// already walking move onto it and walk on.
//
// Cost: a build is synchronous on the calling thread: it gathers the colliders' shapes and
// voxelises them (a 70 × 70 level about 3 ms at the default cell size, see
// NavMeshBuildSettings); call it while a level is built, not in play.
#include <memory>

#include "platform/core/Component.h"
#include "platform/navigation/NavMeshBuildSettings.h"
#include "platform/navigation/NavMeshGeometry.h"

namespace ts {

class NavMesh;

class NavMeshSurface : public Component {
  TS_COMPONENT(NavMeshSurface)

 public:
  float agentRadius = 0.5f;    ///< world units kept from obstacles
  float agentHeight = 2.0f;    ///< world units of free space a floor needs above it
  float maxClimb = 0.4f;       ///< highest step walked up, world units
  float maxSlope = 45.0f;      ///< steepest walkable floor, degrees from horizontal
  float cellSize = 0.5f;       ///< voxel width, world units: smaller follows walls closer, slower
  float cellHeight = 0.05f;    ///< voxel height, world units: mesh heights within one of the floor
  float minRegionArea = 2.0f;  ///< square world units: smaller walkable islands are dropped
  int layerMask = ~0;          ///< layers whose colliders count (bit per layer)

  // Rebuilds the mesh from the hierarchy's colliders. True when the scene then has a mesh with
  // at least one polygon. Bad settings or geometry log one error and keep the previous mesh.
  bool BuildNavMesh();
  // The same with `extra` triangles (world space) added to the colliders' ones.
  bool BuildNavMesh(const NavMeshGeometry& extra);
  // The triangles a build would use.
  void CollectGeometry(NavMeshGeometry& out) const;

  NavMeshBuildSettings Settings() const;
  // The mesh this surface built last (null before the first build).
  std::shared_ptr<NavMesh> Mesh() const { return mesh_; }

  void Reflect(Fields& f) override;

 private:
  void BuildByName() { BuildNavMesh(); }
  // The built mesh is runtime state, not listed in Reflect(): a copy starts without one.
  std::shared_ptr<NavMesh> mesh_;
};

}  // namespace ts
