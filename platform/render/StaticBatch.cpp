/*
 * Merges the meshes of many renderers into one mesh per look, drawn by generated child objects.
 * AddSource() switches a renderer off and lists it; RefreshIfChanged(), called by
 * RenderSystem::LateUpdate, compares each source with the snapshot Rebuild() took of it and
 * rebuilds everything on the first difference. OnDestroy() switches the surviving sources on
 * again.
 */
#include "platform/render/StaticBatch.h"

#include <algorithm>
#include <utility>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/render/MeshCombiner.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSystem.h"

namespace ts {

namespace {
// Ignores the renderer's own enabled flag, because AddSource() has cleared it: the mesh and the
// object's active state decide.
bool Shown(const MeshRenderer* r) {
  return r->mesh && r->gameObject()->ActiveInHierarchy();
}
}  // namespace

// Destroyed sources stay listed until the next Rebuild(), so they are left out of the count.
size_t StaticBatch::SourceCount() const {
  return static_cast<size_t>(std::count_if(sources_.begin(), sources_.end(),
                                           [](const Source& s) { return s.renderer.get(); }));
}

size_t StaticBatch::BatchCount() const {
  return Outputs().size();
}

std::vector<MeshRenderer*> StaticBatch::Outputs() const {
  std::vector<MeshRenderer*> out;
  for (const auto& o : outputs_)
    if (GameObject* g = o.get())
      if (auto* r = g->GetComponent<MeshRenderer>()) out.push_back(r);
  return out;
}

void StaticBatch::AddSource(MeshRenderer* r) {
  Source s;
  s.renderer = r;
  sources_.push_back(s);
  // Set before disabling, so that code run by SetEnabled() already finds the renderer marked as
  // batched.
  r->rt_.batched = true;
  r->SetEnabled(false);
}

bool StaticBatch::Changed(const Source& s) const {
  MeshRenderer* r = s.renderer.get();
  // A destroyed source counts as a change; Rebuild() then removes it, so it triggers only one
  // rebuild.
  if (!r) return true;
  bool shown = Shown(r);
  if (shown != s.shown) return true;
  // Edits to a hidden source can wait: showing it again flips `shown` and forces a rebuild.
  if (!shown) return false;
  return r->mesh.get() != s.mesh || r->mesh->version != s.meshVersion ||
         r->GetMaterial().get() != s.material || r->HasOwnColor() != s.hasColor ||
         (s.hasColor && !(r->GetColor() == s.color)) || r->castShadows != s.castShadows ||
         r->receiveShadows != s.receiveShadows || r->transform().Version() != s.transformVersion;
}

void StaticBatch::RefreshIfChanged() {
  for (const Source& s : sources_)
    if (Changed(s)) {
      Rebuild();
      // Rebuild() may erase entries of the list being walked, so the loop must not go on.
      return;
    }
}

void StaticBatch::Rebuild() {
  GameObject* self = gameObject();
  Scene* scene = GetScene();
  if (!self || !scene) return;
  for (auto& o : outputs_)
    if (GameObject* g = o.get()) GameObject::DestroyImmediate(g);
  outputs_.clear();
  // Must come before the loop below, which dereferences each renderer unchecked.
  sources_.erase(std::remove_if(sources_.begin(), sources_.end(),
                                [](const Source& s) { return !s.renderer.get(); }),
                 sources_.end());

  struct Group {
    MaterialPtr material;
    bool hasColor;
    Color color;
    bool castShadows, receiveShadows;
    int layer;
    std::vector<std::pair<MeshPtr, Mat4>> parts;
  };
  std::vector<Group> groups;
  // Vertices are stored relative to this object, the outputs' parent: with the batch at x = 10 and
  // a source at x = 12, unrotated and unscaled, the part lands at x = 2.
  Mat4 toLocal = transform().WorldToLocalMatrix();
  for (Source& s : sources_) {
    MeshRenderer* r = s.renderer.get();
    // The snapshot is taken for hidden sources too; otherwise Changed() would keep reporting them.
    s.shown = Shown(r);
    s.mesh = r->mesh.get();
    s.meshVersion = r->mesh ? r->mesh->version : 0;
    s.material = r->GetMaterial().get();
    s.hasColor = r->HasOwnColor();
    s.color = r->GetColor();
    s.castShadows = r->castShadows;
    s.receiveShadows = r->receiveShadows;
    s.transformVersion = r->transform().Version();
    if (!s.shown) continue;
    // Colour counts only for sources that have their own. Three alike but for one with its own red
    // form two groups: the plain pair and the red one.
    auto it = std::find_if(groups.begin(), groups.end(), [&](const Group& g) {
      return g.material.get() == s.material && g.hasColor == s.hasColor &&
             (!s.hasColor || g.color == s.color) && g.castShadows == s.castShadows &&
             g.receiveShadows == s.receiveShadows;
    });
    if (it == groups.end()) {
      groups.push_back(Group{r->GetMaterial(),
                             s.hasColor,
                             s.color,
                             s.castShadows,
                             s.receiveShadows,
                             r->gameObject()->Layer(),
                             {}});
      // push_back may have moved the groups, which invalidates the old iterator.
      it = groups.end() - 1;
    }
    it->parts.emplace_back(r->mesh, toLocal * r->transform().LocalToWorldMatrix());
  }

  for (Group& g : groups) {
    MeshPtr mesh = MeshCombiner::Combine(g.parts);
    // A group without triangles gets no object.
    if (mesh->indices.empty()) continue;
    std::string name =
        "Batch " + (g.material->name.empty() ? std::string("(unnamed)") : g.material->name);
    mesh->name = name;
    GameObject* out = scene->CreateObject(name, &transform());
    out->SetLayer(g.layer);
    auto* r = out->AddComponent<MeshRenderer>(mesh, g.material);
    r->batchOutput_ = true;
    r->castShadows = g.castShadows;
    r->receiveShadows = g.receiveShadows;
    if (g.hasColor) r->SetColor(g.color);
    outputs_.emplace_back(out);
  }
}

void StaticBatch::OnEnable() {
  if (Scene* s = GetScene()) s->System<RenderSystem>().Add(this);
}

void StaticBatch::OnDisable() {
  // Uses the system it is registered with, which after a move need not be the current scene's.
  if (renderSystem_) renderSystem_->Remove(this);
}

void StaticBatch::OnDestroy() {
  for (Source& s : sources_)
    if (MeshRenderer* r = s.renderer.get()) {
      // Cleared before enabling, the reverse of AddSource(), so the renderer comes back as an
      // ordinary one.
      r->rt_.batched = false;
      r->SetEnabled(true);
    }
  sources_.clear();
}

}  // namespace ts
