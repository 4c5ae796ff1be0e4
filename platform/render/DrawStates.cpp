/*
 * Surveys scenes for the distinct surface, particle, shadow and post-processing settings found in
 * them, without drawing anything. The plain Survey covers the loaded scenes and the template
 * stores; the overload walks the list it is given and sorts out duplicates at the end.
 */
#include "platform/render/DrawStates.h"

#include <algorithm>

#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/render/Light.h"
#include "platform/render/LodGroup.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/PostProcess.h"

namespace ts {

namespace {

template <class T>
void SortUnique(std::vector<T>& v) {
  // unique drops only equal neighbours, so sorting must come first, and T's < and == must agree.
  std::sort(v.begin(), v.end());
  v.erase(std::unique(v.begin(), v.end()), v.end());
}

}  // namespace

DrawStates::Sampling DrawStates::Sampling::Of(const TexturePtr& t) {
  if (!t) return {};
  return {true, t->repeat, t->mipmaps, t->linear};
}

DrawStates DrawStates::Survey() {
  std::vector<const Scene*> scenes;
  for (Scene* s : SceneManager::Loaded()) scenes.push_back(s);
  for (const Scene* s : Scene::TemplateStores()) scenes.push_back(s);
  return Survey(scenes);
}

DrawStates DrawStates::Survey(const std::vector<const Scene*>& scenes) {
  DrawStates out;
  bool anyLight = false;
  for (const Scene* scene : scenes) {
    if (!scene) continue;
    for (const MeshRenderer* r : scene->FindObjectsOfType<MeshRenderer>(true)) {
      const Material& m = *r->GetMaterial();
      Surface s;
      s.kind = m.kind;
      // Blend is looked at only for particle materials, so it does not split other kinds into
      // extra entries.
      s.additive = m.kind == Material::Kind::Particle && m.blend == Material::Blend::Additive;
      s.texture = Sampling::Of(m.texture);
      // Transparent meshes are drawn one by one, never as a model's parts.
      s.parts = r->lodGroup.get() != nullptr && !m.IsTransparent();
      s.receiveShadows = r->receiveShadows;
      s.castShadows = r->castShadows;
      out.surfaces.push_back(s);
    }
    for (const ParticleSystem* p : scene->FindObjectsOfType<ParticleSystem>(true)) {
      const Material* m = p->material.get();
      // A system without a material counts as additive and untextured.
      out.particles.push_back(
          {!m || m->blend == Material::Blend::Additive, Sampling::Of(m ? m->texture : nullptr)});
    }
    for (const Light* l : scene->FindObjectsOfType<Light>(true)) {
      anyLight = true;
      // A light with shadows on but strength 0 counts as unshadowed. Mixed lights set both flags.
      if (l->shadows && l->shadowStrength > 0)
        out.shadows = true;
      else
        out.unshadowed = true;
    }
    if (scene->FindObjectOfType<PostProcess>(true)) out.postProcess = true;
  }
  // Without any light neither flag would be set, so the unshadowed case is recorded.
  if (!anyLight) out.unshadowed = true;
  SortUnique(out.surfaces);
  SortUnique(out.particles);
  return out;
}

}  // namespace ts
