#pragma once
// Position, rotation and scale of a game object relative to its parent, with world values
// derived and cached. Every GameObject owns exactly one Transform. Units: world units; rotations
// are unit quaternions (Euler angles in degrees, see Math.h); scale is a factor per axis.
// Cost: setting a local value marks the subtree stale (the walk stops at parts already stale);
// reading a world value refreshes the stale ancestors on the way up, one matrix product each,
// and is then a cached read. Find and SiblingIndex walk the children.
#include <string_view>
#include <vector>

#include "platform/core/Math.h"

namespace ts {

class GameObject;

class Transform {
 public:
  explicit Transform(GameObject* owner) : owner_(owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject* gameObject() const { return owner_; }

  Vec3 LocalPosition() const { return localPosition_; }
  Quat LocalRotation() const { return localRotation_; }
  Vec3 LocalScale() const { return localScale_; }
  void SetLocalPosition(Vec3 p);
  void SetLocalRotation(Quat q);
  void SetLocalScale(Vec3 s);
  Vec3 LocalEulerAngles() const { return localRotation_.EulerAngles(); }
  void SetLocalEulerAngles(Vec3 e) { SetLocalRotation(Quat::Euler(e)); }

  Vec3 Position() const;
  Quat Rotation() const;
  Vec3 LossyScale() const;
  void SetPosition(Vec3 p);
  void SetRotation(Quat q);
  Vec3 EulerAngles() const { return Rotation().EulerAngles(); }
  void SetEulerAngles(Vec3 e) { SetRotation(Quat::Euler(e)); }
  void SetPositionAndRotation(Vec3 p, Quat q);

  Vec3 Forward() const { return Rotation() * Vec3::Forward(); }
  Vec3 Right() const { return Rotation() * Vec3::Right(); }
  Vec3 Up() const { return Rotation() * Vec3::Up(); }

  // Turns so that forward points at `target`.
  void LookAt(Vec3 target, Vec3 up = Vec3::Up());
  // Rotates by `degrees` about `axis`, given in world space or in this object's own space.
  void Rotate(Vec3 axis, float degrees, bool worldSpace = false);
  void RotateAround(Vec3 point, Vec3 axis, float degrees);
  void Translate(Vec3 delta, bool worldSpace = true);

  const Mat4& LocalToWorldMatrix() const;
  Mat4 WorldToLocalMatrix() const { return LocalToWorldMatrix().Inverse(); }
  Vec3 TransformPoint(Vec3 p) const { return LocalToWorldMatrix().MultiplyPoint(p); }
  Vec3 InverseTransformPoint(Vec3 p) const { return WorldToLocalMatrix().MultiplyPoint(p); }
  Vec3 TransformDirection(Vec3 d) const { return Rotation() * d; }
  Vec3 InverseTransformDirection(Vec3 d) const { return Rotation().Inverse() * d; }

  Transform* Parent() const { return parent_; }
  // Re-parents (nullptr: to the scene root). With worldPositionStays the world pose is kept.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  int ChildCount() const { return static_cast<int>(children_.size()); }
  Transform* GetChild(int index) const;
  // Direct child by name; a path "a/b" walks down.
  Transform* Find(std::string_view name) const;
  const std::vector<Transform*>& Children() const { return children_; }
  int SiblingIndex() const;
  // Bumped whenever the world pose of this transform may have changed.
  unsigned Version() const;

 private:
  friend class GameObject;
  friend class Scene;
  void MarkDirty();
  void MarkSubtreeDirty();
  GameObject* owner_;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  Vec3 localPosition_{};
  Quat localRotation_{};
  Vec3 localScale_{1, 1, 1};
  mutable Mat4 world_{};
  mutable bool dirty_ = true;
  unsigned version_ = 0;
};

}  // namespace ts
