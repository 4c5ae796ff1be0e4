// The rolling ball on a small floor: rolling and jumping from the controls, the trailing camera
// and the walls that pull it in, the impact sounds at their thresholds, coins; and the game's
// ball scene.
#include <gtest/gtest.h>

#include <vector>

#include "content/audio/SoundNames.h"
#include "content/ball/BallCourse.h"
#include "content/ball/BallScene.h"
#include "content/scenes/Scenes.h"
#include "content/templates/Templates.h"
#include "maze/MazeSpawner.h"
#include "enemies/Spawner.h"
#include "maze/RollerBall.h"
#include "platform/audio/AudioClips.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/SceneManager.h"
#include "platform/input/Input.h"
#include "platform/input/InputService.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "ui/TouchStick.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "tests/support/SceneFixture.h"

namespace ts::test {
namespace {

// Feeds a key press into the next frame, after the input layer has opened it.
class KeyPresser : public EngineService {
 public:
  // Holds one key: a second call before the next frame replaces the first.
  void Queue(KeyCode key) { pending_ = key; }
  void BeginFrame() override {
    if (pending_ != KeyCode::None) Input::PressKey(pending_);
    // Cleared once delivered, so one call gives one press and not one in every frame.
    pending_ = KeyCode::None;
  }

 private:
  KeyCode pending_ = KeyCode::None;
};

// Runs the queued actions at the start of the next frame, after the input layer has opened it.
class Feeder : public EngineService {
 public:
  void Queue(std::function<void()> action) { pending_.push_back(std::move(action)); }
  void BeginFrame() override {
    // Actions run in the order they were queued. An action must not call Queue itself, since
    // growing the vector would invalidate this loop.
    for (auto& a : pending_) a();
    pending_.clear();
  }

 private:
  std::vector<std::function<void()>> pending_;
};

// Each test builds its scene with LoadBall, drives it through Input and reads the ball's position,
// velocity and one-shot sounds. `ball` and `camera` point into the scene loaded last, so pointers
// kept from an earlier LoadBall must not be used after another one.
class RollerBallTest : public SceneFixture {
 protected:
  void SetUp() override {
    SceneFixture::SetUp();
    Input::Reset();
    Engine::AddService(&input_);  // this frame's presses, cleared at the next
    // Added after input_, because a press made before the input layer opens the frame would be
    // cleared by it.
    Engine::AddService(&presser_);
    Physics::ResetSettings();
    auto clip = [](const char* name) {
      // 441 samples are 10 ms at 44.1 kHz. The clip must not be empty, as a voice skips empty
      // clips and Played would then count nothing.
      return AudioClips::Register(name, AudioClip::FromFloat(name, 1, std::vector<float>(441, 0.1f)));
    };
    jump = clip("Test/BallJump");
    hit = clip("Test/BallHit");
    coinClip = clip("Test/BallCoin");
  }
  void TearDown() override {
    // The services are members of this fixture, so the engine has to let go of them before they
    // are destroyed.
    Engine::RemoveService(&presser_);
    Engine::RemoveService(&input_);
    // Some tests end with an arrow key still held; the reset keeps it out of the next test.
    Input::Reset();
    SceneFixture::TearDown();
  }

  // A floor tagged "Floor" (top at y = 0), the camera, and the ball resting at the origin;
  // `extra` adds to the scene. `withBody` false leaves the ball without its rigid body.
  void LoadBall(std::function<void(Scene&)> extra = {}, bool withBody = true) {
    Load([=, this](Scene& scene) {
      // Created first: the impact test takes the scene's first object to be the floor.
      GameObject* floor = scene.CreateObject("Floor");
      floor->SetTag("Floor");
      auto* box = floor->AddComponent<BoxCollider>();
      box->size = {40, 1, 40};
      // The box is 1 high, so a centre at -0.5 puts its top at 0, where a ball of radius 0.5 at y
      // = 0.5 just touches it.
      box->center = {0, -0.5f, 0};
      camera = scene.CreateObject("Camera");
      GameObject* g = scene.CreateObject("Ball");
      g->transform().SetPosition({0, 0.5f, 0});
      if (withBody) g->AddComponent<Rigidbody>();
      g->AddComponent<SphereCollider>()->radius = 0.5f;
      g->AddComponent<AudioSource>();
      ball = g->AddComponent<RollerBall>();
      ball->ViewCamera = camera;
      ball->JumpSound = jump;
      ball->HitSound = hit;
      ball->CoinSound = coinClip;
      // Runs last, so `extra` finds the ball and the camera already set up.
      if (extra) extra(scene);
    });
    // Gives the ball time to register its floor contact and the camera time to take its place;
    // tests read both straight after loading.
    Frames(2);
  }

  Vec3 BallPosition() const { return ball->transform().Position(); }
  const std::vector<AudioVoice::OneShot>& Sounds() const {
    return ball->GetComponent<AudioSource>()->Voice().OneShots();
  }
  // Compares clip pointers, not names or samples: it counts the one-shots that hold the very clip
  // registered in SetUp.
  int Played(const std::shared_ptr<const AudioClip>& clip) const {
    int n = 0;
    for (const auto& s : Sounds())
      if (s.clip == clip) ++n;
    return n;
  }

  InputService input_;
  KeyPresser presser_;
  GameObject* camera = nullptr;
  RollerBall* ball = nullptr;
  std::shared_ptr<const AudioClip> jump, hit, coinClip;
};

TEST_F(RollerBallTest, HeldArrowsRollTheBallTheirWay) {
  struct Case {
    KeyCode key;
    Vec3 way;
  } cases[] = {{KeyCode::RightArrow, {1, 0, 0}}, {KeyCode::LeftArrow, {-1, 0, 0}},
               {KeyCode::UpArrow, {0, 0, 1}},    {KeyCode::S, {0, 0, -1}}};
  for (const Case& c : cases) {
    // A fresh scene for each key, so no speed or offset is left from the case before.
    LoadBall();
    const Vec3 start = BallPosition();
    Input::KeyDown(c.key);
    RunFor(1.0);
    // Released here, or the key would go on pushing the ball of the next case.
    Input::KeyUp(c.key);
    const Vec3 moved = BallPosition() - start;
    EXPECT_GT(Dot(moved, c.way), 1.0f) << static_cast<int>(c.key);
    // Swapping x and z of an axis vector gives the sideways axis: {1, 0, 0} becomes {0, 0, 1}, and
    // {0, 0, -1} becomes {-1, 0, 0}. Drift along it must stay under 0.2.
    EXPECT_LT(std::abs(Dot(moved, Vec3{c.way.z, 0, c.way.x})), 0.2f) << "straight";
  }
}

TEST_F(RollerBallTest, TheOnScreenStickRollsLikeTheKeys) {
  LoadBall();
  // Stick up is the same way as the up arrow, towards positive z.
  Input::SetStick({0, 1});
  RunFor(1.0);
  EXPECT_GT(BallPosition().z, 1.0f);
}

TEST_F(RollerBallTest, AJumpLeavesTheFloorOnceAndOnlyFromTheFloor) {
  LoadBall();
  ASSERT_TRUE(ball->mFloorTouched);
  presser_.Queue(KeyCode::Space);
  // The press arrives at the start of the first of these frames; the others let the jump show in
  // the body's velocity.
  Frames(4);
  const float up = ball->GetComponent<Rigidbody>()->Velocity().y;
  EXPECT_GT(up, 3.0f);
  EXPECT_EQ(Played(jump), 1);
  // In the air a second press does nothing.
  Frames(6);
  ASSERT_FALSE(ball->mFloorTouched);
  // Taken in flight, where gravity alone can only lower the upward speed. A second jump would
  // raise it, so the check below needs no exact figure.
  const float before = ball->GetComponent<Rigidbody>()->Velocity().y;
  presser_.Queue(KeyCode::Space);
  Frames(2);
  EXPECT_LT(ball->GetComponent<Rigidbody>()->Velocity().y, before);
  EXPECT_EQ(Played(jump), 1);
  RunFor(1.5);
  EXPECT_TRUE(ball->mFloorTouched) << "landed again";
}

TEST_F(RollerBallTest, TheCameraRestsBehindTheBallUnlessAWallIsInTheWay) {
  for (bool wall : {false, true}) {
    SCOPED_TRACE(wall);
    LoadBall([wall](Scene& scene) {
      if (!wall) return;
      // Upright across the sight line, its near face 1 unit behind the ball.
      GameObject* w = scene.CreateObject("Wall");
      // The wall is 0.5 deep and centred at z = -1.25, so the face towards the ball is at -1.25 +
      // 0.25 = -1. It spans y from 0 to 4, which covers the point where the sight line meets it.
      w->transform().SetPosition({0, 2, -1.25f});
      w->AddComponent<BoxCollider>()->size = {10, 4, 0.5f};
    });
    const Vec3 ball_ = BallPosition();
    const Vec3 at = camera->transform().Position();
    if (wall) {
      EXPECT_NEAR(at.z, -1.0f, 0.02f) << "on the wall's face";
      // The line to the resting point climbs 2 for each unit back, so 1 behind a ball at y = 0.5
      // the camera should be at about y = 2.5.
      EXPECT_NEAR(at.y, ball_.y + 2.0f, 0.05f) << "on the line to the resting point";
    } else {
      EXPECT_NEAR(Distance(at, ball_ + RollerBall::CAMERA_OFFSET), 0, 0.02f);
    }
    // Both vectors have length 1, so the dot product is the cosine of the angle between them:
    // above 0.999 the camera looks within about 2.6 degrees of the ball, pulled in or not.
    EXPECT_GT(Dot(camera->transform().Forward(), (ball_ - at).Normalized()), 0.999f);
  }
}

TEST_F(RollerBallTest, WithoutABodyTheBallIgnoresTheKeysButTheCameraFollows) {
  LoadBall({}, false);
  Input::KeyDown(KeyCode::RightArrow);
  RunFor(0.5);
  EXPECT_NEAR(BallPosition().x, 0, 1e-4f);
  // Moved by hand, as nothing else moves a ball without a body; the camera must catch up within
  // two frames.
  ball->transform().SetPosition({3, 0.5f, 2});
  Frames(2);
  EXPECT_NEAR(Distance(camera->transform().Position(), Vec3{3, 0.5f, 2} + RollerBall::CAMERA_OFFSET),
              0, 0.02f);
}

TEST_F(RollerBallTest, ImpactsSoundOnlyAboveTheirThresholds) {
  // The wall is a bare object with neither tag nor collider. Nothing has to run into it, because
  // the collisions are handed to the ball directly, with exact speeds that a simulated impact
  // could not promise.
  LoadBall([](Scene& scene) { scene.CreateObject("Wall"); });
  GameObject* floor = SceneManager::Active()->Objects().front().get();
  GameObject* wall = nullptr;
  for (const auto& g : SceneManager::Active()->Objects())
    if (g->Name() == "Wall") wall = g.get();
  ASSERT_EQ(Played(hit), 0) << "the ball starts resting on the floor, silent";
  // Floor hits are judged by the vertical part alone: {3, 0.2, 0} has a length of about 3 and
  // still makes no sound. Both limits are exclusive, so 0.5 on the floor and 2 on the wall are
  // silent.
  struct Case {
    bool onFloor;
    Vec3 relativeVelocity;
    bool sounds;
  } cases[] = {
      {true, {0, 0.5f, 0}, false},   // a soft landing
      {true, {0, 0.55f, 0}, true},   // a harder one
      {true, {3, 0.2f, 0}, false},   // rolling onto the next tile, however fast
      {false, {2, 0, 0}, false},     // a wall hit at exactly 2
      {false, {0, 0, -2.05f}, true}, // just above
  };
  for (const Case& c : cases) {
    Collision collision;
    collision.gameObject = c.onFloor ? floor : wall;
    collision.relativeVelocity = c.relativeVelocity;
    // Sounds of earlier cases may still be in the list, so each case looks at the difference.
    const int before = Played(hit);
    ball->OnCollisionEnter(collision);
    EXPECT_EQ(Played(hit) - before, c.sounds ? 1 : 0) << c.relativeVelocity.Length();
    if (c.sounds) {
      // The volume is the impact speed capped at 1: the landing at 0.55 plays at 0.55, the wall
      // hit at 2.05 at full volume.
      EXPECT_FLOAT_EQ(Sounds().back().volumeScale, std::min(1.0f, c.relativeVelocity.Length()));
    }
  }
}

TEST_F(RollerBallTest, ACoinIsCollectedOnceWithOneJingle) {
  GameObject* coin = nullptr;
  LoadBall([&](Scene& scene) {
    coin = BallCourse::MakeCoin(scene, nullptr, {2, 0.7f, 0});
  });
  // The Ref turns false when the coin is destroyed, whereas the plain pointer would dangle; the
  // loop below relies on that to stop early.
  Ref<GameObject> coinRef = coin;
  Input::KeyDown(KeyCode::RightArrow);
  for (int i = 0; i < 120 && coinRef; ++i) Frames(1);
  ASSERT_FALSE(coinRef) << "rolled into and removed";
  EXPECT_EQ(ball->CoinsCollected(), 1);
  EXPECT_EQ(Played(coinClip), 1);

  // Two contacts with one coin in the same frame (the ball has a second collider) still count
  // once.
  LoadBall([&](Scene& scene) { coin = BallCourse::MakeCoin(scene, nullptr, {5, 0.7f, 0}); });
  // This is a new ball, so its counts start again from zero. The arrow key is still held, but the
  // coin at x = 5 is too far to be reached during LoadBall's two frames, which leaves these two
  // calls as the only contacts.
  Collider* trigger = coin->GetComponent<Collider>();
  ball->OnTriggerEnter(*trigger);
  ball->OnTriggerEnter(*trigger);
  EXPECT_EQ(ball->CoinsCollected(), 1);
  EXPECT_EQ(Played(coinClip), 1);
}

// The game's ball scene.
class BallSceneTest : public SceneFixture {
 protected:
  void SetUp() override {
    SceneFixture::SetUp();
    Input::Reset();
    Engine::AddService(&input_);
    Engine::AddService(&feeder_);
    // Short silent clips under every path let the scene find its sounds without the slow
    // synthesis.
    for (const char* path : SoundNames::ALL)
      AudioClips::Register(path, AudioClip::FromFloat(path, 1, std::vector<float>(441, 0.0f)));
    // Templates and scenes must be registered before LoadBallScene asks for the scene by its
    // index.
    Templates::Store();
    Scenes::RegisterAll();
  }
  void TearDown() override {
    Engine::RemoveService(&feeder_);
    Engine::RemoveService(&input_);
    SceneFixture::TearDown();
    Input::Reset();
    // The silent clips must not stay registered under the real names for later tests.
    AudioClips::Clear();
  }
  void LoadBallScene() {
    SceneManager::LoadScene(BallScene::INDEX);
    Frames(2);
  }
  // The window point of a widget's centre.
  static Vec2 ScreenPoint(const RectTransform& r) {
    Canvas* canvas = r.gameObject()->GetComponentInParent<Canvas>();
    // Laid out first, so that the centre is current even if the widget has only just been shown.
    canvas->Layout();
    return canvas->CanvasToScreen(r.WorldCenter());
  }

  InputService input_;
  Feeder feeder_;
};

TEST_F(BallSceneTest, AMazeWithACoinInEveryCellButTheStartAndTheBallOnIt) {
  LoadBallScene();
  BallCourse* course = SceneManager::FindObjectOfType<BallCourse>();
  ASSERT_NE(course, nullptr);
  MazeSpawner* maze = course->m_maze.get();
  ASSERT_TRUE(maze && maze->MazeGenerator());
  // Every cell but the start has a coin, so a maze of 5 by 5 would have 24 coins and 25 floor
  // tiles.
  EXPECT_EQ(course->CoinsPlaced(), maze->Rows * maze->Columns - 1);
  EXPECT_EQ(course->CoinsLeft(), course->CoinsPlaced());
  // Counted by tag in the scene as well, to check the course's own tally against the objects that
  // exist.
  EXPECT_EQ(static_cast<int>(SceneManager::FindWithTag("Coin").size()), course->CoinsPlaced());
  EXPECT_EQ(static_cast<int>(SceneManager::FindWithTag("Floor").size()), maze->Rows * maze->Columns);
  EXPECT_TRUE(SceneManager::FindObjectsOfType<Spawner>().empty()) << "no tombs";
  RollerBall* ball = course->m_ball.get();
  ASSERT_NE(ball, nullptr);
  EXPECT_NEAR(Distance(ball->transform().Position(), maze->CellCenter(0, 0)), 0.5f, 0.05f);
  EXPECT_TRUE(ball->mFloorTouched);
  EXPECT_TRUE(ball->HitSound && ball->JumpSound && ball->CoinSound);
}

}  // namespace
}  // namespace ts::test

namespace ts::test {
namespace {

TEST_F(BallSceneTest, OnATouchScreenTheStickAndTheJumpButtonDriveTheBall) {
  LoadBallScene();
  TouchStick* stick = SceneManager::FindObjectOfType<TouchStick>();
  ASSERT_NE(stick, nullptr);
  EXPECT_FALSE(stick->m_base->gameObject()->ActiveSelf()) << "no touch screen, no stick";
  EXPECT_FALSE(stick->m_jump->gameObject()->ActiveSelf());

  // The stick shows its parts during a later frame, so two frames run before they are looked at.
  Input::SetTouchScreen(true);
  Frames(2);
  ASSERT_TRUE(stick->m_base->gameObject()->ActiveSelf());
  const Vec2 centre = ScreenPoint(*stick->m_base);
  // The reach is in canvas units and the pointer in window pixels, so it is multiplied by the
  // canvas scale.
  const float reach = stick->m_reach * stick->m_base->gameObject()->GetComponentInParent<Canvas>()->Scale();
  // Queued and not called here, because a press made between frames would be lost when the input
  // layer opens the next one.
  feeder_.Queue([=] { Input::PointerDown(centre); });
  Frames(1);
  EXPECT_TRUE(stick->Grabbed());
  // Dragged far to the right and a little up: full lean right, capped at the base's edge.
  feeder_.Queue([=] { Input::PointerMove(centre + Vec2{reach * 3, -reach * 0.3f}); });
  Frames(2);
  // The drag {3, -0.3} has a length of about 3.015, so capping it to 1 gives 0.995 across and 0.1
  // up. Window y grows downwards, hence the minus sign for up.
  EXPECT_NEAR(Input::GetAxis("Horizontal"), 0.995f, 0.01f);
  EXPECT_NEAR(Input::GetAxis("Vertical"), 0.1f, 0.01f);
  EXPECT_TRUE(Input::GetButton("Horizontal"));
  // The knob is placed in canvas units, so its offset is the plain reach without the scale.
  EXPECT_NEAR(stick->m_knob->anchoredPosition.x, stick->m_reach * 0.995f, 1);
  // Let go far outside the base: the stick must still release, and the axis and the knob return to
  // 0 at once.
  feeder_.Queue([=] { Input::PointerUp(centre + Vec2{reach * 3, 0}); });
  Frames(1);
  EXPECT_FALSE(stick->Grabbed());
  EXPECT_EQ(Input::GetAxis("Horizontal"), 0);
  EXPECT_EQ(stick->m_knob->anchoredPosition.x, 0);

  // The jump button throws the ball up.
  RollerBall* ball = SceneManager::FindObjectOfType<RollerBall>();
  RunFor(1.5);  // rolled to a stop on the floor
  ASSERT_TRUE(ball->mFloorTouched);
  // The jump button's own point in the window; the tap there must throw the ball up without
  // grabbing the stick.
  const Vec2 jump = ScreenPoint(*stick->m_jump);
  feeder_.Queue([=] { Input::Tap(jump); });
  Frames(4);
  EXPECT_GT(ball->GetComponent<Rigidbody>()->Velocity().y, 2.0f);
  EXPECT_FALSE(stick->Grabbed());
}

}  // namespace
}  // namespace ts::test
