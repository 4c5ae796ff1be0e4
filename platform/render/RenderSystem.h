#pragma once
// The per-scene side of rendering: the enabled cameras, lights, mesh renderers, particle
// systems and static batches of one scene, and its RenderSettings. Components register in
// OnEnable and leave in OnDisable. Every frame it advances the particle systems by the frame's
// game time (headless too, so effects behave the same with or without a window), refreshes
// static batches whose sources changed and, after LateUpdate, publishes the main camera's view
// to the scene's ViewDetail (the level of detail of posing and crowds).
#include <vector>

#include "platform/core/SceneSystem.h"
#include "platform/render/RenderSettings.h"

namespace ts {

class Camera;
class Light;
class MeshRenderer;
class ParticleSystem;
class StaticBatch;
class Scene;

class RenderSystem : public SceneSystem {
 public:
  explicit RenderSystem(Scene& scene) : SceneSystem(scene) {}
  ~RenderSystem() override;
  // After animation (10) and tweens (30): effects see this frame's poses.
  int Order() const override { return 40; }

  void Add(Camera* c);
  void Add(Light* l);
  void Add(MeshRenderer* r);
  void Add(ParticleSystem* p);
  void Add(StaticBatch* b);
  void Remove(Camera* c);
  void Remove(Light* l);
  void Remove(MeshRenderer* r);
  void Remove(ParticleSystem* p);
  void Remove(StaticBatch* b);

  // Registration order is not kept: removal swaps the last entry into the gap.
  const std::vector<Camera*>& Cameras() const { return cameras_; }
  const std::vector<Light*>& Lights() const { return lights_; }
  const std::vector<MeshRenderer*>& Renderers() const { return renderers_; }
  const std::vector<ParticleSystem*>& Particles() const { return particles_; }
  const std::vector<StaticBatch*>& Batches() const { return batches_; }

  RenderSettings settings;

  void Update(float dt) override;
  void LateUpdate(float dt) override;

  // Hands components whose objects were moved to another scene (kept across a scene load) to
  // that scene's system. Called every frame.
  void Rehome();

 private:
  template <class T>
  void Insert(std::vector<T*>& list, T* item);
  template <class T>
  void Erase(std::vector<T*>& list, T* item);
  // False when an item stays behind because its new scene is not running yet.
  template <class T>
  bool RehomeList(std::vector<T*>& list);
  template <class T>
  void ReleaseList(std::vector<T*>& list);

  std::vector<Camera*> cameras_;
  std::vector<Light*> lights_;
  std::vector<MeshRenderer*> renderers_;
  std::vector<ParticleSystem*> particles_;
  std::vector<StaticBatch*> batches_;
  // Scene::RootMoves() when every item was last found at home: until the next move nothing
  // can have left, and the lists need no walk.
  unsigned homeAtMoves_ = ~0u;
};

}  // namespace ts
