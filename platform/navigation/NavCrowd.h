#pragma once
// A crowd of agents walking one navigation mesh (Detour crowd): each agent plans its path to a
// destination, follows it while steering around the others, and stops within its stopping
// distance. The crowd may exist before any mesh: agents then wait where they were added and
// join when a mesh is set. Setting a new mesh (after a rebuild) moves every agent onto it at its
// current position, keeping its destination, settings and stopped state.
//
// Agents are named by ids that stay valid until removed; an unknown id, or the id of a removed
// agent (also once a new agent has taken its place), is ignored by setters and reads as a
// default by getters.
//
// Engine-only (game code walks agents through NavMeshAgent). Units: world units and seconds.
// Limits: about a million agents by id (20 slot bits); the library crowd holds Capacity()
// agents and is rebuilt larger when it runs out. Cost: Update steers every agent against its
// neighbours (the dearest part in a dense crowd, hence the avoidance focus and the slow steps
// below); a new destination plans its path over the next updates.
#include <cstdint>
#include <limits>
#include <memory>
#include <utility>
#include <vector>

#include "platform/core/Frustum.h"
#include "platform/core/Math.h"
#include "platform/navigation/NavAgentParams.h"
#include "platform/navigation/NavMesh.h"
#include "platform/navigation/NavMeshPath.h"

namespace ts {

class NavCrowd {
 public:
  static constexpr float kInfinity = std::numeric_limits<float>::infinity();
  // An agent counts as arrived within this of its stopping distance.
  static constexpr float kArrivalTolerance = 0.05f;
  // Agents out of sight step once in this many updates (see SetStepView).
  static constexpr int kSlowStepEvery = 4;

  explicit NavCrowd(std::shared_ptr<NavMesh> mesh = nullptr);
  ~NavCrowd();
  NavCrowd(const NavCrowd&) = delete;
  NavCrowd& operator=(const NavCrowd&) = delete;

  // Moves every agent onto `mesh` (null or empty: agents wait, keeping their destinations).
  void SetMesh(std::shared_ptr<NavMesh> mesh);
  const std::shared_ptr<NavMesh>& Mesh() const { return mesh_; }
  bool HasMesh() const;

  // Adds an agent at `position`, snapped onto the mesh when there is one: to the closest point
  // within the mesh's SearchExtents(), or failing that within three times that width (an agent
  // raised inside an obstacle steps out beside it). Returns its id.
  int AddAgent(Vec3 position, const NavAgentParams& params);
  void RemoveAgent(int id);
  bool Contains(int id) const;
  int AgentCount() const;

  void SetParams(int id, const NavAgentParams& params);
  NavAgentParams Params(int id) const;

  // Plans a path to `target`, or to the mesh point closest to it when it lies off the mesh (as far
  // as 32 times the mesh's SearchExtents() across). False, keeping the old destination, when a
  // mesh exists and nothing of it is that near; with no mesh yet the destination is kept for
  // when one is set.
  bool SetDestination(int id, Vec3 target);
  // Forgets the destination; the agent stands.
  void ResetPath(int id);
  bool HasDestination(int id) const;
  // The destination as requested (not snapped).
  Vec3 Destination(int id) const;

  // A stopped agent halts at once and keeps its path; resuming walks on along it.
  void SetStopped(int id, bool stopped);
  bool IsStopped(int id) const;

  // Puts the agent at `position` (snapped onto the mesh) with no velocity, keeping its
  // destination. False when there is a mesh and `position` is not near it (the agent is then
  // placed there off the mesh and stands until moved again or a new mesh is set).
  bool Warp(int id, Vec3 position);

  // Advances the crowd by `dt` seconds; dt <= 0 changes nothing.
  void Update(float dt);

  // Level of detail: agents farther than `radius` from `point` (on the ground plane) stop
  // steering around each other (they still keep apart), which nobody sees and which costs most
  // in a dense crowd. A radius of 0 or less (the default) gives every agent full avoidance.
  void SetAvoidanceFocus(Vec3 point, float radius);
  // Level of detail in time: an agent farther than `margin` outside `view` (the camera's) steps
  // only once every kSlowStepEvery updates, by the time gone since its last step, and only
  // among the others stepping with it; nobody sees it walk. An agent coming into view, or one
  // waiting for a path, steps every update again at once. Until a view is set, every agent
  // steps every update.
  void SetStepView(const Frustum& view, float margin);
  // Agents stepping only now and then.
  int SlowAgentCount() const { return slowCount_; }

  Vec3 Position(int id) const;
  Vec3 Velocity(int id) const;
  // Whether the agent stands on the current mesh.
  bool OnMesh(int id) const;
  // A path to the destination is being planned (the agent may already walk a partial one).
  bool PathPending(int id) const;
  bool HasPath(int id) const;
  // Complete or Partial for a planned path (Partial while planning), Invalid for none.
  NavMeshPathStatus PathStatus(int id) const;
  // Whether the agent has come within its stopping distance of the end of its path.
  bool Arrived(int id) const;
  // Distance along the path to its end: 0 with no destination, +infinity while the path is
  // being planned or could not be planned. An arrived agent reports at most its stopping
  // distance.
  float RemainingDistance(int id) const;
  // Corners of the path still ahead (the agent's position first); empty with no path.
  std::vector<Vec3> PathCorners(int id) const;

  // Number of agents the underlying crowd holds before it grows.
  int Capacity() const { return capacity_; }

 private:
  struct Agent;
  struct Backend;

  // An id is the agent's slot in agents_ and, above it, the slot's generation: a slot's
  // generation moves on when its agent is removed, so an old id never names the next agent.
  static constexpr int kSlotBits = 20;
  static constexpr int kSlotMask = (1 << kSlotBits) - 1;
  static constexpr uint32_t kGenerationMask = (1u << (31 - kSlotBits)) - 1;

  Agent* Find(int id);
  const Agent* Find(int id) const;
  // Recreates the library crowd (new mesh, more capacity, larger agents) and re-adds agents.
  void Rebuild();
  void Join(Agent& a);
  void Leave(Agent& a);
  void ApplyParams(Agent& a);
  void RequestTarget(Agent& a);
  void SyncFromBackend(Agent& a);
  float PathLengthAhead(const Agent& a) const;
  // Notices an agent held in a stand-off and lets it walk without avoidance for a moment.
  void UpdateStandOff(Agent& a, float dt);
  // Turns full steering off for agents beyond the avoidance focus and back on within it.
  void UpdateFocus();
  void SetFar(Agent& a, bool far);
  // Decides which agents step now and then, for the update in which `group` steps.
  void UpdatePace(int group);
  // Advances by `time` the agents stepping every update (group < 0) or the slow ones of `group`.
  void Step(float time, int group);

  std::shared_ptr<NavMesh> mesh_;  // declared before backend_: outlives the library crowd
  std::unique_ptr<Backend> backend_;
  std::vector<std::unique_ptr<Agent>> agents_;  // by id; null where removed
  std::vector<uint32_t> generations_;           // by slot
  std::vector<int> freeSlots_;
  Vec3 focus_;
  float focusRadius_ = 0;
  std::vector<std::pair<float, int>> detailQueue_;  // scratch of UpdateFocus: distance, id
  Frustum stepView_;
  float stepMargin_ = 0;
  unsigned tick_ = 0;
  float slowTime_[kSlowStepEvery] = {};  // time since each slow group last stepped
  int slowCount_ = 0;
  int capacity_ = 64;
  float maxRadius_ = 1.0f;
};

}  // namespace ts
