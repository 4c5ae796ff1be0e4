#include "platform/core/Transform.h"

#include <algorithm>

#include "platform/core/GameObject.h"

namespace ts {

void Transform::MarkDirty() {
  ++version_;
  dirty_ = true;
  for (Transform* c : children_) c->MarkSubtreeDirty();
}

// A descendant of a stale transform is always stale itself: reading a pose refreshes every
// stale ancestor on the way up. So the walk stops at a transform already marked, and moving an
// object every frame costs only the part of its tree that was read since (not, say, the bones
// of model variants that nobody draws).
void Transform::MarkSubtreeDirty() {
  if (dirty_) return;
  dirty_ = true;
  for (Transform* c : children_) c->MarkSubtreeDirty();
}

unsigned Transform::Version() const {
  // Each transform counts its own changes; the world pose depends on the whole chain up.
  unsigned v = version_;
  for (const Transform* p = parent_; p; p = p->parent_) v += p->version_;
  return v;
}

void Transform::SetLocalPosition(Vec3 p) {
  localPosition_ = p;
  MarkDirty();
}
void Transform::SetLocalRotation(Quat q) {
  localRotation_ = q.Normalized();
  MarkDirty();
}
void Transform::SetLocalScale(Vec3 s) {
  localScale_ = s;
  MarkDirty();
}

const Mat4& Transform::LocalToWorldMatrix() const {
  if (dirty_) {
    Mat4 local = Mat4::TRS(localPosition_, localRotation_, localScale_);
    world_ = parent_ ? parent_->LocalToWorldMatrix() * local : local;
    dirty_ = false;
  }
  return world_;
}

Vec3 Transform::Position() const {
  const Mat4& m = LocalToWorldMatrix();
  return {m.At(0, 3), m.At(1, 3), m.At(2, 3)};
}

Quat Transform::Rotation() const {
  return parent_ ? (parent_->Rotation() * localRotation_).Normalized() : localRotation_;
}

Vec3 Transform::LossyScale() const {
  Vec3 s = localScale_;
  for (Transform* p = parent_; p; p = p->parent_) s = s * p->localScale_;
  return s;
}

void Transform::SetPosition(Vec3 p) {
  SetLocalPosition(parent_ ? parent_->InverseTransformPoint(p) : p);
}

void Transform::SetRotation(Quat q) {
  SetLocalRotation(parent_ ? parent_->Rotation().Inverse() * q : q);
}

void Transform::SetPositionAndRotation(Vec3 p, Quat q) {
  SetPosition(p);
  SetRotation(q);
}

void Transform::LookAt(Vec3 target, Vec3 up) {
  Vec3 d = target - Position();
  if (d.SqrLength() < 1e-12f) return;
  SetRotation(Quat::LookRotation(d, up));
}

void Transform::Rotate(Vec3 axis, float degrees, bool worldSpace) {
  Quat r = Quat::AngleAxis(degrees, axis);
  if (worldSpace)
    SetRotation(r * Rotation());
  else
    SetLocalRotation(localRotation_ * r);
}

void Transform::RotateAround(Vec3 point, Vec3 axis, float degrees) {
  Quat r = Quat::AngleAxis(degrees, axis);
  Vec3 p = Position();
  SetPosition(point + r * (p - point));
  SetRotation(r * Rotation());
}

void Transform::Translate(Vec3 delta, bool worldSpace) {
  SetPosition(Position() + (worldSpace ? delta : TransformDirection(delta)));
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  if (parent == parent_ || parent == this) return;
  for (Transform* p = parent; p; p = p->parent_)
    if (p == this) return;  // would make a cycle
  const unsigned versionBefore = Version();
  Vec3 wp = Position();
  Quat wr = Rotation();
  Vec3 ws = LossyScale();
  if (parent_) {
    auto& sib = parent_->children_;
    sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
  }
  parent_ = parent;
  if (parent_) parent_->children_.push_back(this);
  if (worldPositionStays) {
    Vec3 ps = parent_ ? parent_->LossyScale() : Vec3::One();
    localScale_ = {ps.x != 0 ? ws.x / ps.x : ws.x, ps.y != 0 ? ws.y / ps.y : ws.y,
                   ps.z != 0 ? ws.z / ps.z : ws.z};
    dirty_ = true;
    SetPosition(wp);
    SetRotation(wr);
  }
  MarkDirty();
  // Under other ancestors the summed count could repeat an old value: make it the next one.
  version_ += versionBefore + 1 - Version();
  owner_->OnParentChanged();
}

Transform* Transform::GetChild(int index) const {
  if (index < 0 || index >= ChildCount()) return nullptr;
  return children_[static_cast<size_t>(index)];
}

Transform* Transform::Find(std::string_view name) const {
  size_t slash = name.find('/');
  std::string_view head = name.substr(0, slash);
  for (Transform* c : children_) {
    if (c->owner_->Name() == head) {
      if (slash == std::string_view::npos) return c;
      if (Transform* t = c->Find(name.substr(slash + 1))) return t;
    }
  }
  return nullptr;
}

int Transform::SiblingIndex() const {
  if (!parent_) return 0;
  const auto& s = parent_->children_;
  return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

}  // namespace ts
