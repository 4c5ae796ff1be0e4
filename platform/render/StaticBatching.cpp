/*
 * Gathers the enabled, not yet batched mesh renderers under a root and hands them to a StaticBatch
 * on a new child object, which does the merging.
 */
#include "platform/render/StaticBatching.h"

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/StaticBatch.h"

namespace ts {

StaticBatch* StaticBatching::Combine(GameObject* root) {
  if (!root || root->IsDestroyed() || !root->GetScene()) return nullptr;
  std::vector<MeshRenderer*> found;
  for (MeshRenderer* r : root->GetComponentsInChildren<MeshRenderer>(false))
    if (r->Enabled() && r->mesh && !r->IsBatchOutput() && !r->IsStaticBatched()) found.push_back(r);
  // Leaving before the holder is created keeps an empty batch object out of the scene.
  if (found.empty()) return nullptr;
  GameObject* holder = root->GetScene()->CreateObject("Static Batch", &root->transform());
  holder->SetLayer(root->Layer());
  auto* batch = holder->AddComponent<StaticBatch>();
  for (MeshRenderer* r : found) batch->AddSource(r);
  batch->Rebuild();
  return batch;
}

}  // namespace ts
