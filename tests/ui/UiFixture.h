#pragma once
// A scene with one canvas, and helpers to add widgets under it.
#include <functional>
#include <vector>

#include "platform/core/EngineService.h"
#include "platform/core/Scene.h"
#include "platform/input/Input.h"
#include "platform/input/InputService.h"
#include "platform/render/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"
#include "tests/support/SceneFixture.h"

namespace ts::test {

// Runs queued input actions at the start of the next frame, after the input layer opened it.
class NextFrameInput : public EngineService {
 public:
  std::vector<std::function<void()>> queued;
  void BeginFrame() override {
    auto q = std::move(queued);
    queued.clear();
    for (auto& f : q) f();
  }
};

class UiFixture : public SceneFixture {
 protected:
  Canvas* canvas = nullptr;
  InputService inputService;
  NextFrameInput next;

  void SetUp() override {
    SceneFixture::SetUp();
    Screen::ResetToReference();
    Input::Reset();
    Engine::AddService(&inputService);
    Engine::AddService(&next);
  }
  // Input in the next frame: a tap (down, up the frame after), a press going down, a release.
  void Tap(Vec2 p) {
    next.queued.push_back([p] { Input::Tap(p); });
  }
  void Down(Vec2 p) {
    next.queued.push_back([p] { Input::PointerDown(p); });
  }
  void Up(Vec2 p) {
    next.queued.push_back([p] { Input::PointerUp(p); });
  }
  void TearDown() override {
    Engine::RemoveService(&next);
    Engine::RemoveService(&inputService);
    Screen::ResetToReference();
    Input::Reset();
    SceneFixture::TearDown();
  }
  // Loads a scene with a canvas object "Canvas"; `build` adds widgets under it.
  Scene& LoadUi(std::function<void(Scene&, GameObject* canvasObject)> build) {
    return Load([this, build](Scene& s) {
      GameObject* c = s.CreateObject("Canvas");
      canvas = c->AddComponent<Canvas>();
      build(s, c);
    });
  }
  static GameObject* Widget(Scene& s, GameObject* parent, const char* name, Vec2 anchor,
                            Vec2 position, Vec2 size) {
    GameObject* g = s.CreateObject(name, &parent->transform());
    g->AddComponent<RectTransform>()->Place(anchor, position, size);
    return g;
  }
  // The widget's rectangle in window pixels: left, top, right, bottom.
  Vec4 ScreenRect(GameObject* g) {
    canvas->Layout();
    auto* r = g->GetComponent<RectTransform>();
    Vec2 a = canvas->CanvasToScreen(r->WorldMin()), b = canvas->CanvasToScreen(r->WorldMax());
    return {a.x, b.y, b.x, a.y};
  }
};

}  // namespace ts::test
