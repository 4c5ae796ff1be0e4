/*
 * Binds the component to the crowd owned by its scene's Navigation. While rt_.nav is set, commands
 * and queries go to that crowd under rt_.id; while it is null, the destination waits in rt_ and
 * the queries answer from that or with neutral values. OnEnable and OnDisable ask Navigation to
 * register and unregister the agent, and Navigation fills in and clears nav and id.
 */
#include "platform/navigation/NavMeshAgent.h"

#include <cmath>

#include "platform/core/Scene.h"
#include "platform/navigation/Navigation.h"

namespace ts {

NavAgentParams NavMeshAgent::Params() const {
  NavAgentParams p;
  p.radius = radius;
  p.height = height;
  p.speed = speed;
  p.acceleration = acceleration;
  p.stoppingDistance = stoppingDistance;
  p.avoidOthers = avoidOthers;
  return p;
}

void NavMeshAgent::OnEnable() {
  Scene* s = GetScene();
  // A template never joins a crowd, so its rt_.nav stays null.
  if (s && !gameObject()->IsTemplate()) s->System<Navigation>().Register(this);
}

void NavMeshAgent::OnDisable() {
  if (rt_.nav) rt_.nav->Unregister(this);
}

bool NavMeshAgent::SetDestination(Vec3 target) {
  // A NaN or infinite target is refused before anything changes, so neither the crowd nor rt_ sees
  // it.
  if (!std::isfinite(target.x) || !std::isfinite(target.y) || !std::isfinite(target.z))
    return false;
  if (rt_.nav) {
    // The public fields may have changed since the last navigation update, so they are pushed
    // first and the request meets current values.
    rt_.nav->Crowd().SetParams(rt_.id, Params());
    // Returning before rt_ is written is what keeps the old destination on record.
    if (!rt_.nav->Crowd().SetDestination(rt_.id, target)) return false;
  }
  rt_.hasDestination = true;
  rt_.destination = target;
  return true;
}

Vec3 NavMeshAgent::Destination() const {
  return rt_.hasDestination ? rt_.destination : transform().Position();
}

void NavMeshAgent::ResetPath() {
  // Cleared even outside a crowd, otherwise a later Register would plan the dropped destination.
  rt_.hasDestination = false;
  if (rt_.nav) rt_.nav->Crowd().ResetPath(rt_.id);
}

bool NavMeshAgent::Warp(Vec3 position) {
  if (!std::isfinite(position.x) || !std::isfinite(position.y) || !std::isfinite(position.z))
    return false;
  if (!rt_.nav) {
    transform().SetPosition(position);
    return true;
  }
  // The crowd works with the feet, the transform with the object's origin. With baseOffset 1, a
  // warp to y = 5 asks the crowd for y = 4, and the offset is added back to the position it
  // settles on.
  const bool onMesh = rt_.nav->Crowd().Warp(rt_.id, position - Vec3::Up() * baseOffset);
  const Vec3 feet = rt_.nav->Crowd().Position(rt_.id);
  transform().SetPosition(feet + Vec3::Up() * baseOffset);
  rt_.writtenPosition = feet;
  // Read after SetPosition, so that the next PushSettings does not take this write for a move by
  // game code.
  rt_.writtenVersion = transform().Version();
  return onMesh;
}

float NavMeshAgent::RemainingDistance() const {
  if (!rt_.nav) return rt_.hasDestination ? NavCrowd::kInfinity : 0.0f;
  return rt_.nav->Crowd().RemainingDistance(rt_.id);
}

bool NavMeshAgent::PathPending() const {
  if (!rt_.nav) return rt_.hasDestination;
  return rt_.nav->Crowd().PathPending(rt_.id);
}

bool NavMeshAgent::HasPath() const {
  return rt_.nav && rt_.nav->Crowd().HasPath(rt_.id);
}

NavMeshPathStatus NavMeshAgent::PathStatus() const {
  return rt_.nav ? rt_.nav->Crowd().PathStatus(rt_.id) : NavMeshPathStatus::Invalid;
}

Vec3 NavMeshAgent::Velocity() const {
  return rt_.nav ? rt_.nav->Crowd().Velocity(rt_.id) : Vec3{};
}

bool NavMeshAgent::IsOnNavMesh() const {
  return rt_.nav && rt_.nav->Crowd().OnMesh(rt_.id);
}

std::vector<Vec3> NavMeshAgent::PathCorners() const {
  return rt_.nav ? rt_.nav->Crowd().PathCorners(rt_.id) : std::vector<Vec3>{};
}

void NavMeshAgent::Reflect(Fields& f) {
  f("speed", speed);
  f("angularSpeed", angularSpeed);
  f("acceleration", acceleration);
  f("stoppingDistance", stoppingDistance);
  f("radius", radius);
  f("height", height);
  f("baseOffset", baseOffset);
  f("avoidOthers", avoidOthers);
  f("updatePosition", updatePosition);
  f("updateRotation", updateRotation);
  f("isStopped", isStopped);
  f.method("Stop", &NavMeshAgent::Stop);
  f.method("Resume", &NavMeshAgent::Resume);
  f.method("ResetPath", &NavMeshAgent::ResetPath);
}

}  // namespace ts
