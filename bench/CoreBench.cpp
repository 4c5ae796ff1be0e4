// Engine core: copying templates and running timers.
#include <benchmark/benchmark.h>

#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"

namespace ts {
namespace {

class BenchPart : public Component {
  TS_COMPONENT(BenchPart)
 public:
  Ref<GameObject> link;
  int value = 0;
  void Tick() { ++value; }
  void Reflect(Fields& f) override {
    f("link", link);
    f("value", value);
    f.method("Tick", &BenchPart::Tick);
  }
};

void LoadEmpty() {
  Engine::Reset();
  SceneManager::Register(90, "Bench", [](Scene&) {});
  SceneManager::LoadScene(90);
}

// Copy and destroy of a 20-object template (a root with 19 descendants, each with a component
// holding a reference into the tree).
void BM_InstantiateTemplate(benchmark::State& state) {
  LoadEmpty();
  Scene store("templates", Scene::Kind::TemplateStore);
  GameObject* root = store.CreateObject("root");
  root->AddComponent<BenchPart>();
  GameObject* parent = root;
  for (int i = 1; i < 20; ++i) {
    GameObject* g = store.CreateObject("part" + std::to_string(i), &parent->transform());
    g->AddComponent<BenchPart>()->link = Ref<GameObject>(root);
    if (i % 4 == 0) parent = g;
  }
  for (auto _ : state) {
    GameObject* copy = GameObject::Instantiate(root, Vec3{1, 0, 1}, Quat::Identity());
    benchmark::DoNotOptimize(copy);
    GameObject::DestroyImmediate(copy);
  }
  Engine::Reset();
}
BENCHMARK(BM_InstantiateTemplate);

// One frame with 1000 live repeating timers (about one in six due each frame).
void BM_Timers1000(benchmark::State& state) {
  LoadEmpty();
  Scene* s = SceneManager::Active();
  for (int i = 0; i < 1000; ++i) {
    auto* c = s->CreateObject("t")->AddComponent<BenchPart>();
    c->InvokeRepeating("Tick", 0.1f + 0.001f * i, 0.1f);
  }
  Engine::Frame(1.0 / 60.0);
  for (auto _ : state) Engine::Frame(1.0 / 60.0);
  Engine::Reset();
}
BENCHMARK(BM_Timers1000);

}  // namespace
}  // namespace ts
