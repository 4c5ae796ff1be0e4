// The UI's CPU side of a frame: laying out a HUD-sized canvas and turning it into overlay
// quads (what a window does every frame), and the ray cast a press asks.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiHit.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiOutline.h"
#include "platform/ui/UiScrollbar.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/UiText.h"

namespace ts {
namespace {

// Twelve outlined labels, two hearts, three buttons with counts and radial wait bars, two
// gauges and a damage splash: about what a level's HUD shows.
UiText* BuildHud() {
  Engine::Reset();
  UiText* clock = nullptr;
  SceneManager::Register(92, "UiBench", [&](Scene& s) {
    GameObject* root = s.CreateObject("Canvas");
    root->AddComponent<Canvas>();
    GameObject* hud = s.CreateObject("HUD", &root->transform());
    auto widget = [&](GameObject* parent, Vec2 anchor, Vec2 pos, Vec2 size) {
      GameObject* g = s.CreateObject("W", &parent->transform());
      g->AddComponent<RectTransform>()->Place(anchor, pos, size);
      return g;
    };
    for (int i = 0; i < 12; ++i) {
      GameObject* g = widget(hud, {i % 2 ? 1.0f : 0.0f, 1},
                             {i % 2 ? -20.0f : 20.0f, -20.0f - 50 * (i / 2)}, {260, 48});
      auto* t = g->AddComponent<UiText>();
      t->font = "display";
      t->fontSize = 40;
      t->SetText("Gold " + std::to_string(1000 + i));
      g->AddComponent<UiOutline>();
      if (i == 0) clock = t;
    }
    for (int i = 0; i < 2; ++i)
      widget(hud, {0, 0}, {20.0f + 70 * i, 20}, {60, 60})->AddComponent<UiImage>();
    for (int i = 0; i < 3; ++i) {
      GameObject* b = widget(hud, {1, 0}, {-20.0f - 130 * i, 20}, {120, 120});
      b->AddComponent<UiImage>();
      b->AddComponent<UiButton>();
      auto* bar = widget(b, {0.5f, 0.5f}, {0, 0}, {120, 120})->AddComponent<UiImage>();
      bar->type = UiImage::Type::Filled;
      bar->fillMethod = UiImage::FillMethod::Radial360;
      bar->fillAmount = 0.6f;
      bar->raycastTarget = false;
      widget(b, {1, 1}, {0, 0}, {40, 30})->AddComponent<UiText>()->SetText(std::to_string(i + 1));
    }
    for (int i = 0; i < 2; ++i) {
      GameObject* track = widget(hud, {0.5f, 0}, {0, 20.0f + 40 * i}, {400, 24});
      track->AddComponent<UiImage>();
      GameObject* handle = s.CreateObject("Handle", &track->transform());
      handle->AddComponent<RectTransform>();
      handle->AddComponent<UiImage>();
      auto* sb = track->AddComponent<UiScrollbar>();
      sb->handle = handle->GetComponent<RectTransform>();
      sb->SetSize(0.4f);
    }
    GameObject* splash = s.CreateObject("Splash", &hud->transform());
    splash->AddComponent<RectTransform>()->Stretch();
    splash->AddComponent<UiImage>()->color = {1, 1, 1, 0.5f};
  });
  SceneManager::LoadScene(92);
  return clock;
}

// One frame's layout and quads with the clock label changing every frame.
void BM_UiBuildFrame(benchmark::State& state) {
  UiText* clock = BuildHud();
  std::vector<UiQuad> quads;
  int tick = 0;
  for (auto _ : state) {
    clock->SetText(std::to_string(tick / 60) + ":" + std::to_string(tick % 60));
    ++tick;
    quads.clear();
    UiSystem::BuildFrame(quads);
    benchmark::DoNotOptimize(quads.data());
  }
  state.counters["quads"] = static_cast<double>(quads.size());
  Engine::Reset();
}
BENCHMARK(BM_UiBuildFrame);

// The UI ray cast under a press on a button.
void BM_UiRaycast(benchmark::State& state) {
  BuildHud();
  for (auto _ : state) benchmark::DoNotOptimize(UiHit::RaycastUi({1200, 660}));
  Engine::Reset();
}
BENCHMARK(BM_UiRaycast);

}  // namespace
}  // namespace ts
