#pragma once
// Merges the static scenery below a root into one mesh per material, so a whole maze of walls
// and floors costs a few draw calls. Every enabled MeshRenderer with a mesh on an active object
// below `root` (root included) takes part; renderers sharing a material (and per-object colour
// and shadow settings) become one mesh. The merged meshes hang under a new child "Static Batch"
// of the root, with a StaticBatch component that keeps them up to date; the original renderers
// are switched off; colliders and every other component are untouched.
//
// Call it once the scenery is built. Leave out things that move or are animated (tombs that
// punch-scale, props that fall): combine the static containers one by one instead of a root
// that holds them.
//
// Cost: the merge copies every vertex once (at the call, and again whenever a source changes);
// afterwards the scenery costs one draw per material and the source renderers nothing.
namespace ts {

class GameObject;
class StaticBatch;

class StaticBatching {
 public:
  // The batch made, or nullptr when there was nothing to merge.
  static StaticBatch* Combine(GameObject* root);
};

}  // namespace ts
