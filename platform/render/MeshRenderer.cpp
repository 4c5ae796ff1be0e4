/*
 * Holds what one object draws and answers the questions about its mesh: which level to show and
 * how large it is. The bounds are cached in two stages, mesh space keyed by mesh and version, then
 * world space keyed by the transform's version, so an unmoved object costs only comparisons.
 * Enabling and disabling adds it to and removes it from the scene's RenderSystem.
 */
#include "platform/render/MeshRenderer.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/render/LodGroup.h"
#include "platform/render/RenderSystem.h"

namespace ts {

// Also drops the object's own colour, so SetColor has to come after this call to last.
void MeshRenderer::SetMaterial(MaterialPtr m) {
  material = std::move(m);
  hasColor_ = false;
}

void MeshRenderer::SetColor(Color c) {
  color_ = c;
  hasColor_ = true;
}

void MeshRenderer::ClearColor() {
  hasColor_ = false;
}

const MeshPtr& MeshRenderer::MeshAt(int level) const {
  if (level <= 0 || lods.empty()) return mesh;
  // Levels past the end give the coarsest mesh: level 3 with two entries reads index 1.
  return lods[std::min(static_cast<size_t>(level), lods.size()) - 1];
}

const MeshPtr& MeshRenderer::MeshFor(const CameraView& view) const {
  if (lods.empty()) return mesh;
  const LodGroup* group = lodGroup.get();
  return group ? MeshAt(group->Level(view)) : mesh;
}

void MeshRenderer::LocalBounds(const MeshData& m) const {
  Vec3 lo, hi;
  m.Bounds(lo, hi);
  rt_.localCenter = (lo + hi) * 0.5f;
  rt_.localRadius = (hi - lo).Length() * 0.5f;
  // Height is compared with the wider side: a 1 × 1 tile counts as flat when thinner than 0.1.
  rt_.flat = hi.y - lo.y < 0.1f * std::max(hi.x - lo.x, hi.z - lo.z);
  rt_.boundsMesh = &m;
  rt_.boundsMeshVersion = m.version;
  // The world part is worked out again before it is next read.
  rt_.boundsValid = false;
}

bool MeshRenderer::FlatMesh() const {
  const MeshData* m = mesh.get();
  if (!m) return false;
  // This may refresh the mesh-space part without WorldBounds, which then sees a current mesh; only
  // the cleared boundsValid tells it that its world sphere is old.
  if (rt_.boundsMesh != m || rt_.boundsMeshVersion != m->version) LocalBounds(*m);
  return rt_.flat;
}

void MeshRenderer::WorldBounds(Vec3& center, float& radius) const {
  const MeshData* m = mesh.get();
  if (!m) {
    center = transform().Position();
    radius = 0;
    return;
  }
  const Transform& t = transform();
  if (rt_.boundsMesh != m || rt_.boundsMeshVersion != m->version) LocalBounds(*m);
  if (!rt_.boundsValid || rt_.boundsTransformVersion != t.Version()) {
    const Mat4& w = t.LocalToWorldMatrix();
    rt_.worldCenter = w.MultiplyPoint(rt_.localCenter);
    float sx = Vec3{w.At(0, 0), w.At(1, 0), w.At(2, 0)}.Length();
    float sy = Vec3{w.At(0, 1), w.At(1, 1), w.At(2, 1)}.Length();
    float sz = Vec3{w.At(0, 2), w.At(1, 2), w.At(2, 2)}.Length();
    // The largest axis scale keeps the sphere around a mesh stretched along one axis: a radius of
    // 0.5 under scale (1, 2, 1) becomes 1.
    rt_.worldRadius = rt_.localRadius * std::max({sx, sy, sz});
    rt_.boundsTransformVersion = t.Version();
    rt_.boundsValid = true;
  }
  center = rt_.worldCenter;
  radius = rt_.worldRadius;
}

void MeshRenderer::Reflect(Fields& f) {
  f("mesh", mesh);
  f("material", material);
  f("castShadows", castShadows);
  f("receiveShadows", receiveShadows);
  f("lods", lods);
  f("lodGroup", lodGroup);
  f("hasColor", hasColor_);
  f("color", color_);
  // A copy of a merged mesh is drawn as it is, as a batch output of its own.
  f("batchOutput", batchOutput_);
}

void MeshRenderer::OnEnable() {
  if (Scene* s = GetScene()) s->System<RenderSystem>().Add(this);
}

void MeshRenderer::OnDisable() {
  if (renderSystem_) renderSystem_->Remove(this);
}

}  // namespace ts
