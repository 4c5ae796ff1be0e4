#pragma once
// Test helper: a scene built by a lambda, loaded through the scene manager and driven frame by
// frame with a fixed frame time, the way the headless game runs.
#include <gtest/gtest.h>

#include <functional>

#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"

namespace ts::test {

class SceneFixture : public ::testing::Test {
 protected:
  static constexpr int kTestScene = 99;

  void SetUp() override {
    Engine::Reset();
    Random::InitState(1);
  }
  void TearDown() override { Engine::Reset(); }

  // Builds and starts a scene from `build`; returns it.
  Scene& Load(std::function<void(Scene&)> build) {
    SceneManager::Register(kTestScene, "Test", std::move(build));
    SceneManager::LoadScene(kTestScene);
    return *SceneManager::Active();
  }
  void Frames(int n, double dt = 1.0 / 60.0) {
    for (int i = 0; i < n; ++i) Engine::Frame(dt);
  }
  // Runs frames until `seconds` of real time have passed.
  void RunFor(double seconds, double dt = 1.0 / 60.0) {
    int n = static_cast<int>(seconds / dt + 0.5);
    Frames(n, dt);
  }
};

}  // namespace ts::test
