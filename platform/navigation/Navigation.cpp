/*
 * Keeps a scene's agents in step with its crowd and answers static path, point and ray queries on
 * the active scene's mesh. An update first hands over agents that changed scene, then pushes
 * settings and teleports into the crowd, steps it, and writes the resulting poses back to the
 * transforms. The position and transform version remembered in each agent's rt_ tell a move by
 * game code from Navigation's own writes. Registering gives an agent its crowd id, which is valid
 * only until it is unregistered.
 */
#include "platform/navigation/Navigation.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/core/ViewDetail.h"
#include "platform/navigation/NavMeshAgent.h"

namespace ts {

namespace {
// Moves smaller than this (from game code, between navigation updates) are not teleports.
constexpr float kMoveEpsilon = 1e-3f;
// Slower than this an agent keeps its heading.
constexpr float kTurnMinSpeed = 0.05f;
}  // namespace

Navigation::Navigation(Scene& scene) : SceneSystem(scene) {}

Navigation::~Navigation() {
  // The scene's own agents left as their objects went; any still here were moved into another
  // scene (kept across loads) and go on in that scene's crowd.
  const std::vector<NavMeshAgent*> moved = agents_;
  // Loops over a copy because both branches end in Unregister, which erases from agents_. Either
  // way the agent's rt_.nav no longer points to this object once it is gone.
  for (NavMeshAgent* a : moved) {
    Scene* s = a->GetScene();
    if (s && s != &GetScene() && s->GetState() != Scene::State::Unloading)
      s->System<Navigation>().Register(a);
    else
      Unregister(a);
  }
}

Navigation* Navigation::Current() {
  Scene* s = SceneManager::Active();
  return s ? s->FindSystem<Navigation>() : nullptr;
}

bool Navigation::CalculatePath(Vec3 from, Vec3 to, NavMeshPath& path) {
  // Cleared before the lookup, so a caller without a scene or mesh gets an empty path marked
  // Invalid, not its previous one.
  path.Clear();
  Navigation* n = Current();
  if (!n || !n->Mesh()) return false;
  return n->Mesh()->FindPath(from, to, path) != NavMeshPathStatus::Invalid;
}

bool Navigation::SamplePosition(Vec3 point, NavMeshHit& hit, float maxDistance) {
  hit = NavMeshHit{};
  Navigation* n = Current();
  return n && n->Mesh() && n->Mesh()->SamplePosition(point, maxDistance, hit);
}

bool Navigation::Raycast(Vec3 from, Vec3 to, NavMeshHit& hit) {
  hit = NavMeshHit{};
  Navigation* n = Current();
  return n && n->Mesh() && n->Mesh()->Raycast(from, to, hit);
}

void Navigation::SetMesh(std::shared_ptr<NavMesh> mesh) {
  crowd_.SetMesh(std::move(mesh));
  // The crowd may have moved agents onto the new mesh, so the objects follow at once. A dt of 0
  // moves them without turning them.
  for (NavMeshAgent* a : agents_) WriteBack(*a, 0);
}

void Navigation::Register(NavMeshAgent* agent) {
  if (agent->rt_.nav == this) return;
  // An agent belongs to one crowd at a time, and its id means something only there, so it leaves
  // the old one before a new id is stored.
  if (agent->rt_.nav) agent->rt_.nav->Unregister(agent);
  const Vec3 feet = agent->transform().Position() - Vec3::Up() * agent->baseOffset;
  agent->rt_.nav = this;
  agent->rt_.id = crowd_.AddAgent(feet, agent->Params());
  agent->rt_.writtenPosition = feet;
  agent->rt_.writtenVersion = agent->transform().Version();
  agents_.push_back(agent);
  // A stop or a destination set while the agent was outside a crowd takes effect from here on.
  crowd_.SetStopped(agent->rt_.id, agent->isStopped);
  if (agent->rt_.hasDestination) crowd_.SetDestination(agent->rt_.id, agent->rt_.destination);
  WriteBack(*agent, 0);
}

void Navigation::Unregister(NavMeshAgent* agent) {
  auto it = std::find(agents_.begin(), agents_.end(), agent);
  // An agent that is not registered here is left alone, so its link to another scene's Navigation
  // survives.
  if (it == agents_.end()) return;
  agents_.erase(it);
  // Needs the id, so it must come before the reset below.
  crowd_.RemoveAgent(agent->rt_.id);
  agent->rt_.nav = nullptr;
  agent->rt_.id = -1;
}

void Navigation::PushSettings(NavMeshAgent& agent) {
  const int id = agent.rt_.id;
  crowd_.SetParams(id, agent.Params());
  crowd_.SetStopped(id, agent.isStopped);
  // A transform moved by game code since the last write puts the agent there.
  Transform& t = agent.transform();
  // A changed baseOffset does not touch the transform's version, so it is not taken for a move;
  // WriteBack applies it instead.
  if (agent.updatePosition && t.Version() != agent.rt_.writtenVersion) {
    const Vec3 feet = t.Position() - Vec3::Up() * agent.baseOffset;
    // The version only says that the transform was written, for instance by a turn. The distance
    // tells whether the feet really moved and spares the agent a needless warp.
    if (Distance(feet, agent.rt_.writtenPosition) > kMoveEpsilon) crowd_.Warp(id, feet);
    agent.rt_.writtenPosition = feet;
    agent.rt_.writtenVersion = t.Version();
  }
}

void Navigation::WriteBack(NavMeshAgent& agent, float dt) {
  const int id = agent.rt_.id;
  Transform& t = agent.transform();
  const Vec3 feet = crowd_.Position(id);
  Vec3 position = t.Position();
  Quat rotation = t.Rotation();
  bool changed = false;
  const Vec3 placed = feet + Vec3::Up() * agent.baseOffset;
  // Skips the transform write for an agent that stands still.
  if (agent.updatePosition && Distance(placed, position) > 1e-6f) {
    position = placed;
    changed = true;
  }
  agent.rt_.writtenPosition = feet;
  Vec3 v = crowd_.Velocity(id);
  // Only the horizontal part sets the heading, so walking up a slope does not tip the object
  // backwards.
  v.y = 0;
  if (agent.updateRotation && dt > 0 && v.Length() > kTurnMinSpeed) {
    const Quat target = Quat::LookRotation(v.Normalized());
    const float angle = Quat::Angle(rotation, target);
    const float step = std::max(0.0f, agent.angularSpeed) * dt;
    if (angle > 1e-3f) {
      // At 120 degrees per second and dt = 0.1 the step is 12 degrees: an angle of 48 is turned by
      // a fraction of 0.25, while one of 10 goes straight to the target. This keeps the fraction
      // at or below 1, so the turn never overshoots.
      rotation = angle <= step ? target : Quat::Slerp(rotation, target, step / angle);
      changed = true;
    }
  }
  if (changed) t.SetPositionAndRotation(position, rotation);
  // Taken after the write above; an older version would make the next PushSettings treat this pose
  // as a move by game code.
  agent.rt_.writtenVersion = t.Version();
}

void Navigation::Update(float dt) {
  // Agents whose object was moved into another scene belong to that scene's navigation.
  for (size_t i = 0; i < agents_.size();) {
    NavMeshAgent* a = agents_[i];
    Scene* s = a->GetScene();
    if (s && s != &GetScene()) {
      s->System<Navigation>().Register(a);  // unregisters here
      // Registering elsewhere erased slot i here and shifted the next agent into it, so i must not
      // advance.
      continue;
    }
    ++i;
  }
  // Runs before the crowd steps, so changed fields and teleports count in this same update.
  for (NavMeshAgent* a : agents_) PushSettings(*a);
  // The main camera's view, when the renderer has published one.
  if (const ViewDetail* detail = GetScene().FindSystem<ViewDetail>();
      detail && detail->View().HasCamera()) {
    // Without a camera neither call is made, and the crowd goes on with the focus and view it had.
    crowd_.SetAvoidanceFocus(detail->View().Focus(), ViewDetail::kAvoidanceRadius);
    crowd_.SetStepView(detail->View().View(), ViewDetail::kViewMargin);
  }
  crowd_.Update(dt);
  for (NavMeshAgent* a : agents_) WriteBack(*a, dt);
}

}  // namespace ts
