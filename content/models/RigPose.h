#pragma once
// One key pose of the rig, authored the way an animator thinks: local rotations where a joint
// simply bends, model-space directions where a limb must point somewhere (a gun barrel straight
// ahead), and two-bone reaches that place a wrist on a point (a hand on a foregrip). Resolve()
// turns it into the local rotations the clips store.
#include <array>
#include <optional>
#include <vector>

#include "content/models/Rig.h"
#include "platform/animation/AnimationClip.h"
#include "platform/core/Math.h"

namespace ts {

class RigPose {
 public:
  explicit RigPose(const Rig::Shape& shape) : shape_(shape) {}

  RigPose& Local(Rig::Limb limb, Vec3 eulerDegrees);
  RigPose& Local(Rig::Limb limb, Quat rotation);
  // Rotation in the model's space (the model root faces +z).
  RigPose& World(Rig::Limb limb, Quat rotation);
  // The limb's length axis (-y) along `dir` and its front (+z) toward `front`, in model space.
  RigPose& Point(Rig::Limb limb, Vec3 dir, Vec3 front);
  // Upper arm and forearm of one side bent so the wrist reaches `wrist` (model space), the elbow
  // toward `elbowHint`; the forearm's front turns toward `front`.
  RigPose& Reach(bool right, Vec3 wrist, Vec3 elbowHint, Vec3 front);
  RigPose& HipsPosition(Vec3 position);

  // Rotation that turns -y onto `dir` and +z toward `front`.
  static Quat AimDown(Vec3 dir, Vec3 front);

  struct Resolved {
    std::array<Quat, Rig::kLimbCount> local;
    std::array<Quat, Rig::kLimbCount> world;
    std::array<Vec3, Rig::kLimbCount> joint;  // joint positions in model space
    Vec3 hips;
  };
  Resolved Resolve() const;

  // Writes the local rotations of `limbs` (and the hips position when `limbs` has the hips and
  // one was set) as keys at `time`.
  void Key(AnimationClip& clip, float time, const std::vector<Rig::Limb>& limbs) const;

  static const std::vector<Rig::Limb>& FullBody();
  static const std::vector<Rig::Limb>& UpperBody();  // Spine and everything above it

 private:
  enum class Kind { Unset, Local, World };
  struct Entry {
    Kind kind = Kind::Unset;
    Quat rotation;
  };
  struct ReachGoal {
    bool right;
    Vec3 wrist, hint, front;
  };
  Rig::Shape shape_;
  std::array<Entry, Rig::kLimbCount> entries_{};
  std::vector<ReachGoal> reaches_;
  std::optional<Vec3> hips_;
};

}  // namespace ts
