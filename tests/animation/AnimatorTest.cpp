/*
 * Checks the animator through running scenes. A test builds an AnimatorController in code, loads a
 * scene with a small actor that uses it, advances time and then compares state names, limb
 * rotations or recorded event times with values worked out from the clips. Clip tracks name limbs
 * by paths such as Hips/Spine/ArmR, which leave out the Model or variant object above Hips. The
 * first tests cover transitions and event timing, the middle ones posing, culling and layers, and
 * the last ones copies, variants, scene changes, destruction and unknown names.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/animation/AnimationSystem.h"
#include "platform/animation/Animator.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"
#include "tests/support/SceneFixture.h"

namespace ts {
namespace {

using Cond = AnimatorController::Condition;

// Records the game time of every animation event it receives.
class Receiver : public Component {
  TS_COMPONENT(Receiver)

 public:
  std::vector<float> shots, reloads;
  // Runs inside the event call, after the time is noted, so a test can change the scene in the
  // middle of the animator's dispatch.
  std::function<void()> onShoot;
  void Shoot() {
    shots.push_back(Time::Now());
    if (onShoot) onShoot();
  }
  void ReloadGun() { reloads.push_back(Time::Now()); }
  // Clips name their event methods as text, and C++ cannot look a method up by its name, so both
  // are registered here.
  void Reflect(Fields& f) override {
    f.method("Shoot", &Receiver::Shoot);
    f.method("ReloadGun", &Receiver::ReloadGun);
  }
};

float AngleBetween(Quat a, Quat b) {
  return Quat::Angle(a, b);
}

// An actor with Model/Hips/{Spine/ArmR, Leg}.
struct Actor {
  // These pointers are borrowed from the scene and dangle once the root is destroyed. A test that
  // destroys the actor watches it through a Ref instead.
  GameObject* root;
  GameObject* hips;
  GameObject* arm;
  GameObject* leg;
  Animator* anim;
  Receiver* receiver;
};

// Builds the limb tree and puts receiver and animator together on the root, where the events are
// expected to arrive. The limbs are created without a rotation, which is why several tests compare
// against the identity to show that a limb was not posed.
Actor MakeActor(Scene& s, std::shared_ptr<const AnimatorController> c) {
  Actor a;
  a.root = s.CreateObject("Actor");
  GameObject* model = s.CreateObject("Model", &a.root->transform());
  a.hips = s.CreateObject("Hips", &model->transform());
  GameObject* spine = s.CreateObject("Spine", &a.hips->transform());
  a.arm = s.CreateObject("ArmR", &spine->transform());
  a.leg = s.CreateObject("Leg", &a.hips->transform());
  a.receiver = a.root->AddComponent<Receiver>();
  a.anim = a.root->AddComponent<Animator>();
  a.anim->controller = std::move(c);
  return a;
}

// A looping clip of `length` seconds with "Shoot" at each of `times`.
ClipPtr ShootClip(float length, std::vector<float> times) {
  auto clip = std::make_shared<AnimationClip>("Shoot", length, true);
  for (float t : times) clip->AddEvent(t, "Shoot");
  return clip;
}

// Load, Frames and RunFor come from the fixture: Frames advances a number of frames, optionally of
// a given length, and RunFor advances a number of seconds.
class AnimatorTest : public test::SceneFixture {};

// Each row gets a fresh controller with one parameter of every kind and a single transition from A
// to B, so the condition alone decides whether A is left. Greater is strict: 0.5 against a
// threshold of 0.5 stays in A. A condition on an unknown parameter, or a bool test on a float,
// counts as not met.
TEST_F(AnimatorTest, ConditionsOnEachKindOfParameterDecideTheTransition) {
  struct Case {
    const char* name;
    Cond condition;
    std::function<void(Animator&)> set;
    bool moves;
  };
  const std::vector<Case> cases = {
      {"bool set", Cond::If("b"), [](Animator& a) { a.SetBool("b", true); }, true},
      {"bool clear", Cond::If("b"), [](Animator&) {}, false},
      {"bool not set", Cond::IfNot("b"), [](Animator&) {}, true},
      {"int equal", Cond::Equals("i", 7), [](Animator& a) { a.SetInt("i", 7); }, true},
      {"int other", Cond::Equals("i", 7), [](Animator& a) { a.SetInt("i", 4); }, false},
      {"int not equal", Cond::NotEqual("i", 7), [](Animator& a) { a.SetInt("i", 4); }, true},
      {"int not equal, same", Cond::NotEqual("i", 7), [](Animator& a) { a.SetInt("i", 7); }, false},
      {"float above", Cond::Greater("f", 0.5f), [](Animator& a) { a.SetFloat("f", 0.6f); }, true},
      {"float at threshold", Cond::Greater("f", 0.5f), [](Animator& a) { a.SetFloat("f", 0.5f); },
       false},
      {"float below", Cond::Less("f", 0.5f), [](Animator& a) { a.SetFloat("f", 0.4f); }, true},
      {"trigger", Cond::If("t"), [](Animator& a) { a.SetTrigger("t"); }, true},
      {"unknown parameter", Cond::If("nope"), [](Animator& a) { a.SetBool("b", true); }, false},
      {"bool test on a float", Cond::If("f"), [](Animator& a) { a.SetFloat("f", 1); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Keeps log lines about the unknown and wrongly typed parameters inside the capture.
    Log::Capture quiet;
    auto ctrl = std::make_shared<AnimatorController>("t");
    ctrl->AddBool("b");
    ctrl->AddInt("i", 0);
    ctrl->AddFloat("f", 0);
    ctrl->AddTrigger("t");
    int a = ctrl->AddState(0, "A");
    int b = ctrl->AddState(0, "B");
    // A duration of 0 makes the change a cut, so no crossfade blurs which state is current.
    ctrl->AddTransition(0, a, b).When(c.condition).Duration(0);
    Actor actor;
    Load([&](Scene& s) { actor = MakeActor(s, ctrl); });
    c.set(*actor.anim);
    Frames(2);
    EXPECT_EQ(actor.anim->CurrentStateName(), c.moves ? "B" : "A");
    // GetBool reads triggers too. Taking the transition must clear the trigger, or one SetTrigger
    // could cause several transitions.
    if (c.condition.parameter == "t") {
      EXPECT_FALSE(actor.anim->GetBool("t")) << "consumed";
    }
  }
}

// The parameters dead and deathType stay set after Death2 is entered, so the any-state transition
// still holds in its own target. If it could fire there, the clip would start over again and again
// and its normalized time would stay near 0.
TEST_F(AnimatorTest, AnyStateTransitionsLeaveEveryStateButDoNotRestartTheirTarget) {
  auto ctrl = std::make_shared<AnimatorController>("zombie");
  ctrl->AddBool("idle");
  ctrl->AddBool("dead");
  ctrl->AddInt("deathType");
  int walk = ctrl->AddState(0, "Walk", ShootClip(1, {}));
  int idle = ctrl->AddState(0, "Idle", ShootClip(1, {}));
  ctrl->AddTransition(0, walk, idle).When(Cond::If("idle"));
  for (int k = 0; k < 4; ++k) {
    int d = ctrl->AddState(0, "Death" + std::to_string(k),
                           std::make_shared<AnimationClip>("d", 1.0f, false));
    // Conditions on one transition are combined with "and": a dead actor with deathType 2 matches
    // only the state made for k = 2.
    ctrl->AddAnyStateTransition(0, d).When(Cond::If("dead")).When(Cond::Equals("deathType", k));
  }
  Actor actor;
  Load([&](Scene& s) { actor = MakeActor(s, ctrl); });
  actor.anim->SetBool("idle", true);
  Frames(3);
  ASSERT_EQ(actor.anim->CurrentStateName(), "Idle");
  // Both values are set between two frames, so no frame sees dead with deathType still 0, which
  // would select Death0.
  actor.anim->SetInt("deathType", 2);
  actor.anim->SetBool("dead", true);
  Frames(3);
  EXPECT_EQ(actor.anim->CurrentStateName(), "Death2");
  float t = actor.anim->NormalizedTime();
  RunFor(0.5);
  // Half a second of a clip one second long adds 0.5; asking for 0.4 leaves room for frame
  // rounding.
  EXPECT_GT(actor.anim->NormalizedTime(), t + 0.4f) << "the death state is not restarted";
}

TEST_F(AnimatorTest, ExitTimeWaitsForTheSourceStateToReachIt) {
  auto ctrl = std::make_shared<AnimatorController>("t");
  ctrl->AddBool("go");
  int once = ctrl->AddState(0, "Reload", std::make_shared<AnimationClip>("r", 1.0f, false));
  int loop = ctrl->AddState(0, "Aim", ShootClip(1.0f, {}));
  int done = ctrl->AddState(0, "Done");
  // Has no condition, so reaching the end of Reload is enough to move on to Aim.
  ctrl->AddTransition(0, once, loop).ExitTime(1).Duration(0);
  // In a looping state an exit time below 1 is met once per pass.
  ctrl->AddTransition(0, loop, done).When(Cond::If("go")).ExitTime(0.5f).Duration(0);
  Actor actor;
  Load([&](Scene& s) { actor = MakeActor(s, ctrl); });
  RunFor(0.9);
  EXPECT_EQ(actor.anim->CurrentStateName(), "Reload");
  // At about 1.1 s the one-second Reload is over and Aim has just begun.
  RunFor(0.2);
  ASSERT_EQ(actor.anim->CurrentStateName(), "Aim");
  RunFor(0.7);  // Aim is now past its 0.5 point
  actor.anim->SetBool("go", true);
  Frames(1);
  EXPECT_EQ(actor.anim->CurrentStateName(), "Aim") << "waits for the next pass";
  // Aim stands at about 0.8, so the 0.5 point of its next pass is some 0.7 s away and falls inside
  // this run.
  RunFor(0.75);
  EXPECT_EQ(actor.anim->CurrentStateName(), "Done");
}

// The rows pair event times with frame lengths, down to rates where one step passes several
// events: at 7 fps a step is about 0.143 s long, while the three events lie 0.1 s apart. No event
// may be lost or doubled at such a rate.
TEST_F(AnimatorTest, EventsFireOncePerPassAtTheirMomentEvenWhenAStepSkipsOverThem) {
  struct Case {
    const char* name;
    std::vector<float> times;
    double frame;
  };
  const std::vector<Case> cases = {{"one per cycle", {0.25f}, 1.0 / 60},
                                   {"one per cycle, 5 fps", {0.25f}, 0.2},
                                   {"two per cycle", {0.1f, 0.3f}, 1.0 / 60},
                                   {"three per cycle, 7 fps", {0.05f, 0.15f, 0.25f}, 1.0 / 7},
                                   {"at the start and the end", {0.0f, 0.5f}, 1.0 / 30}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto ctrl = std::make_shared<AnimatorController>("t");
    ctrl->AddState(0, "Shoot", ShootClip(0.5f, c.times));
    Actor actor;
    Load([&](Scene& s) { actor = MakeActor(s, ctrl); });
    const float start = Time::Now();
    // Rounding down from 1.99 ends the run just before the fourth pass does: 119 frames at 60 fps,
    // or 9 frames and 1.8 s at 5 fps.
    const int frames = static_cast<int>(1.99 / c.frame);
    Frames(frames, c.frame);
    // Moments on the 0.5 s loop; an event at 0 also fires on entering the state.
    std::vector<float> due;
    // Lists the expected moments of four passes. Events at 0 and 0.5 give 0, 0.5, 0.5, 1, 1, 1.5
    // and 1.5, because the end of one pass and the start of the next are separate calls. The
    // moment at 2.0 lies beyond the run, and the 1 ms margin keeps rounding from deciding about a
    // moment at its very end.
    for (int pass = 0; pass < 4; ++pass)
      for (float t : c.times)
        if (pass * 0.5f + t < frames * c.frame - 1e-3) due.push_back(pass * 0.5f + t);
    std::sort(due.begin(), due.end());
    const auto& shots = actor.receiver->shots;
    // Must stop the test on a mismatch, since the loop below indexes shots up to the size of due.
    ASSERT_EQ(shots.size(), due.size());
    // Each call comes in the first frame that reaches its moment.
    for (size_t i = 0; i < due.size(); ++i) {
      // At 5 fps the event at 0.25 arrives in the frame that ends at 0.4, inside its window of
      // 0.25 to 0.45. The 1e-4 absorbs rounding in the summed frame times.
      EXPECT_GE(shots[i] - start + 1e-4, due[i]) << "call " << i;
      EXPECT_LE(shots[i] - start, due[i] + c.frame + 1e-4) << "call " << i;
    }
  }
}

TEST_F(AnimatorTest, OneHugeStepFiresEveryPassItCovers) {
  auto ctrl = std::make_shared<AnimatorController>("t");
  ctrl->AddState(0, "Shoot", ShootClip(0.5f, {0.25f}));
  Actor actor;
  Load([&](Scene& s) { actor = MakeActor(s, ctrl); });
  actor.anim->Advance(1.3f);  // passes the 0.25, 0.75 and 1.25 moments
  EXPECT_EQ(actor.receiver->shots.size(), 3u);
  // 1.3 s over a 0.5 s clip is 2.6: normalized time counts completed passes in its whole part and
  // does not wrap in a looping state.
  EXPECT_NEAR(actor.anim->NormalizedTime(), 2.6f, 1e-4);
}

TEST_F(AnimatorTest, TimeScaleZeroFreezesAndSpeedScalesTheEventRate) {
  auto ctrl = std::make_shared<AnimatorController>("t");
  ctrl->AddState(0, "Shoot", ShootClip(0.5f, {0.25f}));
  Actor actor;
  Load([&](Scene& s) { actor = MakeActor(s, ctrl); });
  RunFor(1.0);
  // One second holds two passes, with events at 0.25 and 0.75.
  EXPECT_EQ(actor.receiver->shots.size(), 2u);

  Time::SetTimeScale(0);
  float frozen = actor.anim->NormalizedTime();
  RunFor(1.0);
  EXPECT_EQ(actor.receiver->shots.size(), 2u);
  // Compared exactly, because a frozen animator must not move its state time at all.
  EXPECT_EQ(actor.anim->NormalizedTime(), frozen);

  Time::SetTimeScale(1);
  actor.anim->speed = 1.2f;
  actor.receiver->shots.clear();
  // Five seconds at speed 1.2 advance the clip by 6 s, which is 12 passes with one event each. The
  // run begins close to a pass boundary, so no partial pass changes the count.
  RunFor(5.0);
  EXPECT_EQ(actor.receiver->shots.size(), 12u) << "10 calls at speed 1";
}

// Swing has a key at each end, so its pose at any time is a plain interpolation, and Raised has a
// single key, so its pose is constant. That gives known angles before, halfway through and after
// the crossfade between them.
TEST_F(AnimatorTest, PosesLimbsFromInterpolatedKeysAndCrossfades) {
  auto swing = std::make_shared<AnimationClip>("swing", 1.0f, false);
  swing->AddRotationKey("Hips/Spine/ArmR", 0, Vec3{0, 0, 0});
  swing->AddRotationKey("Hips/Spine/ArmR", 1, Vec3{-90, 0, 0});
  swing->AddPositionKey("Hips", 0, Vec3{0, 1, 0});
  swing->AddPositionKey("Hips", 1, Vec3{0, 0.5f, 0});
  auto raised = std::make_shared<AnimationClip>("raised", 1.0f, true);
  raised->AddRotationKey("Hips/Spine/ArmR", 0, Vec3{0, 0, 90});
  auto ctrl = std::make_shared<AnimatorController>("t");
  ctrl->AddBool("raise");
  int a = ctrl->AddState(0, "Swing", swing);
  int b = ctrl->AddState(0, "Raised", raised);
  ctrl->AddTransition(0, a, b).When(Cond::If("raise")).Duration(0.5f);

  Actor actor;
  Load([&](Scene& s) { actor = MakeActor(s, ctrl); });
  actor.leg->transform().SetLocalRotation(Quat::Euler(10, 0, 0));
  // Halfway through Swing the arm is at -45 degrees, and the hips are at 0.75 on their way from 1
  // to 0.5.
  RunFor(0.5);
  Quat arm = actor.arm->transform().LocalRotation();
  EXPECT_LT(AngleBetween(arm, Quat::Euler(-45, 0, 0)), 0.5f);
  EXPECT_NEAR(actor.hips->transform().LocalPosition().y, 0.75f, 1e-3);
  EXPECT_LT(AngleBetween(actor.leg->transform().LocalRotation(), Quat::Euler(10, 0, 0)), 1e-3f)
      << "limbs no clip names are left alone";

  actor.anim->SetBool("raise", true);
  Frames(1);
  Quat start = actor.arm->transform().LocalRotation();
  // The fade lasts 0.5 s, so the arm should now be about equally far from both poses. The 3
  // degrees of slack allow for start being read one frame into the fade.
  RunFor(0.25);
  EXPECT_TRUE(actor.anim->IsInTransition());
  Quat mid = actor.arm->transform().LocalRotation();
  EXPECT_NEAR(AngleBetween(mid, start), AngleBetween(mid, Quat::Euler(0, 0, 90)), 3.0f)
      << "halfway through the fade";
  // Together with the 0.25 s above this passes the end of the fade, so only Raised shapes the pose
  // from here on.
  RunFor(0.3);
  EXPECT_FALSE(actor.anim->IsInTransition());
  EXPECT_LT(AngleBetween(actor.arm->transform().LocalRotation(), Quat::Euler(0, 0, 90)), 1e-3f);
  // Raised has no track for Hips. Without the return to rest the height would stay wherever Swing
  // left it, between 0.5 and 0.75.
  EXPECT_NEAR(actor.hips->transform().LocalPosition().y, 0, 1e-5)
      << "a limb the new state does not animate returns to its rest pose";
}

// One looping second of the right arm swinging down to -90 degrees and back, "Shoot" at its
// lowest point: the clip the level-of-detail tests watch.
std::shared_ptr<AnimatorController> SwingController() {
  // After 0.26 s the arm has swung about 47 degrees, so the tests below can take more than 30
  // degrees as proof that a limb is being posed.
  auto swing = std::make_shared<AnimationClip>("swing", 1.0f, true);
  swing->AddRotationKey("Hips/Spine/ArmR", 0, Vec3{0, 0, 0});
  swing->AddRotationKey("Hips/Spine/ArmR", 0.5f, Vec3{-90, 0, 0});
  // Equals the first key, so the arm does not jump when the clip loops.
  swing->AddRotationKey("Hips/Spine/ArmR", 1, Vec3{0, 0, 0});
  swing->AddEvent(0.5f, "Shoot");
  auto ctrl = std::make_shared<AnimatorController>("t");
  ctrl->AddState(0, "Swing", swing);
  return ctrl;
}

// Far from the animation system's focus a culled animator stops posing its limbs, but its
// states run on and its events still fire; back within the focus it poses again at once.
TEST_F(AnimatorTest, FarFromTheFocusCulledAnimatorsHoldTheirPoseWhileEventsGoOn) {
  const auto ctrl = SwingController();

  Actor near, far, notCulled;
  Scene& scene = Load([&](Scene& s) {
    near = MakeActor(s, ctrl);
    far = MakeActor(s, ctrl);
    notCulled = MakeActor(s, ctrl);
  });
  far.root->transform().SetPosition({30, 0, 0});
  notCulled.root->transform().SetPosition({0, 0, 30});
  // The third actor is also 30 m away, beyond the radius of 20, but does not set the flag. It
  // shows that distance alone does not stop the posing.
  near.anim->cullWhenFar = far.anim->cullWhenFar = true;
  scene.System<AnimationSystem>().SetFocus({0, 0, 0}, 20);

  RunFor(0.26);
  const Quat held = far.arm->transform().LocalRotation();
  EXPECT_GT(AngleBetween(near.arm->transform().LocalRotation(), Quat::Identity()), 30.0f);
  EXPECT_GT(AngleBetween(notCulled.arm->transform().LocalRotation(), Quat::Identity()), 30.0f);
  EXPECT_LT(AngleBetween(held, Quat::Identity()), 1e-3f) << "the far one is not posed";
  RunFor(0.5);
  EXPECT_EQ(far.receiver->shots.size(), near.receiver->shots.size()) << "events go on";
  // At 0.76 s the only event so far is the one at 0.5.
  EXPECT_EQ(far.receiver->shots.size(), 1u);
  // The state time has to keep up while the pose is held, since it lets the far arm match the near
  // one a single frame after coming back.
  EXPECT_NEAR(far.anim->NormalizedTime(), near.anim->NormalizedTime(), 1e-4f);

  far.root->transform().SetPosition({10, 0, 0});
  Frames(1);
  EXPECT_LT(
      AngleBetween(far.arm->transform().LocalRotation(), near.arm->transform().LocalRotation()),
      1e-3f)
      << "posed again within the focus";
}

TEST_F(AnimatorTest, CulledAnimatorsOutsideTheViewHoldTheirPoseUntilTheyComeInSight) {
  const auto ctrl = SwingController();

  Actor seen, unseen, edge;
  Scene& scene = Load([&](Scene& s) {
    seen = MakeActor(s, ctrl);
    unseen = MakeActor(s, ctrl);
    edge = MakeActor(s, ctrl);
  });
  seen.anim->cullWhenFar = unseen.anim->cullWhenFar = edge.anim->cullWhenFar = true;
  // Looking straight down from 10 m with a 30 degree view: about 2.7 m either side is in sight.
  const Mat4 view =
      Mat4::Perspective(30, 1, 0.5f, 100) * Mat4::LookAt({0, 10, 0}, {0, 0, 0}, {0, 0, 1});
  // 10 m is well within the focus radius of 20 set below, so only the view can be what culls this
  // actor.
  unseen.root->transform().SetPosition({10, 0, 0});
  edge.root->transform().SetPosition({4, 0, 0});  // outside, but within the margin
  scene.System<AnimationSystem>().SetFocus({0, 0, 0}, 20);
  // The margin of 2 m widens the view: the actor at 4 m is about 1.3 m outside it and is still
  // posed, while the one at 10 m is not.
  scene.System<AnimationSystem>().SetView(Frustum(view), 2);

  RunFor(0.26);
  EXPECT_GT(AngleBetween(seen.arm->transform().LocalRotation(), Quat::Identity()), 30.0f);
  EXPECT_GT(AngleBetween(edge.arm->transform().LocalRotation(), Quat::Identity()), 30.0f);
  EXPECT_LT(AngleBetween(unseen.arm->transform().LocalRotation(), Quat::Identity()), 1e-3f);

  unseen.root->transform().SetPosition({1, 0, 0});
  // One frame has to be enough, or an actor entering the picture would be seen in an outdated
  // pose.
  Frames(1);
  EXPECT_LT(
      AngleBetween(unseen.arm->transform().LocalRotation(), seen.arm->transform().LocalRotation()),
      1e-3f)
      << "posed again once in sight";
}

// Nobody tells the animation system where to look: the main camera's view does, from the
// frame after the camera took its place.
TEST_F(AnimatorTest, TheMainCamerasViewDecidesWhichCulledAnimatorsArePosed) {
  const auto ctrl = SwingController();
  Actor inView, aside;
  Camera* camera = nullptr;
  Load([&](Scene& s) {
    inView = MakeActor(s, ctrl);
    aside = MakeActor(s, ctrl);
    GameObject* g = s.CreateObject("MainCamera");
    // The tag makes this the main camera; the test passes neither a focus nor a view to the
    // animation system.
    g->SetTag("MainCamera");
    camera = g->AddComponent<Camera>();
  });
  inView.anim->cullWhenFar = aside.anim->cullWhenFar = true;
  aside.root->transform().SetPosition({40, 0, 0});
  // Puts the camera 12 m above and 6 m behind the target. The two actors stand 40 m apart, so
  // looking at one leaves the other out of view.
  auto lookAt = [&](Vec3 target) {
    camera->transform().SetPosition(target + Vec3{0, 12, -6});
    camera->transform().LookAt(target);
  };
  lookAt({0, 0, 0});
  Frames(1);  // the first frame poses everyone: no view is known before it ends
  // Read after that first frame, which already moved the arm a little, so the held pose is
  // compared with this value and not with the identity.
  const Quat asideHeld = aside.arm->transform().LocalRotation();
  RunFor(0.26);
  EXPECT_GT(AngleBetween(inView.arm->transform().LocalRotation(), Quat::Identity()), 30.0f);
  // Exact equality works because a culled limb is not written at all.
  EXPECT_EQ(aside.arm->transform().LocalRotation(), asideHeld) << "out of the camera's view";

  lookAt({40, 0, 0});
  // The first frame still works with the previous view, and the second one poses by the new view.
  Frames(2);
  EXPECT_GT(AngleBetween(aside.arm->transform().LocalRotation(), asideHeld), 30.0f)
      << "posed once the camera looks at it";
  const Quat held = inView.arm->transform().LocalRotation();
  RunFor(0.1);
  EXPECT_EQ(inView.arm->transform().LocalRotation(), held) << "left behind, it holds its pose";
}

// The base layer turns the arm to 20 degrees and the leg to 30, while the upper layer wants -90
// and -60. The arm then shows how much of the upper layer comes through, and the leg shows whether
// the mask holds.
TEST_F(AnimatorTest, MaskedLayerOverridesOnlyItsLimbsAndEmptyStatesLetTheBaseShow) {
  auto walk = std::make_shared<AnimationClip>("walk", 1.0f, true);
  walk->AddRotationKey("Hips/Leg", 0, Vec3{30, 0, 0});
  walk->AddRotationKey("Hips/Spine/ArmR", 0, Vec3{20, 0, 0});
  auto aim = std::make_shared<AnimationClip>("aim", 1.0f, true);
  aim->AddRotationKey("Hips/Spine/ArmR", 0, Vec3{-90, 0, 0});
  aim->AddRotationKey("Hips/Leg", 0, Vec3{-60, 0, 0});  // outside the mask: ignored
  auto ctrl = std::make_shared<AnimatorController>("t");
  ctrl->AddFloat("Body_Horizontal_f");
  ctrl->AddState(0, "Walk", walk);
  // Naming Hips/Spine takes in the limbs below it, so the arm belongs to the layer, while the leg
  // hangs directly from Hips and does not.
  int upper = ctrl->AddLayer("Upper", {"Hips/Spine"});
  // The blend has an empty motion at 0 and aim at 1, so the parameter fades the whole layer in
  // over the base.
  ctrl->AddState(upper, "Aim",
                 AnimatorMotion::Blend("Body_Horizontal_f", {{0, AnimatorMotion()}, {1, aim}}));
  Actor actor;
  Load([&](Scene& s) { actor = MakeActor(s, ctrl); });
  Frames(2);
  EXPECT_LT(AngleBetween(actor.arm->transform().LocalRotation(), Quat::Euler(20, 0, 0)), 1e-3f)
      << "an empty motion shows the base layer";
  actor.anim->SetFloat("Body_Horizontal_f", 0.5f);
  Frames(1);
  // Both rotations turn around x, so the halfway pose is the mean of 20 and -90 degrees, which is
  // -35.
  EXPECT_LT(AngleBetween(actor.arm->transform().LocalRotation(), Quat::Euler(-35, 0, 0)), 0.1f);
  actor.anim->SetFloat("Body_Horizontal_f", 1);
  Frames(1);
  EXPECT_LT(AngleBetween(actor.arm->transform().LocalRotation(), Quat::Euler(-90, 0, 0)), 1e-3f);
  EXPECT_LT(AngleBetween(actor.leg->transform().LocalRotation(), Quat::Euler(30, 0, 0)), 1e-3f);
  // Weight 0 takes the layer out although its parameter still asks for the full aim.
  actor.anim->SetLayerWeight(upper, 0);
  Frames(1);
  EXPECT_LT(AngleBetween(actor.arm->transform().LocalRotation(), Quat::Euler(20, 0, 0)), 1e-3f);
}

TEST_F(AnimatorTest, CopyOfATemplateDrivesItsOwnLimbs) {
  auto clip = std::make_shared<AnimationClip>("raise", 1.0f, true);
  clip->AddRotationKey("Hips/Spine/ArmR", 0, Vec3{-90, 0, 0});
  clip->AddEvent(0.5f, "Shoot");
  auto ctrl = std::make_shared<AnimatorController>("t");
  ctrl->AddInt("WeaponType_int");
  ctrl->AddState(0, "Raise", clip);

  // The template lives in a scene of its own kind, separate from the one that is run, and serves
  // only as the source of the copy.
  Scene store("templates", Scene::Kind::TemplateStore);
  Actor tmpl = MakeActor(store, ctrl);
  // Set before the copy is made, so the value has to travel with it.
  tmpl.anim->SetInt("WeaponType_int", 5);
  Load([](Scene&) {});
  // Instantiate is given the animator and returns the animator of the new object; the rest of the
  // copy is reached through its gameObject().
  auto* copy = GameObject::Instantiate(tmpl.anim, Vec3{}, Quat::Identity());
  ASSERT_NE(copy, nullptr);
  // The template was never posed, even after its parameters were read and written.
  RunFor(1.0);
  // FindChild starts at the copied root, so this path includes Model, unlike the paths in the
  // clip.
  GameObject* copyArm = copy->gameObject()->FindChild("Model/Hips/Spine/ArmR");
  ASSERT_NE(copyArm, nullptr);
  EXPECT_LT(AngleBetween(copyArm->transform().LocalRotation(), Quat::Euler(-90, 0, 0)), 1e-3f);
  EXPECT_EQ(tmpl.arm->transform().LocalRotation(), Quat::Identity());
  EXPECT_EQ(copy->GetInt("WeaponType_int"), 5) << "parameter values are settings and carry over";
  EXPECT_EQ(copy->gameObject()->GetComponent<Receiver>()->shots.size(), 1u);
  // One second of play gave the copy its event at 0.5. None may reach the template's receiver, or
  // the copy would still be tied to the original object.
  EXPECT_TRUE(tmpl.receiver->shots.empty());
}

// Two skeletons under one root share the path Hips/Spine/ArmR, so a single clip track can stand
// for several limbs. Which of them are posed depends on which variants are active.
TEST_F(AnimatorTest, FollowsTheActiveVariantAndEveryCopyOfASkeleton) {
  auto clip = std::make_shared<AnimationClip>("raise", 1.0f, true);
  clip->AddRotationKey("Hips/Spine/ArmR", 0, Vec3{-90, 0, 0});
  auto ctrl = std::make_shared<AnimatorController>("t");
  ctrl->AddState(0, "Raise", clip);
  GameObject *armA = nullptr, *armB = nullptr, *varB = nullptr;
  Actor actor;
  Load([&](Scene& s) {
    actor = MakeActor(s, ctrl);
    // A second variant beside Model, switched off.
    varB = s.CreateObject("VariantB", &actor.root->transform());
    GameObject* hips = s.CreateObject("Hips", &varB->transform());
    armB = s.CreateObject("ArmR", &s.CreateObject("Spine", &hips->transform())->transform());
    // Switched off while the scene is being built, so the animator's first frame already finds it
    // hidden.
    varB->SetActive(false);
    armA = actor.arm;
  });
  Frames(1);
  EXPECT_LT(AngleBetween(armA->transform().LocalRotation(), Quat::Euler(-90, 0, 0)), 1e-3f);
  EXPECT_EQ(armB->transform().LocalRotation(), Quat::Identity()) << "hidden variants are not posed";

  // Switching variants: the newly shown one is posed, as is an outfit copy of the skeleton.
  actor.root->GetChild(0)->SetActive(false);
  // No Rebind is called for this switch: the animator has to notice the change of active variant
  // by itself.
  varB->SetActive(true);
  Frames(1);
  EXPECT_LT(AngleBetween(armB->transform().LocalRotation(), Quat::Euler(-90, 0, 0)), 1e-3f);
  actor.root->GetChild(0)->SetActive(true);
  // Both variants are active now, so each track matches two limbs and both have to be posed.
  actor.anim->Rebind();
  // Removes the -90 degrees left from the first frame, which would otherwise satisfy the check
  // without any new posing.
  armA->transform().SetLocalRotation(Quat::Identity());
  Frames(1);
  EXPECT_LT(AngleBetween(armA->transform().LocalRotation(), Quat::Euler(-90, 0, 0)), 1e-3f);
  EXPECT_LT(AngleBetween(armB->transform().LocalRotation(), Quat::Euler(-90, 0, 0)), 1e-3f);
}

// The actor outlives the scene it was made in, so its animator has to go on being advanced after
// that scene is replaced.
TEST_F(AnimatorTest, AnObjectKeptAcrossSceneLoadsKeepsAnimating) {
  auto ctrl = std::make_shared<AnimatorController>("t");
  ctrl->AddState(0, "Shoot", ShootClip(0.5f, {0.25f}));
  Actor actor;
  Load([&](Scene& s) { actor = MakeActor(s, ctrl); });
  GameObject::DontDestroyOnLoad(actor.root);
  RunFor(0.5);
  EXPECT_EQ(actor.receiver->shots.size(), 1u);
  SceneManager::Register(kTestScene + 1, "Next", [](Scene&) {});
  SceneManager::LoadScene(kTestScene + 1);
  RunFor(1.0);
  // The 1.5 s of play hold events at 0.25, 0.75 and 1.25, one of them before the scene change and
  // two after it.
  EXPECT_EQ(actor.receiver->shots.size(), 3u);
  actor.root->SetActive(false);  // leaves the persistent scene's animation system cleanly
  RunFor(0.5);
  EXPECT_EQ(actor.receiver->shots.size(), 3u);
}

// The first of three due events destroys the actor while the animator is still working through the
// rest. Dispatch has to notice this and stop without touching the freed animator, receiver or
// controller.
TEST_F(AnimatorTest, AReceiverThatDestroysTheAnimatedObjectEndsTheCallsSafely) {
  auto ctrl = std::make_shared<AnimatorController>("t");
  ctrl->AddState(0, "Shoot", ShootClip(0.5f, {0.1f, 0.2f, 0.3f}));
  Actor actor;
  Load([&](Scene& s) { actor = MakeActor(s, ctrl); });
  int calls = 0;
  actor.receiver->onShoot = [&] {
    // Counted first, because destroying the root also destroys the receiver that owns this
    // function; its captures must not be used after that call.
    ++calls;
    GameObject::DestroyImmediate(actor.root);
  };
  actor.anim->controller.reset();  // keeps only the animator's own copy of the controller...
  actor.anim->controller = ctrl;
  ctrl.reset();  // ...so destroying the animator frees it mid-dispatch
  // A Ref becomes empty when its target is destroyed, whereas actor.anim would be left dangling
  // and could not be tested.
  Ref<Animator> anim(actor.anim);
  anim->Advance(0.5f);  // three events due in one step
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(anim);
  // Gives anything that still refers to the destroyed animator a chance to show up in the frame
  // loop.
  Frames(2);
}

// Covers three mistakes in content: a parameter that does not exist, one set as the wrong kind,
// and an event without a receiver. Each is made several times and may be logged only once, so a
// faulty asset does not flood the log every frame.
TEST_F(AnimatorTest, UnknownNamesAreReportedOnceAndIgnored) {
  auto ctrl = std::make_shared<AnimatorController>("t");
  ctrl->AddBool("Shoot_b");
  ctrl->AddState(0, "Idle", ShootClip(0.2f, {0.1f}));
  Actor actor;
  // Declared before Load, so messages from the very first frame are captured as well.
  Log::Capture log;
  Load([&](Scene& s) {
    actor = MakeActor(s, ctrl);
    actor.root->GetComponent<Receiver>()->SetEnabled(true);
  });
  // Leaves the root without a method called Shoot, so the clip's events find nobody to receive
  // them.
  GameObject::DestroyImmediate(actor.receiver);
  for (int i = 0; i < 3; ++i) {
    actor.anim->SetBool("Missing_b", true);
    actor.anim->SetFloat("Shoot_b", 1);
  }
  EXPECT_FALSE(actor.anim->GetBool("Missing_b"));
  // The clip loops every 0.2 s with its event at 0.1, so at least the moments 0.1 and 0.3 go
  // unanswered here.
  RunFor(0.5);
  int missing = 0, kind = 0, receiver = 0;
  for (const auto& l : log.Lines()) {
    // A bool adds as 0 or 1, so each counter ends up as the number of matching lines.
    missing += l.text.find("\"Missing_b\" does not exist") != std::string::npos;
    kind += l.text.find("of another kind") != std::string::npos;
    receiver += l.text.find("receives the event \"Shoot\"") != std::string::npos;
  }
  EXPECT_EQ(missing, 1);
  EXPECT_EQ(kind, 1);
  EXPECT_EQ(receiver, 1);
  // The value 1 passed to SetFloat must be dropped and not converted into a set bool.
  EXPECT_FALSE(actor.anim->GetBool("Shoot_b"));
}

}  // namespace
}  // namespace ts
