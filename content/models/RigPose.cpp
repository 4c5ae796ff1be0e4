/*
 * Records rotations, reach goals and an optional hips position, then resolves them into the local
 * rotations that Key writes to a clip. Resolve first poses all limbs from parent to child, then
 * solves each reach from the shoulder that pass found. The setters only store: a later rotation
 * for a limb replaces the earlier one, while a reach overrides its upper arm and forearm whatever
 * the call order.
 */
#include "content/models/RigPose.h"

#include <algorithm>
#include <cmath>

namespace ts {

RigPose& RigPose::Local(Rig::Limb limb, Vec3 e) {
  return Local(limb, Quat::Euler(e));
}

RigPose& RigPose::Local(Rig::Limb limb, Quat q) {
  entries_[limb] = {Kind::Local, q.Normalized()};
  return *this;
}

RigPose& RigPose::World(Rig::Limb limb, Quat q) {
  entries_[limb] = {Kind::World, q.Normalized()};
  return *this;
}

RigPose& RigPose::Point(Rig::Limb limb, Vec3 dir, Vec3 front) {
  return World(limb, AimDown(dir, front));
}

RigPose& RigPose::Reach(bool right, Vec3 wrist, Vec3 elbowHint, Vec3 front) {
  reaches_.push_back({right, wrist, elbowHint, front});
  return *this;
}

RigPose& RigPose::HipsPosition(Vec3 p) {
  hips_ = p;
  return *this;
}

Quat RigPose::AimDown(Vec3 dir, Vec3 front) {
  // The limb runs along -y, so its +y must point away from `dir`.
  Vec3 up = (-dir).Normalized();
  if (up.SqrLength() == 0) up = Vec3::Up();
  Vec3 f = front - up * Dot(front, up);
  // Nothing is left of `front` when it is parallel to the limb. The right axis stands in for it,
  // and the forward axis when the limb itself lies along x.
  if (f.SqrLength() < 1e-8f) f = Cross(up, Vec3::Right());
  if (f.SqrLength() < 1e-8f) f = Cross(up, Vec3::Forward());
  return Quat::LookRotation(f.Normalized(), up);
}

RigPose::Resolved RigPose::Resolve() const {
  Resolved r;
  r.hips = hips_.value_or(shape_.hips);
  // A copy, because reaches overwrite the arm entries while the pose itself stays unchanged.
  std::array<Entry, Rig::kLimbCount> entries = entries_;

  auto forward = [&](int from) {
    for (int i = from; i < Rig::kLimbCount; ++i) {
      Rig::Limb l = static_cast<Rig::Limb>(i);
      Quat parentWorld = l == Rig::Hips ? Quat::Identity() : r.world[Rig::Parent(l)];
      Vec3 parentJoint = l == Rig::Hips ? Vec3{} : r.joint[Rig::Parent(l)];
      Vec3 offset = l == Rig::Hips ? r.hips : Rig::Offset(shape_, l);
      r.joint[l] = l == Rig::Hips ? offset : parentJoint + parentWorld * offset;
      const Entry& e = entries[l];
      if (e.kind == Kind::World) {
        r.world[l] = e.rotation;
        // Taking the parent's rotation out keeps the limb's model-space direction however the
        // torso is bent.
        r.local[l] = (parentWorld.Inverse() * e.rotation).Normalized();
      } else {
        r.local[l] = e.kind == Kind::Local ? e.rotation : Quat::Identity();
        r.world[l] = (parentWorld * r.local[l]).Normalized();
      }
    }
  };
  forward(0);

  // Two-bone reaches, solved once the torso they hang from is known.
  for (const ReachGoal& g : reaches_) {
    Rig::Limb upper = g.right ? Rig::UpperArmR : Rig::UpperArmL;
    Rig::Limb fore = g.right ? Rig::ForearmR : Rig::ForearmL;
    Vec3 s = r.joint[upper];
    float a = shape_.upperArm, b = shape_.forearm;
    Vec3 toGoal = g.wrist - s;
    // Keeps the goal within the arm's span, 0.031 to 0.549 for bones of 0.29 and 0.26. A farther
    // goal leaves the wrist short of it on the same line, and d never reaches zero for the
    // division below.
    float d = std::clamp(toGoal.Length(), std::fabs(a - b) + 1e-3f, a + b - 1e-3f);
    Vec3 u = toGoal.Normalized();
    if (u.SqrLength() == 0) u = {0, -1, 0};
    // The part of the hint square to the shoulder-wrist line is the side the elbow bends to.
    Vec3 n = g.hint - u * Dot(g.hint, u);
    if (n.SqrLength() < 1e-8f) n = Cross(u, Vec3::Right());
    n = n.Normalized();
    // Law of cosines for the angle at the shoulder: bones 0.29 and 0.26 with d 0.4 give a cosine
    // of about 0.76, which puts the elbow about 0.19 off the line.
    float cosA = std::clamp((a * a + d * d - b * b) / (2 * a * d), -1.0f, 1.0f);
    float sinA = std::sqrt(1 - cosA * cosA);
    Vec3 upperDir = u * cosA + n * sinA;
    Vec3 elbow = s + upperDir * a;
    Vec3 foreDir = (s + u * d - elbow).Normalized();
    entries[upper] = {Kind::World, AimDown(upperDir, g.front)};
    entries[fore] = {Kind::World, AimDown(foreDir, g.front)};
    // Poses the arm again so that the hand follows it; the torso comes earlier in limb order and
    // is left alone.
    forward(upper);
  }
  return r;
}

void RigPose::Key(AnimationClip& clip, float time, const std::vector<Rig::Limb>& limbs) const {
  Resolved r = Resolve();
  for (Rig::Limb l : limbs) {
    clip.AddRotationKey(Rig::Path(l), time, r.local[l]);
    if (l == Rig::Hips && hips_) clip.AddPositionKey(Rig::Path(l), time, *hips_);
  }
}

const std::vector<Rig::Limb>& RigPose::FullBody() {
  static const std::vector<Rig::Limb> all = [] {
    std::vector<Rig::Limb> v;
    for (int i = 0; i < Rig::kLimbCount; ++i) v.push_back(static_cast<Rig::Limb>(i));
    return v;
  }();
  return all;
}

const std::vector<Rig::Limb>& RigPose::UpperBody() {
  static const std::vector<Rig::Limb> upper = {
      Rig::Spine,    Rig::Chest, Rig::Neck,      Rig::Head,     Rig::UpperArmL,
      Rig::ForearmL, Rig::HandL, Rig::UpperArmR, Rig::ForearmR, Rig::HandR};
  return upper;
}

}  // namespace ts
