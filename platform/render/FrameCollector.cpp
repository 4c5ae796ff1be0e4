#include "platform/render/FrameCollector.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/core/Frustum.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/LodGroup.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/PostProcess.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/RenderSystem.h"

namespace ts {

namespace {

int KindOrder(Material::Kind k) {
  return k == Material::Kind::Lit ? 0 : 1;
}

// The sphere round a whole model, from its group's centre and size (with room for limbs that
// swing out).
void ModelBounds(const LodGroup& group, Vec3& center, float& radius) {
  const Mat4& w = group.transform().LocalToWorldMatrix();
  const float scale = std::max({Vec3{w.At(0, 0), w.At(1, 0), w.At(2, 0)}.Length(),
                                Vec3{w.At(0, 1), w.At(1, 1), w.At(2, 1)}.Length(),
                                Vec3{w.At(0, 2), w.At(1, 2), w.At(2, 2)}.Length()});
  center = w.MultiplyPoint(group.center);
  radius = 0.6f * std::max(group.size, 0.0f) * scale + 0.25f;
}

}  // namespace

void FrameCollector::FitShadow(RenderFrame& frame, const Camera& camera, float shadowDistance,
                               int height) {
  // The part of the view the shadow map must cover: the camera frustum from the near plane out
  // to the shadow distance, cut off where the corner rays reach the ground, so a camera looking
  // down at the play area gets a tight map.
  constexpr float kGroundY = -1.0f;
  const Transform& t = camera.transform();
  Vec3 eye = t.Position();
  Quat q = t.Rotation().Normalized();
  float tanHalf = std::tan(std::clamp(camera.fieldOfView, 1.0f, 179.0f) * kDeg2Rad * 0.5f);
  float aspect = camera.Aspect();
  float n = std::max(camera.nearClipPlane, 1e-3f);
  float far = std::max(n + 0.1f, std::min(camera.farClipPlane, shadowDistance));
  std::array<Vec3, 8> pts;
  const float sx[4] = {-1, 1, 1, -1}, sy[4] = {-1, -1, 1, 1};
  for (int i = 0; i < 4; ++i) {
    Vec3 dir = q * Vec3{sx[i] * tanHalf * aspect, sy[i] * tanHalf, 1};  // unit depth
    float tFar = far;
    if (dir.y < -1e-4f) tFar = std::clamp((kGroundY - eye.y) / dir.y, n, far);
    pts[i] = eye + dir * n;
    pts[i + 4] = eye + dir * tFar;
  }
  Vec3 L = frame.lightDirection;
  Vec3 up = std::fabs(L.y) > 0.99f ? Vec3{0, 0, 1} : Vec3{0, 1, 0};
  // A view fixed at the origin, so snapping to texels keeps the map steady as the camera moves.
  lightView_ = Mat4::LookAt(Vec3{}, L, up);
  Vec3 lo{1e30f, 1e30f, 1e30f}, hi{-1e30f, -1e30f, -1e30f};
  for (const Vec3& p : pts) {
    Vec3 v = lightView_.MultiplyPoint(p);
    lo = {std::min(lo.x, v.x), std::min(lo.y, v.y), std::min(lo.z, v.z)};
    hi = {std::max(hi.x, v.x), std::max(hi.y, v.y), std::max(hi.z, v.z)};
  }
  float size = std::ceil(std::max(hi.x - lo.x, hi.y - lo.y) + 2.0f);
  // Resolution: a texel about as wide as two screen pixels where the view meets the ground (the
  // lookup's bilinear edge then spans a few pixels, as soft at any distance). A wide view gets
  // a coarser map instead of a larger one.
  Vec3 fwd = q * Vec3::Forward();
  float focus = fwd.y < -1e-3f ? std::clamp((kGroundY - eye.y) / fwd.y, n, far) : far * 0.5f;
  float pixel = 2.0f * focus * tanHalf / static_cast<float>(std::max(1, height));
  const float wanted = size / (2.0f * pixel);
  int res = kMinShadowMapSize;
  while (res < kMaxShadowMapSize && static_cast<float>(res) < wanted) res *= 2;
  // A little hysteresis: a view near a step keeps its map instead of switching to and fro.
  if (shadowMapSize_ >= kMinShadowMapSize && shadowMapSize_ <= kMaxShadowMapSize &&
      static_cast<float>(shadowMapSize_) >= std::min(wanted, float(kMaxShadowMapSize)) * 0.85f &&
      static_cast<float>(shadowMapSize_) < wanted * 2.3f)
    res = shadowMapSize_;
  shadowMapSize_ = res;
  frame.shadowMapSize = res;
  float texel = size / static_cast<float>(res);
  float cx = (lo.x + hi.x) * 0.5f, cy = (lo.y + hi.y) * 0.5f;
  float left = std::floor((cx - size * 0.5f) / texel) * texel;
  float bottom = std::floor((cy - size * 0.5f) / texel) * texel;
  // Casters between the light and the covered area (walls, zombies, the hero) must be in the map.
  constexpr float kCasterReach = 40.0f;
  float zNear = -hi.z - kCasterReach;
  float zFar = -lo.z + 2.0f;
  lightMin_ = {left, bottom, -zFar};
  lightMax_ = {left + size, bottom + size, -zNear};
  frame.lightViewProjection =
      Mat4::Ortho(left, left + size, bottom, bottom + size, zNear, zFar) * lightView_;
}

void FrameCollector::AddParticles(RenderFrame& frame, ParticleSystem& ps) {
  const auto& particles = ps.Particles();
  if (particles.empty()) return;
  RenderFrame::ParticleDraw draw;
  draw.material = ps.material;
  draw.firstQuad = static_cast<uint32_t>(frame.particleVertices.size() / 4);
  Vec3 right = frame.cameraRight, up = frame.cameraUp;
  const Mat4* local = ps.worldSpace ? nullptr : &ps.transform().LocalToWorldMatrix();
  for (const auto& p : particles) {
    Vec3 c = local ? local->MultiplyPoint(p.position) : p.position;
    float h = ps.SizeOf(p) * 0.5f;
    if (h <= 0) continue;
    Color col = ps.ColorOf(p);
    Vec3 r = right * h, u = up * h;
    frame.particleVertices.push_back({c - r - u, {0, 1}, col});
    frame.particleVertices.push_back({c + r - u, {1, 1}, col});
    frame.particleVertices.push_back({c + r + u, {1, 0}, col});
    frame.particleVertices.push_back({c - r + u, {0, 0}, col});
  }
  draw.quadCount = static_cast<uint32_t>(frame.particleVertices.size() / 4) - draw.firstQuad;
  if (draw.quadCount == 0) return;
  // Right after a draw of the same material (whose quads end where these begin): one draw.
  if (!frame.transparent.empty() && frame.transparent.back().particles &&
      frame.particleDraws.back().material == draw.material) {
    frame.particleDraws.back().quadCount += draw.quadCount;
    return;
  }
  frame.transparent.push_back({true, static_cast<uint32_t>(frame.particleDraws.size())});
  frame.particleDraws.push_back(std::move(draw));
}

void FrameCollector::AddModels(RenderFrame& frame, std::vector<Part>& parts, bool shadow,
                               std::vector<RenderFrame::Batch>& out) {
  if (parts.empty()) return;
  // Parts of one model (and material) side by side, in mesh order: the model's list of meshes
  // is then the same for every model drawn with the same meshes, whatever order its parts were
  // registered in.
  std::sort(parts.begin(), parts.end(), [shadow](const Part& a, const Part& b) {
    if (a.group != b.group) return a.group < b.group;
    if (!shadow && a.material != b.material) return a.material < b.material;
    if (!shadow && a.receiveShadows != b.receiveShadows) return a.receiveShadows < b.receiveShadows;
    return a.mesh < b.mesh;
  });
  models_.clear();
  keys_.clear();
  std::vector<const MeshData*> key;
  for (size_t i = 0; i < parts.size();) {
    size_t j = i + 1;
    while (j < parts.size() && parts[j].group == parts[i].group &&
           (shadow || (parts[j].material == parts[i].material &&
                       parts[j].receiveShadows == parts[i].receiveShadows)))
      ++j;
    key.clear();
    for (size_t k = i; k < j; ++k) key.push_back(parts[k].mesh);
    // Few distinct models a frame: a linear search of the keys is enough.
    auto found = std::find(keys_.begin(), keys_.end(), key);
    uint32_t id = static_cast<uint32_t>(found - keys_.begin());
    if (found == keys_.end()) keys_.push_back(key);
    models_.push_back({static_cast<uint32_t>(i), static_cast<uint32_t>(j - i), id,
                       shadow ? nullptr : parts[i].material, parts[i].kind,
                       !shadow && parts[i].receiveShadows});
    i = j;
  }
  std::sort(models_.begin(), models_.end(), [](const Model& a, const Model& b) {
    if (a.kind != b.kind) return a.kind < b.kind;
    if (a.material != b.material) return a.material < b.material;
    if (a.key != b.key) return a.key < b.key;
    return a.receiveShadows < b.receiveShadows;
  });
  for (size_t m = 0; m < models_.size(); ++m) {
    const Model& model = models_[m];
    const bool fresh = m == 0 || models_[m - 1].key != model.key ||
                       models_[m - 1].material != model.material ||
                       models_[m - 1].receiveShadows != model.receiveShadows;
    if (fresh) {
      RenderFrame::Batch b;
      if (!shadow) b.material = parts[model.firstPart].renderer->GetMaterial();
      b.first = static_cast<uint32_t>(frame.instances.size());
      b.receiveShadows = model.receiveShadows;
      b.firstPart = static_cast<uint32_t>(frame.parts.size());
      b.partCount = model.partCount;
      for (uint32_t k = 0; k < model.partCount; ++k)
        frame.parts.push_back(*parts[model.firstPart + k].meshPtr);
      out.push_back(std::move(b));
    }
    for (uint32_t k = 0; k < model.partCount; ++k) {
      MeshRenderer* r = parts[model.firstPart + k].renderer;
      frame.instances.emplace_back(r->transform().LocalToWorldMatrix(),
                                   shadow ? Color::White() : r->GetColor());
    }
    ++out.back().count;
  }
}

void FrameCollector::Collect(RenderFrame& frame, int width, int height) {
  frame.Clear();
  frame.width = width;
  frame.height = height;
  opaque_.clear();
  casters_.clear();
  opaqueParts_.clear();
  casterParts_.clear();
  transparent_.clear();

  std::vector<Scene*> scenes = SceneManager::Loaded();
  for (Scene* s : scenes)
    if (auto* sys = s->FindSystem<RenderSystem>()) sys->Rehome();

  Camera* cam = Camera::Main();
  const RenderSettings& settings = RenderSettings::Active();
  frame.ambient = settings.ambientColor;
  frame.fogDensity = std::max(0.0f, settings.fogDensity);
  if (!cam) return;
  frame.hasCamera = true;
  frame.view = cam->ViewMatrix();
  frame.projection = cam->ProjectionMatrix();
  frame.viewProjection = frame.projection * frame.view;
  const Transform& ct = cam->transform();
  frame.cameraPosition = ct.Position();
  Quat cq = ct.Rotation().Normalized();
  frame.cameraRight = cq * Vec3::Right();
  frame.cameraUp = cq * Vec3::Up();
  frame.cameraForward = cq * Vec3::Forward();
  frame.clearColor = cam->clearColor;

  if (Light* light = Light::Main()) {
    frame.hasLight = true;
    frame.lightDirection = light->Direction();
    float k = std::max(0.0f, light->intensity);
    frame.lightColor = {light->color.r * k, light->color.g * k, light->color.b * k, 1};
    frame.shadows = light->shadows && light->shadowStrength > 0;
    frame.shadowStrength = Clamp01(light->shadowStrength);
    if (frame.shadows) FitShadow(frame, *cam, std::max(1.0f, settings.shadowDistance), height);
  }

  if (PostProcess* pp = PostProcess::Current()) {
    frame.postProcess = true;
    frame.desaturation = Clamp01(pp->desaturation);
    frame.vignette = Clamp01(pp->vignette);
    frame.tint = pp->tint;
  }

  const Frustum view(frame.viewProjection);
  const CameraView lodView = cam->View();
  Vec3 camPos = frame.cameraPosition, camFwd = frame.cameraForward;
  auto inLight = [&](Vec3 c, float radius) {
    Vec3 v = lightView_.MultiplyPoint(c);
    return v.x + radius >= lightMin_.x && v.x - radius <= lightMax_.x &&
           v.y + radius >= lightMin_.y && v.y - radius <= lightMax_.y &&
           v.z + radius >= lightMin_.z && v.z - radius <= lightMax_.z;
  };
  // The parts of one model follow one another in the renderers' list: the model's sphere, its
  // culling and its level of detail are worked out once for the run of its parts.
  struct {
    const LodGroup* group = nullptr;
    Vec3 c;
    float radius = 0;
    bool visible = false;
    int level = -1;    // -1: not asked yet
    int inLight = -1;  // -1: not asked yet
  } model;
  for (Scene* s : scenes) {
    auto* sys = s->FindSystem<RenderSystem>();
    if (!sys) continue;
    for (MeshRenderer* r : sys->Renderers()) {
      const MeshData* mesh = r->mesh.get();
      if (!mesh || mesh->indices.empty()) continue;
      const Material* mat = r->GetMaterial().get();
      const LodGroup* group = r->lodGroup.get();
      if (!group) {
        // A renderer of its own: its mesh on screen, its coarsest mesh in the shadow map.
        Vec3 c;
        float radius;
        r->WorldBounds(c, radius);
        const bool visible = view.ContainsSphere(c, radius);
        if (mat->IsTransparent()) {
          if (visible) transparent_.push_back({Dot(c - camPos, camFwd), r, nullptr});
          continue;
        }
        const int kind = KindOrder(mat->kind);
        if (visible) opaque_.push_back({mesh, mat, r, kind, r->receiveShadows});
        if (frame.shadows && r->castShadows) {
          const MeshData* shadow = r->lods.empty() ? mesh : r->lods.back().get();
          if (shadow && !shadow->indices.empty() && inLight(c, radius))
            casters_.push_back({shadow, mat, r, kind, false});
        }
        continue;
      }
      // A model's parts are culled together, by the model's sphere, so that it is drawn whole
      // or not at all.
      if (group != model.group) {
        model.group = group;
        ModelBounds(*group, model.c, model.radius);
        model.visible = view.ContainsSphere(model.c, model.radius);
        model.level = model.inLight = -1;
      }
      if (mat->IsTransparent()) {
        if (model.visible) transparent_.push_back({Dot(model.c - camPos, camFwd), r, nullptr});
        continue;
      }
      if (model.visible) {
        // The level of detail the model's size on the screen calls for.
        const MeshPtr* drawn = &r->mesh;
        if (!r->lods.empty()) {
          if (model.level < 0) model.level = group->Level(lodView);
          drawn = &r->MeshAt(model.level);
        }
        if (*drawn && !(*drawn)->indices.empty())
          opaqueParts_.push_back(
              {drawn->get(), drawn, mat, r, KindOrder(mat->kind), r->receiveShadows, group});
      }
      if (frame.shadows && r->castShadows) {
        const MeshPtr& shadow = r->ShadowMesh();
        if (!shadow || shadow->indices.empty()) continue;
        if (model.inLight < 0) model.inLight = inLight(model.c, model.radius) ? 1 : 0;
        if (model.inLight == 1)
          casterParts_.push_back(
              {shadow.get(), &shadow, mat, r, KindOrder(mat->kind), false, group});
      }
    }
    for (ParticleSystem* p : sys->Particles()) {
      if (p->ParticleCount() == 0) continue;
      Vec3 c = p->transform().Position();
      if (p->worldSpace) {
        // Sort by the middle of the live particles: a world-space effect may drift from its object.
        Vec3 sum;
        for (const auto& q : p->Particles()) sum += q.position;
        c = sum / static_cast<float>(p->ParticleCount());
      }
      transparent_.push_back({Dot(c - camPos, camFwd), nullptr, p});
    }
  }

  // Opaque: by shader kind, material and mesh, so equal pairs sit together and become one
  // instanced draw.
  std::sort(opaque_.begin(), opaque_.end(), [](const Item& a, const Item& b) {
    if (a.kind != b.kind) return a.kind < b.kind;
    if (a.material != b.material) return a.material < b.material;
    if (a.mesh != b.mesh) return a.mesh < b.mesh;
    return a.receiveShadows < b.receiveShadows;
  });
  frame.instances.reserve(opaque_.size() + casters_.size() + opaqueParts_.size() +
                          casterParts_.size() + transparent_.size());
  // Flat things (floors, ground) go last: whatever stands on them hides much of them, and the
  // depth test then skips the hidden part instead of shading it twice. Batches of models are
  // never flat; the flat batches wait in flatBatches_ until the models are in.
  flatBatches_.clear();
  RenderFrame::Batch* last = nullptr;
  for (const Item& it : opaque_) {
    if (!last || last->mesh.get() != it.mesh || last->material.get() != it.material ||
        last->receiveShadows != it.receiveShadows) {
      auto& list = it.renderer->FlatMesh() ? flatBatches_ : frame.opaqueBatches;
      last = &list.emplace_back(RenderFrame::Batch{it.renderer->mesh, it.renderer->GetMaterial(),
                                                   static_cast<uint32_t>(frame.instances.size()), 0,
                                                   it.receiveShadows});
    }
    frame.instances.emplace_back(it.renderer->transform().LocalToWorldMatrix(),
                                 it.renderer->GetColor());
    ++last->count;
  }

  AddModels(frame, opaqueParts_, false, frame.opaqueBatches);
  for (RenderFrame::Batch& b : flatBatches_) frame.opaqueBatches.push_back(std::move(b));

  // Shadow casters: depth only, so one draw per mesh whatever the materials.
  std::sort(casters_.begin(), casters_.end(),
            [](const Item& a, const Item& b) { return a.mesh < b.mesh; });
  last = nullptr;
  for (const Item& it : casters_) {
    if (!last || last->mesh.get() != it.mesh) {
      last = &frame.shadowBatches.emplace_back(
          RenderFrame::Batch{it.renderer->ShadowMesh(), nullptr,
                             static_cast<uint32_t>(frame.instances.size()), 0, false});
    }
    frame.instances.emplace_back(it.renderer->transform().LocalToWorldMatrix(), Color::White());
    ++last->count;
  }

  AddModels(frame, casterParts_, true, frame.shadowBatches);

  // Transparent: back to front; neighbours with the same mesh and material share a draw.
  std::stable_sort(
      transparent_.begin(), transparent_.end(),
      [](const TransparentItem& a, const TransparentItem& b) { return a.depth > b.depth; });
  // Then, keeping that order within each group: decals first (they lie on opaque surfaces, so
  // anything transparent that covers one on screen is in front of it); then the rest; then
  // additive particles by material (they add up to the same picture in any order and write no
  // depth). Neighbours of one material become one draw, so the systems of an effect seen many
  // times (coin sparkles, tomb dust) share one draw each however they interleave.
  auto decal = [](const TransparentItem& t) {
    return t.renderer && t.renderer->GetMaterial()->kind == Material::Kind::Decal;
  };
  auto additive = [](const TransparentItem& t) {
    const Material* m = t.particles ? t.particles->material.get() : nullptr;
    return t.particles && (!m || m->blend == Material::Blend::Additive);
  };
  auto rest = std::stable_partition(transparent_.begin(), transparent_.end(), decal);
  auto glow = std::stable_partition(rest, transparent_.end(),
                                    [&](const TransparentItem& t) { return !additive(t); });
  std::stable_sort(glow, transparent_.end(),
                   [](const TransparentItem& x, const TransparentItem& y) {
                     return x.particles->material.get() < y.particles->material.get();
                   });
  for (const TransparentItem& t : transparent_) {
    if (t.particles) {
      AddParticles(frame, *t.particles);
      continue;
    }
    MeshRenderer* r = t.renderer;
    bool extend = false;
    if (!frame.transparent.empty() && !frame.transparent.back().particles) {
      const RenderFrame::Batch& b = frame.transparentBatches[frame.transparent.back().index];
      extend = b.mesh.get() == r->mesh.get() && b.material.get() == r->GetMaterial().get() &&
               b.receiveShadows == r->receiveShadows;
    }
    if (!extend) {
      frame.transparent.push_back({false, static_cast<uint32_t>(frame.transparentBatches.size())});
      frame.transparentBatches.push_back({r->mesh, r->GetMaterial(),
                                          static_cast<uint32_t>(frame.instances.size()), 0,
                                          r->receiveShadows});
    }
    frame.instances.emplace_back(r->transform().LocalToWorldMatrix(), r->GetColor());
    ++frame.transparentBatches.back().count;
  }
}

}  // namespace ts
