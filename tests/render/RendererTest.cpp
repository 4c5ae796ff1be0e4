/*
 * Checks what rendering calls leave behind when nothing can reach a screen, first with a Renderer
 * that has no backend, then with no Renderer at all. In both cases a screenshot request must end
 * in a warning and an empty queue, not stay pending.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Overlay.h"
#include "platform/render/RenderStats.h"
#include "platform/render/Renderer.h"
#include "platform/render/Screenshot.h"
#include "tests/render/RenderTestScene.h"

namespace ts {
namespace {

class HeadlessRendererTest : public test::SceneFixture {
 protected:
  Renderer renderer;  // no backend: headless
  void SetUp() override {
    SceneFixture::SetUp();
    // Registered by address, so TearDown has to remove it before the fixture destroys the member;
    // the test without a renderer also relies on none being left registered.
    Engine::AddService(&renderer);
  }
  void TearDown() override {
    Engine::RemoveService(&renderer);
    SceneFixture::TearDown();
  }
};

TEST_F(HeadlessRendererTest, DrawsNothingAndTurnsScreenshotsIntoOneWarning) {
  Load([](Scene& s) {
    test::AddFollowCamera(s);
    s.CreateObject("Box")->AddComponent<MeshRenderer>(test::Cube(), nullptr);
  });
  std::string path = std::string(TS_BINARY_DIR) + "/headless_screenshot.png";
  // A picture left by an earlier run would fail the existence check below.
  std::filesystem::remove(path);
  Log::Capture log;
  Screenshot::Request(path);
  Overlay::DrawQuad({0, 0}, {10, 10}, Color::White());
  // The second frame would show a request that is warned about again.
  Frames(2);
  EXPECT_TRUE(renderer.Headless());
  EXPECT_FALSE(std::filesystem::exists(path));
  int warnings = 0;
  for (const LogLine& l : log.Lines())
    if (l.level == LogLevel::Warning && l.text.find(path) != std::string::npos) ++warnings;
  EXPECT_EQ(warnings, 1);
  EXPECT_EQ(RenderStats::Last().drawCalls, 0);
  EXPECT_EQ(Overlay::QueuedCount(), 0u) << "the overlay queue holds one frame, headless too";
  EXPECT_EQ(Screenshot::PendingCount(), 0u);
}

TEST(ScreenshotTest, RequestWithoutAnyRendererWarnsAtOnce) {
  ASSERT_EQ(Renderer::Current(), nullptr);
  Log::Capture log;
  Screenshot::Request("/tmp/never.png");
  EXPECT_TRUE(log.Contains("never.png", LogLevel::Warning));
  EXPECT_EQ(Screenshot::PendingCount(), 0u);
}

}  // namespace
}  // namespace ts
