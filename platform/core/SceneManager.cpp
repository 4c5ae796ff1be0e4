/*
 * Owns the active scene, the persistent one and a scene built ahead, and swaps one active scene
 * for the next. LoadScene called within a frame only records its number for EndFrameLoads;
 * LoadSceneAsync leaves the work to two calls of BeginFrameLoads, the first building and the
 * second swapping. Both routes go through Build, which fills a scene that is not awake yet, and
 * Replace, which destroys the old scene and awakens the new one.
 */
#include "platform/core/SceneManager.h"

#include "platform/core/Log.h"
#include "platform/core/Time.h"

namespace ts {

std::vector<SceneManager::Entry> SceneManager::builders_;
std::unique_ptr<Scene> SceneManager::active_;
Scene* SceneManager::current_ = nullptr;
std::unique_ptr<Scene> SceneManager::persistent_;
std::unique_ptr<Scene> SceneManager::building_;
// Scene numbers waiting to load, -1 for none. asyncStage_ is 0 when idle, 1 once requested and 2
// when building_ waits for its swap.
int SceneManager::pendingSync_ = -1;
int SceneManager::pendingAsync_ = -1;
int SceneManager::asyncStage_ = 0;
bool SceneManager::inFrame_ = false;
int SceneManager::loadCount_ = 0;

void SceneManager::Register(int index, std::string name, Builder builder) {
  for (auto& e : builders_)
    if (e.index == index) {
      e.name = std::move(name);
      e.builder = std::move(builder);
      return;
    }
  builders_.push_back({index, std::move(name), std::move(builder)});
}

bool SceneManager::HasScene(int index) {
  for (auto& e : builders_)
    if (e.index == index) return true;
  return false;
}

std::string SceneManager::SceneName(int index) {
  for (auto& e : builders_)
    if (e.index == index) return e.name;
  return {};
}

void SceneManager::ClearBuilders() { builders_.clear(); }

Scene& SceneManager::Persistent() {
  if (!persistent_) {
    persistent_ = std::make_unique<Scene>("DontDestroyOnLoad", Scene::Kind::Normal, -1);
    // Awakened while still empty, so it is already Running and components registered later wake at
    // once if their object is active.
    persistent_->Awaken();
  }
  return *persistent_;
}

std::vector<Scene*> SceneManager::Loaded() {
  std::vector<Scene*> out;
  if (active_) out.push_back(active_.get());
  if (persistent_) out.push_back(persistent_.get());
  return out;
}

std::vector<GameObject*> SceneManager::FindWithTag(std::string_view tag) {
  std::vector<GameObject*> out;
  for (Scene* s : Loaded()) {
    auto v = s->FindWithTag(tag);
    out.insert(out.end(), v.begin(), v.end());
  }
  return out;
}

GameObject* SceneManager::FindByName(std::string_view name) {
  for (Scene* s : Loaded())
    if (GameObject* g = s->FindByName(name)) return g;
  return nullptr;
}

std::unique_ptr<Scene> SceneManager::Build(int index) {
  for (auto& e : builders_) {
    if (e.index != index) continue;
    auto scene = std::make_unique<Scene>(e.name, Scene::Kind::Normal, index);
    // Objects the builder instantiates without a parent go to the scene being built.
    Scene* previous = current_;
    current_ = scene.get();
    e.builder(*scene);
    current_ = previous;
    return scene;
  }
  Log::Error("no scene with number " + std::to_string(index));
  return nullptr;
}

void SceneManager::Replace(std::unique_ptr<Scene> next) {
  if (!next) return;
  // The old scene goes first, so its objects never see the new one's.
  if (active_) {
    // OnDestroy hooks run inside the reset and may create objects; current_ names the dying scene
    // meanwhile.
    current_ = active_.get();
    active_.reset();
  }
  active_ = std::move(next);
  // Set before Awaken, so objects that Awake hooks instantiate without a parent go to the new
  // scene.
  current_ = active_.get();
  Time::MarkLevelLoaded();
  ++loadCount_;
  active_->Awaken();
}

void SceneManager::LoadScene(int index) {
  if (!HasScene(index)) {
    Log::Error("no scene with number " + std::to_string(index));
    return;
  }
  if (inFrame_) {
    pendingSync_ = index;
    return;
  }
  building_.reset();
  pendingAsync_ = -1;
  asyncStage_ = 0;
  Replace(Build(index));
}

void SceneManager::LoadSceneAsync(int index) {
  if (!HasScene(index)) {
    Log::Error("no scene with number " + std::to_string(index));
    return;
  }
  building_.reset();
  pendingAsync_ = index;
  asyncStage_ = 1;
}

bool SceneManager::IsLoading() { return pendingAsync_ >= 0 || pendingSync_ >= 0; }

float SceneManager::LoadProgress() {
  if (pendingAsync_ < 0) return pendingSync_ >= 0 ? 0.0f : 1.0f;
  // A built scene waiting for its swap reads 0.9; 1 comes only with nothing pending.
  return asyncStage_ >= 2 ? 0.9f : 0.0f;
}

void SceneManager::BeginFrameLoads() {
  if (pendingAsync_ < 0) return;
  if (asyncStage_ == 1) {
    building_ = Build(pendingAsync_);
    asyncStage_ = 2;
    if (!building_) {
      pendingAsync_ = -1;
      asyncStage_ = 0;
    }
  } else if (asyncStage_ == 2) {
    // Cleared before Replace: Awake hooks in the new scene may call LoadSceneAsync, and clearing
    // afterwards would wipe that request.
    pendingAsync_ = -1;
    asyncStage_ = 0;
    Replace(std::move(building_));
  }
}

void SceneManager::EndFrameLoads() {
  if (pendingSync_ < 0) return;
  int index = pendingSync_;
  // Taken and cleared first, so a LoadScene recorded by a hook during Replace waits for the next
  // call instead of being lost.
  pendingSync_ = -1;
  building_.reset();
  pendingAsync_ = -1;
  asyncStage_ = 0;
  Replace(Build(index));
}

void SceneManager::UnloadAll() {
  building_.reset();
  // The active scene goes while the persistent one still exists, so its OnDestroy hooks can still
  // reach persistent objects.
  if (active_) {
    current_ = active_.get();
    active_.reset();
  }
  persistent_.reset();
  current_ = nullptr;
  pendingSync_ = pendingAsync_ = -1;
  asyncStage_ = 0;
}

}  // namespace ts
