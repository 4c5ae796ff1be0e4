#pragma once
// Scenes by number. Content registers a builder per scene number; loading destroys every loaded
// scene except the persistent one (objects marked to survive loads) and builds the new one.
// A background load builds the new scene on the next frame while the old one keeps running,
// and swaps it in on the frame after.
//
// Cost: a load destroys every object of the old scene and runs the builder in one frame (the
// background load splits building and swapping over two). The Find* helpers walk the loaded
// scenes (the active one, then the persistent one) object by object.
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Scene.h"

namespace ts {

class Engine;
namespace detail {
class EngineAccess;
}

class SceneManager {
 public:
  using Builder = std::function<void(Scene&)>;

  static void Register(int index, std::string name, Builder builder);
  static bool HasScene(int index);
  static std::string SceneName(int index);

  // In one step: immediately when called between frames, else at the end of the current frame.
  static void LoadScene(int index);
  // In the background; a second request while one is pending replaces it.
  static void LoadSceneAsync(int index);
  static bool IsLoading();
  static float LoadProgress();  // 0 requested, 0.9 built, 1 done

  // The active scene: while a scene builder runs, the scene it builds; while a scene unloads, that
  // scene; otherwise the loaded scene. New objects go to it by default (Instantiate without a
  // parent), and physics, navigation and render-setting calls without a scene run on it.
  static Scene* Active() { return current_; }
  static int ActiveIndex() { return current_ ? current_->BuildIndex() : -1; }
  static Scene& Persistent();
  // The running scenes: the active one and the persistent one.
  static std::vector<Scene*> Loaded();
  static int LoadCount() { return loadCount_; }

  template <class T>
  static T* FindObjectOfType(bool includeInactive = false) {
    for (Scene* s : Loaded())
      if (T* t = s->FindObjectOfType<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  static std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    std::vector<T*> out;
    for (Scene* s : Loaded()) {
      auto v = s->FindObjectsOfType<T>(includeInactive);
      out.insert(out.end(), v.begin(), v.end());
    }
    return out;
  }
  static std::vector<GameObject*> FindWithTag(std::string_view tag);
  static GameObject* FindByName(std::string_view name);


 private:
  // Engine only: the frame's load stages and the shutdown of every scene.
  friend class Engine;
  friend class Scene;
  friend class detail::EngineAccess;
  static void SetInFrame(bool v) { inFrame_ = v; }
  static void BeginFrameLoads();  // async stages
  static void EndFrameLoads();    // one-step loads requested during the frame
  // Destroys every scene, the persistent one too (shutdown, tests). Builders stay registered.
  static void UnloadAll();
  static void ClearBuilders();
  // A scene being destroyed stops being the active one.
  static void Forget(const Scene* scene) {
    if (current_ == scene) current_ = nullptr;
  }

  static void Replace(std::unique_ptr<Scene> next);
  static std::unique_ptr<Scene> Build(int index);

  struct Entry {
    int index;
    std::string name;
    Builder builder;
  };
  static std::vector<Entry> builders_;
  static std::unique_ptr<Scene> active_;
  static Scene* current_;  // what Active() answers
  static std::unique_ptr<Scene> persistent_;
  static std::unique_ptr<Scene> building_;
  static int pendingSync_;
  static int pendingAsync_;
  static int asyncStage_;
  static bool inFrame_;
  static int loadCount_;
};

}  // namespace ts
