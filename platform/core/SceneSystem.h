#pragma once
// A per-scene engine facility (physics world, navigation crowd, animation, tweens, renderer
// lists). Created on first use through Scene::System<T>() and destroyed after the scene's
// objects. The scene calls the hooks at fixed points of its frame, systems in ascending Order().
// Engine-only: game code reaches a system through the headers built on this one and never
// derives its own. Cost: one virtual call per hook, system and frame.
namespace ts {

class Scene;

class SceneSystem {
 public:
  explicit SceneSystem(Scene& scene) : scene_(scene) {}
  virtual ~SceneSystem() = default;
  SceneSystem(const SceneSystem&) = delete;
  SceneSystem& operator=(const SceneSystem&) = delete;

  // Lower runs first within each hook.
  virtual int Order() const { return 0; }
  // Before the components' FixedUpdate of each physics step.
  virtual void BeforeFixedUpdate(float) {}
  // After the components' FixedUpdate: step the simulation, send notices.
  virtual void FixedStep(float) {}
  // After Update, timers and routines: animation, agents, tweens.
  virtual void Update(float) {}
  // After LateUpdate.
  virtual void LateUpdate(float) {}

  Scene& GetScene() const { return scene_; }

 private:
  Scene& scene_;
};

}  // namespace ts
