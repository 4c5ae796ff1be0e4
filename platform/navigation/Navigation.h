#pragma once
// The navigation of one scene: its navigation mesh (one per scene, built by a NavMeshSurface)
// and the crowd that moves its NavMeshAgents over it, in game time, after the components'
// Update. The crowd's level of detail follows the scene's ViewDetail (the main camera) when it
// has a view. The static queries act on the active scene's mesh.
//
// Units: world units and seconds. Limits: one mesh per scene; a path crosses at most 1024
// polygons (a longer one ends partial) and keeps its first 256 corners; a search visits at most
// 4096 nodes. Cost: a path query is an A* search over the mesh's polygons (tens of microseconds
// on a level's mesh); the crowd's update grows with the agents and their neighbours (NavCrowd).
#include <memory>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/SceneSystem.h"
#include "platform/navigation/NavCrowd.h"
#include "platform/navigation/NavMesh.h"
#include "platform/navigation/NavMeshHit.h"
#include "platform/navigation/NavMeshPath.h"

namespace ts {

class NavMeshAgent;

class Navigation : public SceneSystem {
 public:
  explicit Navigation(Scene& scene);
  ~Navigation() override;

  // Agents move before the systems that show them (animation, rendering lists).
  int Order() const override { return -10; }
  void Update(float dt) override;

  // Replaces the scene's mesh; every agent moves onto the new one where it stands, keeping its
  // destination and settings. A null mesh removes it (agents wait).
  void SetMesh(std::shared_ptr<NavMesh> mesh);
  const std::shared_ptr<NavMesh>& Mesh() const { return crowd_.Mesh(); }
  bool HasMesh() const { return crowd_.HasMesh(); }
  NavCrowd& Crowd() { return crowd_; }
  const NavCrowd& Crowd() const { return crowd_; }
  int AgentCount() const { return static_cast<int>(agents_.size()); }

  // The navigation of the active scene, or null when it has none yet.
  static Navigation* Current();
  // Path over the active scene's mesh. True for a complete or partial path (see path.status).
  static bool CalculatePath(Vec3 from, Vec3 to, NavMeshPath& path);
  // Closest point of the active scene's mesh within `maxDistance` of `point`.
  static bool SamplePosition(Vec3 point, NavMeshHit& hit, float maxDistance);
  // Straight walk over the active scene's mesh; true when a mesh edge blocks it.
  static bool Raycast(Vec3 from, Vec3 to, NavMeshHit& hit);

 private:
  // Agents join in OnEnable and leave in OnDisable.
  friend class NavMeshAgent;
  void Register(NavMeshAgent* agent);
  void Unregister(NavMeshAgent* agent);
  void PushSettings(NavMeshAgent& agent);
  void WriteBack(NavMeshAgent& agent, float dt);

  NavCrowd crowd_;
  std::vector<NavMeshAgent*> agents_;
};

}  // namespace ts
