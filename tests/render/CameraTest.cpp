/*
 * Checks the camera's conversions between screen and world, and the choice of the main camera.
 * Each test loads a small scene through the fixture, keeps raw pointers to its cameras and then
 * moves, resizes or disables things between queries, so the answers have to follow the current
 * state. The screen size is shared by the whole process, which is why the fixture puts it back
 * after each test.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "tests/render/RenderTestScene.h"

namespace ts {
namespace {

class CameraTest : public test::SceneFixture {
 protected:
  void TearDown() override {
    Screen::ResetToReference();
    SceneFixture::TearDown();
  }
};

struct Pose {
  const char* name;
  Vec3 position;
  Quat rotation;
};

TEST_F(CameraTest, ScreenPointToRayAndWorldToScreenPointAreInverse) {
  Camera* cam = nullptr;
  Load([&](Scene& s) { cam = test::AddFollowCamera(s); });
  // The first pose looks at the world origin: position (0, 12, -6) plus direction (0, -12, 6) is
  // (0, 0, 0).
  const Pose poses[] = {
      {"follow", {0, 12, -6}, Quat::LookRotation(Vec3{0, -12, 6})},
      {"level", {3, 1, 2}, Quat::Identity()},
      {"yawed, pitched and rolled", {-4, 5, 9}, Quat::Euler(20, 135, 15)},
  };
  const int sizes[][2] = {{1280, 720}, {720, 1280}, {1024, 768}, {500, 500}};
  for (const Pose& pose : poses) {
    cam->transform().SetPositionAndRotation(pose.position, pose.rotation);
    for (auto [w, h] : sizes) {
      Screen::SetSize(w, h);
      float fw = static_cast<float>(w), fh = static_cast<float>(h);
      const Vec2 points[] = {
          {fw / 2, fh / 2}, {0, 0}, {fw, fh}, {fw * 0.1f, fh * 0.8f}, {fw * 0.9f, fh * 0.25f}};
      for (Vec2 p : points) {
        SCOPED_TRACE(testing::Message()
                     << pose.name << " " << w << "x" << h << " at (" << p.x << ", " << p.y << ")");
        Ray ray = cam->ScreenPointToRay(p);
        EXPECT_NEAR(ray.direction.Length(), 1.0f, 1e-5f);
        // The ray starts on the near plane.
        EXPECT_NEAR(Dot(ray.origin - pose.position, cam->transform().Forward()), cam->nearClipPlane,
                    1e-4f);
        // Two distances along one ray must land on the same pixel. The world-space tolerance grows
        // with distance, from 0.002 at 1 to 0.026 at 25, because float error in the pixel position
        // is magnified by depth.
        for (float d : {1.0f, 25.0f}) {
          Vec3 s = cam->WorldToScreenPoint(ray.GetPoint(d));
          EXPECT_NEAR(s.x, p.x, 0.02f);
          EXPECT_NEAR(s.y, p.y, 0.02f);
          EXPECT_GT(s.z, 0);
          // The z from WorldToScreenPoint goes back in as the depth; x and y alone would only fix
          // a ray.
          Vec3 back = cam->ScreenToWorldPoint(s);
          EXPECT_LT(Distance(back, ray.GetPoint(d)), 1e-3f * (1 + d));
        }
      }
    }
  }
}

TEST_F(CameraTest, ScreenAxesMatchTheCameraAxes) {
  Camera* cam = nullptr;
  Load([&](Scene& s) { cam = test::AddFollowCamera(s); });
  cam->transform().SetPositionAndRotation({0, 0, 0}, Quat::Identity());
  float w = static_cast<float>(Screen::Width()), h = static_cast<float>(Screen::Height());
  // The centre looks straight ahead.
  EXPECT_LT(Distance(cam->ScreenPointToRay({w / 2, h / 2}).direction, Vec3::Forward()), 1e-5f);
  // Right of the camera is right on screen; above is up (smaller y, since y runs down).
  EXPECT_GT(cam->WorldToScreenPoint({1, 0, 5}).x, w / 2);
  EXPECT_LT(cam->WorldToScreenPoint({0, 1, 5}).y, h / 2);
  EXPECT_LT(cam->WorldToScreenPoint({0, 0, -5}).z, 0);
  // The top edge of the screen is half the vertical field of view above the axis.
  Vec3 top = cam->ScreenPointToRay({w / 2, 0}).direction;
  // Reading the angle from y and z works only because the camera is unrotated, with z straight
  // ahead.
  EXPECT_NEAR(std::atan2(top.y, top.z) * kRad2Deg, cam->fieldOfView / 2, 1e-3f);
  // The projection matrix agrees with WorldToScreenPoint.
  Vec3 world{2, -1, 7};
  Vec4 clip = cam->ViewProjectionMatrix() * Vec4(world, 1);
  Vec3 s = cam->WorldToScreenPoint(world);
  // Clip x / w runs from -1 to 1, so 0.5 on a 1280 wide screen gives pixel 960. The y line
  // subtracts instead, as 1 is the top edge, pixel 0.
  EXPECT_NEAR((clip.x / clip.w + 1) * 0.5f * w, s.x, 0.01f);
  EXPECT_NEAR((1 - clip.y / clip.w) * 0.5f * h, s.y, 0.01f);
}

TEST_F(CameraTest, MainIsTheTaggedEnabledCameraElseTheFirst) {
  Camera* first = nullptr;
  Camera* tagged = nullptr;
  Load([&](Scene& s) {
    first = s.CreateObject("A")->AddComponent<Camera>();
    s.CreateObject("B")->AddComponent<Camera>();
    GameObject* g = s.CreateObject("Main");
    g->SetTag("MainCamera");
    tagged = g->AddComponent<Camera>();
  });
  EXPECT_EQ(Camera::Main(), tagged);
  tagged->SetEnabled(false);
  EXPECT_EQ(Camera::Main(), first);
  // The tagged camera is still disabled here, so with A's object inactive the search has to pass
  // over both and reach B.
  first->gameObject()->SetActive(false);
  ASSERT_NE(Camera::Main(), nullptr);
  EXPECT_EQ(Camera::Main()->gameObject()->Name(), "B");
  // The tagged camera was created last, so it wins by its tag and not by its place in the scene.
  tagged->SetEnabled(true);
  EXPECT_EQ(Camera::Main(), tagged);
}

}  // namespace
}  // namespace ts
