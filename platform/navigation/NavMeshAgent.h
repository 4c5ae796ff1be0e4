#pragma once
// A character that walks the scene's navigation mesh: give it a destination and it plans a path,
// accelerates to its speed, steers around other agents and stops within its stopping distance.
// Each frame, in game time, the scene's Navigation moves the object's transform to the agent
// (height following the mesh surface) and turns it towards its velocity. Moving the transform
// from game code puts the agent there (as Warp does).
//
// The agent takes part while the component is enabled on an active object; a disabled agent
// leaves the crowd and stands where it was. An agent enabled before the scene has a mesh waits
// and joins when one is built. A destination given while the agent is not in a crowd is kept and
// planned when it joins.
//
// Cost: the crowd's share per agent and frame (see NavCrowd), plus one transform write.
#include <limits>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/navigation/NavAgentParams.h"
#include "platform/navigation/NavMeshPath.h"

namespace ts {

class Navigation;

class NavMeshAgent : public Component {
  TS_COMPONENT(NavMeshAgent)

 public:
  // Settings; changes take effect in the next navigation update.
  float speed = 3.5f;             ///< top speed, world units per second, ≥ 0
  float angularSpeed = 120.0f;    ///< degrees per second of turning towards the velocity
  float acceleration = 8.0f;      ///< world units per second², ≥ 0
  float stoppingDistance = 0.0f;  ///< world units (along the path) before the destination
  float radius = 0.5f;            ///< body radius, world units, > 0
  float height = 2.0f;            ///< body height, world units, > 0
  float baseOffset = 0.0f;  ///< height of the object's origin above the mesh surface, world units
  bool avoidOthers = true;  // steer around other agents
  bool updatePosition = true;  // move the transform to the agent
  bool updateRotation = true;  // turn the transform towards the velocity
  bool isStopped = false;      // stands still, keeping its path

  // Plans a path to `target`, or to the closest mesh point when `target` is off the mesh (a
  // point to flee towards beyond the level's edge). False, keeping the old destination, when the
  // scene has a mesh and nothing of it lies within 32 search widths (about 48 units).
  bool SetDestination(Vec3 target);
  // The destination as last requested (the object's own position when there is none).
  Vec3 Destination() const;
  bool HasDestination() const { return rt_.hasDestination; }
  void ResetPath();
  void Stop() { isStopped = true; }
  void Resume() { isStopped = false; }
  bool IsStopped() const { return isStopped; }
  // Puts object and agent at `position` (snapped onto the mesh), at rest, keeping the
  // destination. False when the scene has a mesh and `position` is not near it.
  bool Warp(Vec3 position);

  // Distance along the path still to walk. 0 with no destination; +infinity while the path is
  // being planned (PathPending), could not be planned, or the agent waits for a mesh. An agent
  // that has stopped within its stopping distance reports at most that distance.
  float RemainingDistance() const;
  bool PathPending() const;
  bool HasPath() const;
  NavMeshPathStatus PathStatus() const;
  Vec3 Velocity() const;
  bool IsOnNavMesh() const;
  // Whether the agent is in its scene's crowd (enabled on an active object).
  bool InCrowd() const { return rt_.nav != nullptr; }
  // Corners of the path still ahead, the agent's position first.
  std::vector<Vec3> PathCorners() const;

  NavAgentParams Params() const;

  void Reflect(Fields& f) override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class Navigation;
  // Crowd membership, the last pose written and the destination: runtime state, not listed in
  // Reflect(), so a copy starts outside any crowd with no destination.
  struct Runtime {
    Navigation* nav = nullptr;
    int id = -1;
    unsigned writtenVersion = 0;
    Vec3 writtenPosition;
    bool hasDestination = false;
    Vec3 destination;
  };
  Runtime rt_;
};

}  // namespace ts
