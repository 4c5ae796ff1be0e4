#include "platform/navigation/NavCrowd.h"

#include <DetourCrowd.h>

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/navigation/internal/NavMeshImpl.h"

namespace ts {

struct NavCrowd::Agent {
  NavAgentParams params;
  Vec3 position, velocity;
  Vec3 destination;  // as requested
  bool hasDestination = false;
  bool targetLost = false;  // the destination is no longer near the mesh (after a rebuild)
  bool stopped = false;
  bool arrived = false;
  bool nearEnd = false;  // within a few radii of the end of its path
  // Seconds spent standing still while it should walk, and seconds left walking without
  // avoidance to get out of a stand-off.
  float stuckFor = 0;
  float unstickLeft = 0;
  bool far = false;   // beyond the avoidance focus: no steering around others
  bool slow = false;  // out of sight: steps with its group only
  int group = 0;      // which of the kSlowStepEvery updates it steps in while slow
  int index = -1;     // slot in the library crowd; -1 while not in it
};

struct NavCrowd::Backend {
  dtCrowd* crowd = nullptr;
  Backend() = default;
  Backend(const Backend&) = delete;
  Backend& operator=(const Backend&) = delete;
  ~Backend() { dtFreeCrowd(crowd); }
};

namespace {

// Longest single crowd step; longer frames are split so steering stays stable.
constexpr float kMaxStep = 0.05f;
constexpr int kMaxSteps = 8;
// Agents out of sight may take longer steps: nobody sees the steering wobble.
constexpr float kMaxSlowStep = 0.075f;
// Arrived agents start again once pushed this much beyond their stopping distance.
constexpr float kRestartMargin = 0.5f;
// Two agents meeting head-on in a corridor or at a corner can stand still for good: each one's
// pull towards its path cancels against the push away from the other (separation, collision
// resolution), or every way forward collides (avoidance). An agent slower than this fraction
// of its top speed for kStuckTime, while it has a path to walk, ignores the other agents for
// kUnstickTime and walks through them.
constexpr float kStuckSpeed = 0.05f;
// Half the band around the avoidance focus's radius in which an agent keeps its setting.
constexpr float kFocusMargin = 1.0f;
// At most this many agents, the nearest to the focus, steer with full detail.
constexpr size_t kDetailedAgents = 40;
constexpr float kStuckTime = 1.0f;
constexpr float kUnstickTime = 1.5f;

// The direction on the ground in which the agent's path leads it next; zero without one.
Vec3 WayAhead(const dtCrowdAgent& ag) {
  if (ag.ncorners == 0) return {};
  const Vec3 d{ag.cornerVerts[0] - ag.npos[0], 0, ag.cornerVerts[2] - ag.npos[2]};
  const float length = d.Length();
  return length > 1e-4f ? d * (1 / length) : Vec3{};
}

// Whether a neighbour close by and the agent each have the other in front of them on their
// way: two that block each other (one queueing behind another does not count).
bool MeetsHeadOn(dtCrowd& crowd, int index) {
  const dtCrowdAgent& ag = *crowd.getAgent(index);
  const Vec3 mine = WayAhead(ag);
  const Vec3 here{ag.npos[0], 0, ag.npos[2]};
  for (int i = 0; i < ag.nneis; ++i) {
    const dtCrowdAgent& other = *crowd.getAgent(ag.neis[i].idx);
    const Vec3 there{other.npos[0], 0, other.npos[2]};
    const Vec3 between = there - here;
    if (between.Length() > ag.params.radius + other.params.radius + 1.0f) continue;
    if (Dot(mine, between) > 0 && Dot(WayAhead(other), between) < 0) return true;
  }
  return false;
}

bool Finite(Vec3 v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
float Sane(float v, float fallback, float lo) {
  return std::isfinite(v) ? std::max(v, lo) : fallback;
}

// A destination off the mesh (a point to flee towards beyond the level's edge) is taken to the
// closest mesh point within this many search widths.
constexpr float kDestinationReach = 32.0f;

dtPolyRef NearestDestination(const NavMesh& mesh, Vec3 target, Vec3& onMesh) {
  if (dtPolyRef ref = mesh.impl().Nearest(target, onMesh)) return ref;
  return mesh.impl().Nearest(target, onMesh, kDestinationReach);
}

bool Pending(unsigned char state) {
  return state == DT_CROWDAGENT_TARGET_REQUESTING ||
         state == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
         state == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}

}  // namespace

NavCrowd::NavCrowd(std::shared_ptr<NavMesh> mesh) : mesh_(std::move(mesh)) {
  Rebuild();
}

NavCrowd::~NavCrowd() {
  backend_.reset();  // the library crowd refers to the mesh
}

bool NavCrowd::HasMesh() const {
  return mesh_ && !mesh_->Empty();
}

NavCrowd::Agent* NavCrowd::Find(int id) {
  return const_cast<Agent*>(static_cast<const NavCrowd*>(this)->Find(id));
}
const NavCrowd::Agent* NavCrowd::Find(int id) const {
  if (id < 0) return nullptr;
  const size_t slot = static_cast<size_t>(id & kSlotMask);
  if (slot >= agents_.size() || generations_[slot] != static_cast<uint32_t>(id) >> kSlotBits)
    return nullptr;
  return agents_[slot].get();
}

int NavCrowd::AgentCount() const {
  return static_cast<int>(agents_.size() - freeSlots_.size());
}

bool NavCrowd::Contains(int id) const {
  return Find(id) != nullptr;
}

void NavCrowd::SetMesh(std::shared_ptr<NavMesh> mesh) {
  if (backend_)
    for (auto& a : agents_)
      if (a) SyncFromBackend(*a);
  backend_.reset();  // before the old mesh may go
  mesh_ = std::move(mesh);
  Rebuild();
}

void NavCrowd::Rebuild() {
  for (auto& a : agents_)
    if (a) {
      if (backend_) SyncFromBackend(*a);
      a->index = -1;
      a->slow = false;  // every agent starts on the new crowd stepping every update
    }
  slowCount_ = 0;
  backend_.reset();
  if (!HasMesh()) return;

  int count = AgentCount();
  while (capacity_ < count + 1) capacity_ *= 2;
  maxRadius_ = 1.0f;
  for (auto& a : agents_)
    if (a) maxRadius_ = std::max(maxRadius_, Sane(a->params.radius, 0.5f, 0.05f));

  auto backend = std::make_unique<Backend>();
  backend->crowd = dtAllocCrowd();
  if (!backend->crowd || !backend->crowd->init(capacity_, maxRadius_, mesh_->impl().mesh)) {
    Log::Error("navigation: out of memory for a crowd of " + std::to_string(capacity_) + " agents");
    return;
  }
  dtObstacleAvoidanceParams avoid{};
  avoid.velBias = 0.5f;
  avoid.weightDesVel = 2.0f;
  avoid.weightCurVel = 0.75f;
  avoid.weightSide = 0.75f;
  avoid.weightToi = 2.5f;
  avoid.horizTime = 2.5f;
  avoid.gridSize = 33;
  avoid.adaptiveDivs = 5;
  avoid.adaptiveRings = 2;
  avoid.adaptiveDepth = 1;
  backend->crowd->setObstacleAvoidanceParams(0, &avoid);
  dtQueryFilter* filter = backend->crowd->getEditableFilter(0);
  filter->setIncludeFlags(kNavWalkFlag);
  filter->setExcludeFlags(0);
  backend_ = std::move(backend);
  for (auto& a : agents_)
    if (a) Join(*a);
}

namespace {
dtCrowdAgentParams ToLibrary(const NavAgentParams& p, bool halted, bool nearEnd, bool unsticking,
                             bool far) {
  dtCrowdAgentParams ap{};
  const float r = Sane(p.radius, 0.5f, 0.05f);
  ap.radius = r;
  ap.height = Sane(p.height, 2.0f, 0.1f);
  ap.maxAcceleration = Sane(p.acceleration, 8.0f, 0.0f);
  ap.maxSpeed = halted ? 0.0f : Sane(p.speed, 3.5f, 0.0f);
  // An agent getting out of a stand-off looks at no neighbours at all for a moment: it walks
  // through whoever blocks it.
  // Far from the focus it looks only at its closest neighbours, which is all that keeps a
  // crowd apart; near it, far enough ahead to steer round them in time.
  ap.collisionQueryRange = unsticking ? 0.01f : r * (far ? 5.0f : 12.0f);
  ap.pathOptimizationRange = r * 30.0f;
  ap.separationWeight = 2.0f;
  // Far from the focus the path is not straightened ahead (a ray cast every frame) nor
  // re-planned for shortcuts, and corners are not cut early: nobody sees the way it walks.
  ap.updateFlags =
      far ? 0 : DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;
  if (!unsticking) ap.updateFlags |= DT_CROWD_SEPARATION;
  // A halted agent has no speed to choose among, so it takes no part in avoidance sampling.
  // Near the end of its path an agent walks straight in: avoidance also shies from the mesh's
  // edge, and would hold an agent a radius short of a destination by a wall.
  if (p.avoidOthers && !halted && !nearEnd && !unsticking && !far)
    ap.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE;
  ap.obstacleAvoidanceType = 0;
  ap.queryFilterType = 0;
  return ap;
}
}  // namespace

void NavCrowd::Join(Agent& a) {
  if (!backend_) return;
  // Agents placed inside an obstacle (a zombie raised at its tomb) are put beside it: search
  // wider before giving up.
  Vec3 placed;
  if (mesh_->impl().Nearest(a.position, placed) || mesh_->impl().Nearest(a.position, placed, 3))
    a.position = placed;
  const float p[3] = {a.position.x, a.position.y, a.position.z};
  const dtCrowdAgentParams ap =
      ToLibrary(a.params, a.stopped || a.arrived, a.nearEnd, a.unstickLeft > 0, a.far);
  a.index = backend_->crowd->addAgent(p, &ap);
  if (a.index < 0) return;
  dtCrowdAgent* ag = backend_->crowd->getEditableAgent(a.index);
  // Keep walking at the old speed on a new mesh instead of starting from rest.
  if (!a.stopped && ag->state == DT_CROWDAGENT_STATE_WALKING) {
    ag->vel[0] = a.velocity.x;
    ag->vel[1] = a.velocity.y;
    ag->vel[2] = a.velocity.z;
  } else {
    a.velocity = Vec3{};
  }
  if (a.hasDestination) RequestTarget(a);
}

void NavCrowd::Leave(Agent& a) {
  if (a.slow) {
    a.slow = false;
    --slowCount_;
  }
  if (backend_ && a.index >= 0) {
    SyncFromBackend(a);
    backend_->crowd->removeAgent(a.index);
  }
  a.index = -1;
}

void NavCrowd::ApplyParams(Agent& a) {
  if (!backend_ || a.index < 0) return;
  const dtCrowdAgentParams ap =
      ToLibrary(a.params, a.stopped || a.arrived, a.nearEnd, a.unstickLeft > 0, a.far);
  backend_->crowd->updateAgentParameters(a.index, &ap);
}

void NavCrowd::RequestTarget(Agent& a) {
  if (!backend_ || a.index < 0) return;
  Vec3 target;
  const dtPolyRef ref = NearestDestination(*mesh_, a.destination, target);
  a.targetLost = ref == 0;
  if (a.targetLost) {
    backend_->crowd->resetMoveTarget(a.index);
    return;
  }
  const float t[3] = {target.x, target.y, target.z};
  backend_->crowd->requestMoveTarget(a.index, ref, t);
}

void NavCrowd::SyncFromBackend(Agent& a) {
  if (!backend_ || a.index < 0) return;
  const dtCrowdAgent* ag = backend_->crowd->getAgent(a.index);
  a.position = ToVec3(ag->npos);
  a.velocity = ToVec3(ag->vel);
}

int NavCrowd::AddAgent(Vec3 position, const NavAgentParams& params) {
  int slot;
  if (!freeSlots_.empty()) {
    slot = freeSlots_.back();
    freeSlots_.pop_back();
  } else {
    slot = static_cast<int>(agents_.size());
    agents_.emplace_back();
    generations_.push_back(0);
  }
  const int id = slot | static_cast<int>(generations_[slot] << kSlotBits);
  agents_[slot] = std::make_unique<Agent>();
  Agent& a = *agents_[slot];
  a.params = params;
  a.group = slot % kSlowStepEvery;
  a.position = Finite(position) ? position : Vec3{};
  if (HasMesh()) {
    if (!backend_ || AgentCount() > capacity_ || Sane(params.radius, 0.5f, 0.05f) > maxRadius_)
      Rebuild();
    else
      Join(a);
  }
  return id;
}

void NavCrowd::RemoveAgent(int id) {
  Agent* a = Find(id);
  if (!a) return;
  Leave(*a);
  const int slot = id & kSlotMask;
  agents_[slot].reset();
  generations_[slot] = (generations_[slot] + 1) & kGenerationMask;
  freeSlots_.push_back(slot);
}

void NavCrowd::SetParams(int id, const NavAgentParams& params) {
  Agent* a = Find(id);
  if (!a || a->params == params) return;
  a->params = params;
  if (backend_ && Sane(params.radius, 0.5f, 0.05f) > maxRadius_)
    Rebuild();
  else
    ApplyParams(*a);
}

NavAgentParams NavCrowd::Params(int id) const {
  const Agent* a = Find(id);
  return a ? a->params : NavAgentParams{};
}

bool NavCrowd::SetDestination(int id, Vec3 target) {
  Agent* a = Find(id);
  if (!a || !Finite(target)) return false;
  if (HasMesh()) {
    Vec3 onMesh;
    if (!NearestDestination(*mesh_, target, onMesh)) return false;
  }
  a->destination = target;
  a->hasDestination = true;
  a->targetLost = false;
  if (a->arrived) {
    a->arrived = false;
    ApplyParams(*a);
  }
  RequestTarget(*a);
  return true;
}

void NavCrowd::ResetPath(int id) {
  Agent* a = Find(id);
  if (!a) return;
  a->hasDestination = false;
  a->targetLost = false;
  if (backend_ && a->index >= 0) backend_->crowd->resetMoveTarget(a->index);
  if (a->arrived) {
    a->arrived = false;
    ApplyParams(*a);
  }
}

bool NavCrowd::HasDestination(int id) const {
  const Agent* a = Find(id);
  return a && a->hasDestination;
}

Vec3 NavCrowd::Destination(int id) const {
  const Agent* a = Find(id);
  return a && a->hasDestination ? a->destination : Vec3{};
}

void NavCrowd::SetStopped(int id, bool stopped) {
  Agent* a = Find(id);
  if (!a || a->stopped == stopped) return;
  a->stopped = stopped;
  if (stopped) {
    a->velocity = Vec3{};
    if (backend_ && a->index >= 0) {
      dtCrowdAgent* ag = backend_->crowd->getEditableAgent(a->index);
      for (int i = 0; i < 3; ++i) ag->vel[i] = ag->nvel[i] = ag->dvel[i] = 0;
    }
  }
  ApplyParams(*a);
}

bool NavCrowd::IsStopped(int id) const {
  const Agent* a = Find(id);
  return a && a->stopped;
}

bool NavCrowd::Warp(int id, Vec3 position) {
  Agent* a = Find(id);
  if (!a || !Finite(position)) return false;
  Leave(*a);
  a->position = position;
  a->velocity = Vec3{};
  if (!HasMesh()) return true;
  if (!backend_)
    Rebuild();
  else
    Join(*a);
  return OnMesh(id);
}

void NavCrowd::Update(float dt) {
  if (!backend_ || !(dt > 0) || !std::isfinite(dt)) return;
  UpdateFocus();
  ++tick_;
  const int due = static_cast<int>(tick_ % kSlowStepEvery);
  for (float& t : slowTime_) t += dt;
  UpdatePace(due);
  Step(dt, -1);
  Step(slowTime_[due], due);
  slowTime_[due] = 0;

  for (auto& ptr : agents_) {
    if (!ptr || ptr->index < 0) continue;
    Agent& a = *ptr;
    SyncFromBackend(a);
    const dtCrowdAgent* ag = backend_->crowd->getAgent(a.index);
    if (!a.hasDestination || a.stopped || ag->targetState != DT_CROWDAGENT_TARGET_VALID) {
      a.stuckFor = 0;
      continue;
    }
    const float stop = Sane(a.params.stoppingDistance, 0.0f, 0.0f) + kArrivalTolerance;
    const float nearLimit = stop + 2 * Sane(a.params.radius, 0.5f, 0.05f) + 1.0f;
    // The crowd keeps the next few corners; their length is exact when they reach the end,
    // else a lower bound, refined over the whole path only when it might be short enough.
    float ahead;
    if (ag->ncorners == 0) {
      ahead = dtVdist(ag->npos, ag->corridor.getTarget());
    } else {
      ahead = dtVdist(ag->npos, ag->cornerVerts);
      for (int c = 1; c < ag->ncorners; ++c)
        ahead += dtVdist(ag->cornerVerts + 3 * (c - 1), ag->cornerVerts + 3 * c);
      const bool reachesEnd = ag->cornerFlags[ag->ncorners - 1] & DT_STRAIGHTPATH_END;
      if (!reachesEnd && ahead <= nearLimit) ahead = PathLengthAhead(a);
    }
    const bool nearEnd = ahead <= nearLimit;
    if (nearEnd != a.nearEnd) {
      a.nearEnd = nearEnd;
      ApplyParams(a);
    }
    if (!a.arrived && ahead <= stop) {
      a.arrived = true;
      a.velocity = Vec3{};
      dtCrowdAgent* edit = backend_->crowd->getEditableAgent(a.index);
      for (int i = 0; i < 3; ++i) edit->vel[i] = edit->nvel[i] = edit->dvel[i] = 0;
      ApplyParams(a);
    } else if (a.arrived && ahead > stop + std::max(kRestartMargin, a.params.radius)) {
      a.arrived = false;
      ApplyParams(a);
    }
    UpdateStandOff(a, dt);
  }
}

void NavCrowd::SetAvoidanceFocus(Vec3 point, float radius) {
  if (!Finite(point) || !std::isfinite(radius)) return;
  focus_ = point;
  focusRadius_ = radius;
}

void NavCrowd::UpdateFocus() {
  if (focusRadius_ <= 0) {  // no focus: every agent in full
    for (auto& ptr : agents_)
      if (ptr && ptr->index >= 0) SetFar(*ptr, false);
    return;
  }
  // Within the radius (with a margin either side, so an agent on the edge does not switch every
  // frame), and among the kDetailedAgents nearest: a dense crowd round the focus costs no more
  // than that many fully steering agents.
  // Agents at the same distance (zombies raised at one tomb stand on one point) are ranked by
  // id, so which of them steer in full never depends on where they lie in memory.
  detailQueue_.clear();
  for (size_t id = 0; id < agents_.size(); ++id) {
    if (!agents_[id] || agents_[id]->index < 0) continue;
    Agent& a = *agents_[id];
    const float dx = a.position.x - focus_.x, dz = a.position.z - focus_.z;
    const float d = std::sqrt(dx * dx + dz * dz);
    const float reach = a.far ? focusRadius_ - kFocusMargin : focusRadius_ + kFocusMargin;
    if (d <= reach)
      detailQueue_.push_back({a.far ? d : d - kFocusMargin, static_cast<int>(id)});
    else
      SetFar(a, true);
  }
  if (detailQueue_.size() > kDetailedAgents)
    std::nth_element(detailQueue_.begin(), detailQueue_.begin() + kDetailedAgents,
                     detailQueue_.end());
  for (size_t i = 0; i < detailQueue_.size(); ++i)
    SetFar(*agents_[detailQueue_[i].second], i >= kDetailedAgents);
}

void NavCrowd::SetStepView(const Frustum& view, float margin) {
  stepView_ = view;
  stepMargin_ = std::isfinite(margin) ? std::max(margin, 0.0f) : 0.0f;
}

void NavCrowd::UpdatePace(int group) {
  for (auto& ptr : agents_) {
    if (!ptr || ptr->index < 0) continue;
    Agent& a = *ptr;
    const unsigned char target = backend_->crowd->getAgent(a.index)->targetState;
    // The library's path queue forgets an answer its agent does not collect within a couple of
    // updates, so an agent waiting for one steps every update.
    // Until a view is set, stepView_ contains everything.
    const bool unseen = !Pending(target) && !stepView_.ContainsSphere(a.position, stepMargin_);
    if (a.slow && !unseen) {
      // It walks on from where it stepped last (less than kSlowStepEvery updates ago).
      a.slow = false;
      --slowCount_;
    } else if (!a.slow && unseen && group == (a.group + 1) % kSlowStepEvery) {
      // Its group stepped in the last update, so the time its group gathers from now on is
      // all its own.
      a.slow = true;
      ++slowCount_;
    }
  }
}

void NavCrowd::Step(float time, int group) {
  if (!(time > 0) || (group >= 0 && slowCount_ == 0)) return;
  dtCrowd& crowd = *backend_->crowd;
  // The library steps every active agent: the others are made inactive for this step.
  bool any = false, masked = false;
  if (group >= 0 || slowCount_ > 0) {
    for (auto& ptr : agents_) {
      if (!ptr || ptr->index < 0) continue;
      const bool steps = group < 0 ? !ptr->slow : ptr->slow && ptr->group == group;
      any = any || steps;
      if (!steps) {
        crowd.getEditableAgent(ptr->index)->active = false;
        masked = true;
      }
    }
  } else {
    any = true;
  }
  if (any) {
    // A little slack, so that a few frames gathered up to exactly the longest step stay one.
    const float longest = group < 0 ? kMaxStep : kMaxSlowStep;
    const int steps = std::clamp(static_cast<int>(std::ceil(time / longest - 1e-3f)), 1, kMaxSteps);
    for (int i = 0; i < steps; ++i) crowd.update(time / steps, nullptr);
  }
  if (masked)
    for (auto& ptr : agents_)
      if (ptr && ptr->index >= 0) crowd.getEditableAgent(ptr->index)->active = true;
}

void NavCrowd::SetFar(Agent& a, bool far) {
  if (far == a.far) return;
  a.far = far;
  ApplyParams(a);
}

void NavCrowd::UpdateStandOff(Agent& a, float dt) {
  if (a.unstickLeft > 0) {
    a.unstickLeft -= dt;
    if (a.unstickLeft <= 0) {
      a.unstickLeft = 0;
      a.stuckFor = 0;
      ApplyParams(a);
    }
    return;
  }
  const float speed = Sane(a.params.speed, 3.5f, 0.0f);
  if (a.arrived || speed <= 0 || a.velocity.Length() > kStuckSpeed * speed) {
    a.stuckFor = 0;
    return;
  }
  a.stuckFor += dt;
  if (a.stuckFor >= kStuckTime && MeetsHeadOn(*backend_->crowd, a.index)) {
    a.unstickLeft = kUnstickTime;
    ApplyParams(a);
  }
}

Vec3 NavCrowd::Position(int id) const {
  const Agent* a = Find(id);
  if (!a) return {};
  if (backend_ && a->index >= 0) return ToVec3(backend_->crowd->getAgent(a->index)->npos);
  return a->position;
}

Vec3 NavCrowd::Velocity(int id) const {
  const Agent* a = Find(id);
  if (!a) return {};
  if (backend_ && a->index >= 0) return ToVec3(backend_->crowd->getAgent(a->index)->vel);
  return a->velocity;
}

bool NavCrowd::OnMesh(int id) const {
  const Agent* a = Find(id);
  return a && backend_ && a->index >= 0 &&
         backend_->crowd->getAgent(a->index)->state == DT_CROWDAGENT_STATE_WALKING;
}

bool NavCrowd::PathPending(int id) const {
  const Agent* a = Find(id);
  if (!a || !a->hasDestination || a->targetLost) return false;
  if (!backend_ || a->index < 0) return true;  // waiting for a mesh
  return Pending(backend_->crowd->getAgent(a->index)->targetState);
}

bool NavCrowd::HasPath(int id) const {
  const Agent* a = Find(id);
  return a && a->hasDestination && !a->targetLost && backend_ && a->index >= 0 &&
         backend_->crowd->getAgent(a->index)->targetState == DT_CROWDAGENT_TARGET_VALID;
}

NavMeshPathStatus NavCrowd::PathStatus(int id) const {
  const Agent* a = Find(id);
  if (!a || !a->hasDestination || a->targetLost || !backend_ || a->index < 0)
    return NavMeshPathStatus::Invalid;
  const dtCrowdAgent* ag = backend_->crowd->getAgent(a->index);
  if (ag->targetState == DT_CROWDAGENT_TARGET_VALID)
    return ag->partial ? NavMeshPathStatus::Partial : NavMeshPathStatus::Complete;
  return Pending(ag->targetState) ? NavMeshPathStatus::Partial : NavMeshPathStatus::Invalid;
}

bool NavCrowd::Arrived(int id) const {
  const Agent* a = Find(id);
  return a && a->arrived;
}

float NavCrowd::PathLengthAhead(const Agent& a) const {
  const dtCrowdAgent* ag = backend_->crowd->getAgent(a.index);
  return mesh_->impl().CorridorLength(ag->npos, ag->corridor.getTarget(), ag->corridor.getPath(),
                                      ag->corridor.getPathCount());
}

float NavCrowd::RemainingDistance(int id) const {
  const Agent* a = Find(id);
  if (!a || !a->hasDestination) return 0;
  if (a->targetLost || !backend_ || a->index < 0) return kInfinity;
  const dtCrowdAgent* ag = backend_->crowd->getAgent(a->index);
  if (ag->targetState == DT_CROWDAGENT_TARGET_NONE) return 0;
  if (ag->targetState != DT_CROWDAGENT_TARGET_VALID) return kInfinity;
  const float d = PathLengthAhead(*a);
  return a->arrived ? std::min(d, Sane(a->params.stoppingDistance, 0.0f, 0.0f)) : d;
}

std::vector<Vec3> NavCrowd::PathCorners(int id) const {
  std::vector<Vec3> out;
  if (!HasPath(id)) return out;
  const Agent& a = *Find(id);
  const dtCrowdAgent* ag = backend_->crowd->getAgent(a.index);
  const dtPathCorridor& c = ag->corridor;
  float corners[kMaxPathCorners * 3];
  int n = 0;
  out.push_back(ToVec3(ag->npos));
  if (dtStatusFailed(mesh_->impl().query->findStraightPath(ag->npos, c.getTarget(), c.getPath(),
                                                           c.getPathCount(), corners, nullptr,
                                                           nullptr, &n, kMaxPathCorners)))
    return out;
  for (int i = 0; i < n; ++i) {
    Vec3 p = ToVec3(corners + 3 * i);
    if (Distance(p, out.back()) > 1e-4f) out.push_back(p);
  }
  return out;
}

}  // namespace ts
