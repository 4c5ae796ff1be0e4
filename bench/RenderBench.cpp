// Rendering without GL: the cost of collecting, culling, sorting and batching a frame's draw
// list on the CPU.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/render/Camera.h"
#include "platform/render/FrameCollector.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"

namespace ts {
namespace {

MeshPtr Box(int i) {
  auto m = std::make_shared<MeshData>();
  m->name = "Box" + std::to_string(i);
  for (int k = 0; k < 24; ++k) {
    m->positions.push_back({static_cast<float>(k % 2) - 0.5f, static_cast<float>(k / 2 % 2) - 0.5f,
                            static_cast<float>(k / 4 % 2) - 0.5f});
    m->normals.push_back(Vec3::Up());
  }
  for (uint32_t k = 0; k < 36; ++k) m->indices.push_back(k % 24);
  return m;
}

// 1000 renderers spread over a 60 × 60 play area seen by the follow camera: 10 meshes × 4
// materials (zombie limbs, props), with per-object colours on a quarter of them, all casting
// shadows under one directional light.
void BM_RenderSubmit(benchmark::State& state) {
  Engine::Reset();
  Random::InitState(7);
  const int count = static_cast<int>(state.range(0));
  std::vector<MeshPtr> meshes;
  for (int i = 0; i < 10; ++i) meshes.push_back(Box(i));
  std::vector<MaterialPtr> materials;
  for (int i = 0; i < 4; ++i) materials.push_back(Material::Create(Material::Kind::Lit));
  SceneManager::Register(91, "RenderBench", [&](Scene& s) {
    GameObject* cam = s.CreateObject("MainCamera");
    cam->SetTag("MainCamera");
    cam->transform().SetPosition({0, 12, -6});
    cam->transform().LookAt({0, 0, 0});
    cam->AddComponent<Camera>();
    s.CreateObject("Sun")->AddComponent<Light>()->transform().SetRotation(Quat::Euler(55, 30, 0));
    for (int i = 0; i < count; ++i) {
      GameObject* g = s.CreateObject("R");
      g->transform().SetPosition(
          {Random::Range(-30.0f, 30.0f), 0.5f, Random::Range(-30.0f, 30.0f)});
      auto* r = g->AddComponent<MeshRenderer>(meshes[i % 10], materials[(i / 10) % 4]);
      if (i % 4 == 0) r->SetColor({Random::Value(), Random::Value(), Random::Value(), 1});
    }
  });
  SceneManager::LoadScene(91);
  FrameCollector collector;
  RenderFrame frame;
  size_t batches = 0, drawn = 0;
  for (auto _ : state) {
    collector.Collect(frame, 1280, 720);
    batches = frame.opaqueBatches.size() + frame.shadowBatches.size();
    drawn = frame.instances.size();
    benchmark::DoNotOptimize(frame.instances.data());
  }
  state.counters["batches"] = static_cast<double>(batches);
  state.counters["instances"] = static_cast<double>(drawn);
  Engine::Reset();
}
BENCHMARK(BM_RenderSubmit)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace ts
