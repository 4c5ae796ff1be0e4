#include "platform/render/RenderSystem.h"

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/core/ViewDetail.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/StaticBatch.h"

namespace ts {

template <class T>
void RenderSystem::Insert(std::vector<T*>& list, T* item) {
  if (item->renderSystem_ == this) return;
  if (item->renderSystem_) item->renderSystem_->Remove(item);
  item->renderSystem_ = this;
  item->renderIndex_ = list.size();
  list.push_back(item);
}

template <class T>
void RenderSystem::Erase(std::vector<T*>& list, T* item) {
  const size_t index = item->renderIndex_;
  if (item->renderSystem_ != this || index >= list.size() || list[index] != item) return;
  T* last = list.back();
  list[index] = last;
  last->renderIndex_ = index;
  list.pop_back();
  item->renderSystem_ = nullptr;
}

void RenderSystem::Add(Camera* c) {
  Insert(cameras_, c);
}
void RenderSystem::Add(Light* l) {
  Insert(lights_, l);
}
void RenderSystem::Add(MeshRenderer* r) {
  Insert(renderers_, r);
}
void RenderSystem::Add(ParticleSystem* p) {
  Insert(particles_, p);
}
void RenderSystem::Add(StaticBatch* b) {
  Insert(batches_, b);
}
void RenderSystem::Remove(Camera* c) {
  Erase(cameras_, c);
}
void RenderSystem::Remove(Light* l) {
  Erase(lights_, l);
}
void RenderSystem::Remove(MeshRenderer* r) {
  Erase(renderers_, r);
}
void RenderSystem::Remove(ParticleSystem* p) {
  Erase(particles_, p);
}
void RenderSystem::Remove(StaticBatch* b) {
  Erase(batches_, b);
}

template <class T>
bool RenderSystem::RehomeList(std::vector<T*>& list) {
  bool allHome = true;
  for (size_t i = 0; i < list.size();) {
    T* item = list[i];
    Scene* home = item->GetScene();
    if (home && home != &GetScene()) {
      if (home->IsRunning()) {
        home->template System<RenderSystem>().Add(item);  // swaps another entry into slot i
        continue;
      }
      allHome = false;
    }
    ++i;
  }
  return allHome;
}

void RenderSystem::Rehome() {
  const unsigned moves = Scene::RootMoves();
  if (moves == homeAtMoves_) return;
  bool allHome = RehomeList(cameras_);
  allHome = RehomeList(lights_) && allHome;
  allHome = RehomeList(renderers_) && allHome;
  allHome = RehomeList(particles_) && allHome;
  allHome = RehomeList(batches_) && allHome;
  if (allHome) homeAtMoves_ = moves;
}

template <class T>
void RenderSystem::ReleaseList(std::vector<T*>& list) {
  // Everything of this scene has left in OnDisable by now; what remains was moved to another
  // scene (kept across a load) and must not point at this system any more.
  std::vector<T*> left;
  left.swap(list);
  for (T* item : left) {
    item->renderSystem_ = nullptr;
    Scene* home = item->GetScene();
    if (home && home != &GetScene() && home->IsRunning())
      home->template System<RenderSystem>().Add(item);
  }
}

RenderSystem::~RenderSystem() {
  ReleaseList(cameras_);
  ReleaseList(lights_);
  ReleaseList(renderers_);
  ReleaseList(particles_);
  ReleaseList(batches_);
}

void RenderSystem::Update(float dt) {
  Rehome();
  if (dt <= 0) return;
  // Advancing calls no game code: finished systems are collected and acted on afterwards,
  // because deactivating an object removes its system from this list.
  std::vector<ParticleSystem*> finished;
  for (ParticleSystem* p : particles_)
    if (p->Advance(dt)) finished.push_back(p);
  for (ParticleSystem* p : finished) p->Finish();
}

void RenderSystem::LateUpdate(float) {
  // Refreshing a batch creates and destroys objects (and so registers renderers); iterate a copy.
  std::vector<StaticBatch*> batches = batches_;
  for (StaticBatch* b : batches) b->RefreshIfChanged();
  // The camera has taken its place for the frame: the view the scene's level of detail
  // follows in the next one.
  const Camera* camera = Camera::Main();
  GetScene().System<ViewDetail>().Publish(camera ? camera->View() : CameraView());
}

}  // namespace ts
