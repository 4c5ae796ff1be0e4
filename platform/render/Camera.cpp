/*
 * Picks the main camera, builds its view and projection matrices, and converts between screen
 * pixels and world points. The conversions do not use the matrices: they work in the camera's own
 * frame, where +z is forward, from the field of view and aspect, so a change to the projection has
 * to be made in both places. Enabling a camera lists it in its scene's RenderSystem, where Main
 * looks for it.
 */
#include "platform/render/Camera.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Transform.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Screen.h"

namespace ts {

Camera* Camera::Main() {
  std::vector<Scene*> scenes = SceneManager::Loaded();
  // The tag is searched for in all scenes first, so a tagged camera in a later scene wins over an
  // untagged one in an earlier scene.
  for (Scene* s : scenes)
    if (auto* sys = s->FindSystem<RenderSystem>())
      for (Camera* c : sys->Cameras())
        if (c->CompareTag("MainCamera")) return c;
  Camera* first = nullptr;
  for (Scene* s : scenes)
    if (auto* sys = s->FindSystem<RenderSystem>())
      for (Camera* c : sys->Cameras())
        // Registration order is not kept; the earliest created of the scene counts as first.
        if (!first || c->Id().slot < first->Id().slot) first = c;
  return first;
}

float Camera::Aspect() const {
  return Screen::Aspect();
}

Mat4 Camera::ViewMatrix() const {
  const Transform& t = transform();
  // Inverse of the camera's rotation and position, ignoring scale, then forward (+z) → −z.
  Mat4 rt = Mat4::TRS(t.Position(), t.Rotation().Normalized(), Vec3::One());
  Mat4 inv = rt.Inverse();
  Mat4 flip;
  flip.At(2, 2) = -1;
  return flip * inv;
}

Mat4 Camera::ProjectionMatrix() const {
  float n = std::max(nearClipPlane, 1e-4f);
  // Keeps far beyond near, since equal planes would leave a depth range of zero to divide by.
  float f = std::max(farClipPlane, n * 1.001f);
  float fov = std::clamp(fieldOfView, 1.0f, 179.0f);
  return Mat4::Perspective(fov, Aspect(), n, f);
}

CameraView Camera::View() const {
  const Transform& t = transform();
  return CameraView(t.Position(), t.Rotation(), fieldOfView, ViewProjectionMatrix(),
                    farClipPlane);
}

Ray Camera::ScreenPointToRay(Vec2 p) const {
  const Transform& t = transform();
  float w = static_cast<float>(Screen::Width()), h = static_cast<float>(Screen::Height());
  // Maps pixels to -1..1: x = 0 gives -1 and x = w gives 1. Row 0 gives y = 1 because screen y
  // runs down.
  float ndcX = 2.0f * p.x / w - 1.0f;
  float ndcY = 1.0f - 2.0f * p.y / h;
  float tanHalf = std::tan(std::clamp(fieldOfView, 1.0f, 179.0f) * kDeg2Rad * 0.5f);
  Quat q = t.Rotation().Normalized();
  // At depth 1 the view's half height is tanHalf: with a 90 degree field of view, the top centre
  // pixel gives about (0, 1, 1).
  Vec3 local{ndcX * tanHalf * Aspect(), ndcY * tanHalf, 1.0f};
  Vec3 dir = (q * local).Normalized();
  float n = std::max(nearClipPlane, 1e-4f);
  // Start on the near plane: `local` has unit depth, so the near-plane point is n × local.
  return Ray{t.Position() + q * (local * n), dir};
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
  const Transform& t = transform();
  Quat q = t.Rotation().Normalized();
  Vec3 local = q.Inverse() * (world - t.Position());
  float w = static_cast<float>(Screen::Width()), h = static_cast<float>(Screen::Height());
  float tanHalf = std::tan(std::clamp(fieldOfView, 1.0f, 179.0f) * kDeg2Rad * 0.5f);
  float z = local.z;
  // Avoids dividing by zero for a point in the camera's own plane; the returned z is still the
  // real one.
  float depth = std::fabs(z) > 1e-12f ? z : 1e-12f;
  float ndcX = local.x / (depth * tanHalf * Aspect());
  float ndcY = local.y / (depth * tanHalf);
  return {(ndcX + 1.0f) * 0.5f * w, (1.0f - ndcY) * 0.5f * h, z};
}

Vec3 Camera::ScreenToWorldPoint(Vec3 s) const {
  const Transform& t = transform();
  float w = static_cast<float>(Screen::Width()), h = static_cast<float>(Screen::Height());
  float ndcX = 2.0f * s.x / w - 1.0f;
  float ndcY = 1.0f - 2.0f * s.y / h;
  float tanHalf = std::tan(std::clamp(fieldOfView, 1.0f, 179.0f) * kDeg2Rad * 0.5f);
  // s.z is depth along the forward axis, not length along the ray. At 0, every pixel gives the
  // camera's position.
  Vec3 local{ndcX * tanHalf * Aspect() * s.z, ndcY * tanHalf * s.z, s.z};
  return t.Position() + t.Rotation().Normalized() * local;
}

void Camera::Reflect(Fields& f) {
  f("fieldOfView", fieldOfView);
  f("nearClipPlane", nearClipPlane);
  f("farClipPlane", farClipPlane);
  f("clearColor", clearColor);
}

void Camera::OnEnable() {
  if (Scene* s = GetScene()) s->System<RenderSystem>().Add(this);
}

void Camera::OnDisable() {
  // Uses the system that lists this camera rather than asking the scene again; null means it is
  // not registered.
  if (renderSystem_) renderSystem_->Remove(this);
}

}  // namespace ts
