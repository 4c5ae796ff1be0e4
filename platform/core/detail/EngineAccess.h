#pragma once
// The engine's own handles on the core classes, for the host and for tools that drive parts of
// the frame themselves (benchmarks that step one scene, the template copier). Game folders never
// include this (the build's include check refuses it): to them a scene's frame phases, the
// clock's frame start and the scene loader's frame stages do not exist.
#include <memory>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"

namespace ts::detail {

class EngineAccess {
 public:
  // One fixed step of a single scene (physics and FixedUpdate), outside a frame.
  static void FixedStep(Scene& scene, float dt) { scene.FixedStep(dt); }
  // Destroys every scene, the persistent one too; builders stay registered.
  static void UnloadAllScenes() { SceneManager::UnloadAll(); }
  // Attaches a copied component to `object` without waking it (copying templates); true when
  // the copy lists references, which then need remapping.
  static bool AdoptComponentForCopy(GameObject& object, std::unique_ptr<Component> c) {
    return object.AdoptComponentForCopy(std::move(c));
  }
  // Awake and OnEnable where a new copy under `root` is active (its scene is running).
  static void WakeSubtree(Scene& scene, GameObject* root) { scene.WakeSubtree(root); }
};

}  // namespace ts::detail
