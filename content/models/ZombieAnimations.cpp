/*
 * Makes the zombies' animation controller, clips included, entirely in code. Walk, Idle and Eat
 * are loops sampled from sine and cosine at even steps; the deaths are tables of key poses played
 * once. Each key is a fresh RigPose with joint angles in degrees, written for the full body, so
 * every clip drives the same joints. Make() puts the clips into states on layer 0 and joins them
 * by the parameters, and Controller() runs it once and hands the same object to every caller.
 */
#include "content/models/ZombieAnimations.h"

#include <cmath>
#include <string>

#include "content/models/RigPose.h"
#include "content/models/ZombieModel.h"

namespace ts {

namespace {

using Cond = AnimatorController::Condition;
using L = Rig::Limb;
using ClipRef = std::shared_ptr<AnimationClip>;

// Variant 0 stands for all variants: they differ in shoulders and neck, while the hips and legs
// that the clips place are the same.
const Rig::Shape& Shape() {
  return ZombieModel::Shape(0);
}

// One walk cycle in nine keys, 0.175 s apart. The last key has phase 1, which gives the same pose
// as phase 0, so the loop closes without a jump. Negative thigh pitch swings a leg forward;
// positive shin pitch bends the knee.
ClipRef WalkClip() {
  const float length = 1.4f;
  auto clip = std::make_shared<AnimationClip>("Walk", length, true);
  const Vec3 hips = Shape().hips;
  for (int k = 0; k <= 8; ++k) {
    float p = static_cast<float>(k) / 8;
    float s = std::sin(2 * kPi * p), c = std::cos(2 * kPi * p);
    // A stiff left leg and a dragged right one; the body lurches over the stiff leg.
    float thighL = -20 * c, thighR = 14 * c;
    // max() lets each knee bend further in one half of the cycle only: at phase 0.25 the left is
    // at 26 and the right at 14, at 0.75 the left is at 8 and the right at 24.
    float kneeL = 8 + 18 * std::max(0.0f, s), kneeR = 14 + 10 * std::max(0.0f, -s);
    RigPose pose(Shape());
    // fabs gives two dips per cycle, deepest when the legs are furthest apart (0.055 below
    // standing at phase 0 and 0.5) and shallowest as they pass (0.03). The feet turn against the
    // sum of thigh and knee, the left by 60 percent and the right by 40: at phase 0 the left leg's
    // -20 + 8 gives a foot angle of 7.2.
    pose.HipsPosition({0, hips.y - 0.03f - 0.025f * std::fabs(c), 0})
        .Local(L::Hips, Vec3{0, 6 * c, 5 * s})
        .Local(L::Spine, Vec3{12, 0, -3 * s})
        .Local(L::Chest, Vec3{6, -8 * c, -2 * s})
        .Local(L::Neck, Vec3{10, 0, 0})
        .Local(L::Head, Vec3{-8 + 4 * s, 10 * s, 18 + 6 * c})
        .Local(L::ThighL, Vec3{thighL, 0, -2})
        .Local(L::ShinL, Vec3{kneeL, 0, 0})
        .Local(L::FootL, Vec3{-(thighL + kneeL) * 0.6f, 0, 0})
        .Local(L::ThighR, Vec3{thighR, 12, 4})
        .Local(L::ShinR, Vec3{kneeR, 0, 0})
        .Local(L::FootR, Vec3{-(thighR + kneeR) * 0.4f, 0, 0})
        // Arms reaching for the living, swaying out of step.
        .Local(L::UpperArmL, Vec3{-78 + 8 * c, 6, -6})
        .Local(L::ForearmL, Vec3{-12 - 6 * s, 0, 0})
        .Local(L::HandL, Vec3{-10, 0, 0})
        .Local(L::UpperArmR, Vec3{-70 - 8 * c, -6, 8})
        .Local(L::ForearmR, Vec3{-16 + 6 * s, 0, 0})
        .Local(L::HandR, Vec3{-10, 0, 0});
    pose.Key(*clip, p * length, RigPose::FullBody());
  }
  return clip;
}

// Five keys at quarter cycles, so s runs through 0, 1, 0, -1, 0; a faster wave would need more
// keys. The spine rolls against the hips by the same 4 degrees, which cancels their roll before it
// reaches the chest.
ClipRef IdleClip() {
  const float length = 2.0f;
  auto clip = std::make_shared<AnimationClip>("Idle", length, true);
  const Vec3 hips = Shape().hips;
  for (int k = 0; k <= 4; ++k) {
    float p = static_cast<float>(k) / 4;
    float s = std::sin(2 * kPi * p), c = std::cos(2 * kPi * p);
    RigPose pose(Shape());
    pose.HipsPosition({0, hips.y - 0.04f, 0})
        .Local(L::Hips, Vec3{0, 0, 4 * s})
        .Local(L::Spine, Vec3{14, 0, -4 * s})
        .Local(L::Chest, Vec3{4, 0, -2 * s})
        .Local(L::Head, Vec3{10 + 5 * c, -15 * s, 20 * s})
        .Local(L::ThighL, Vec3{-4, 0, -4})
        .Local(L::ShinL, Vec3{10, 0, 0})
        .Local(L::ThighR, Vec3{-2, 0, 5})
        .Local(L::ShinR, Vec3{12, 0, 0})
        .Local(L::UpperArmL, Vec3{-30 + 5 * s, 0, -10})
        .Local(L::ForearmL, Vec3{-20, 0, 0})
        .Local(L::UpperArmR, Vec3{-20 - 5 * s, 0, 12})
        .Local(L::ForearmR, Vec3{-25, 0, 0});
    pose.Key(*clip, p * length, RigPose::FullBody());
  }
  return clip;
}

// Kneeling over the body and tearing at it with hands and teeth.
ClipRef EatClip() {
  const float length = 1.2f;
  auto clip = std::make_shared<AnimationClip>("Eat", length, true);
  for (int k = 0; k <= 6; ++k) {
    float p = static_cast<float>(k) / 6;
    // Seven keys sample this at sixths of the cycle: bite is 0, 0.75, 0.75, 0, 0.75, 0.75, 0, so
    // the keyed head pitch tops out at 33.75, not 40. tear runs once in the same time, so the head
    // turns to one side in the first bite and to the other in the second.
    float bite = 0.5f - 0.5f * std::cos(4 * kPi * p);  // two bites per cycle
    float tear = std::sin(2 * kPi * p);
    RigPose pose(Shape());
    // An absolute hip height, unlike Walk and Idle; it belongs with the bent legs below, so change
    // the two together.
    pose.HipsPosition({0, 0.56f, -0.05f})
        .Local(L::Hips, Vec3{10, 0, 0})
        .Local(L::Spine, Vec3{35 + 6 * bite, 0, 0})
        .Local(L::Chest, Vec3{20 + 4 * bite, 5 * tear, 0})
        .Local(L::Neck, Vec3{10, 0, 0})
        .Local(L::Head, Vec3{15 + 25 * bite, 8 * tear, 10 * tear})
        .Local(L::ThighL, Vec3{-15, 0, -8})
        .Local(L::ShinL, Vec3{100, 0, 0})
        .Local(L::FootL, Vec3{-10, 0, 0})
        .Local(L::ThighR, Vec3{-10, 0, 8})
        .Local(L::ShinR, Vec3{95, 0, 0})
        .Local(L::FootR, Vec3{-10, 0, 0})
        .Local(L::UpperArmL, Vec3{-55 + 20 * tear, 0, -12})
        .Local(L::ForearmL, Vec3{-30 - 20 * tear, 0, 0})
        .Local(L::UpperArmR, Vec3{-55 - 20 * tear, 0, 12})
        .Local(L::ForearmR, Vec3{-30 + 20 * tear, 0, 0});
    pose.Key(*clip, p * length, RigPose::FullBody());
  }
  return clip;
}

// One key pose of a death: time in seconds, hip position and rotation, then joint angles in
// degrees. The tables in Make() fill it by position, and with five floats in a row a changed field
// order would compile and bend the wrong joints.
struct DeathKey {
  float t;
  Vec3 hips, hipsRot;
  float spine, thighL, kneeL, thighR, kneeR;
  Vec3 armL, armR;
  Vec3 head;
};

ClipRef DeathClip(int type, std::initializer_list<DeathKey> keys) {
  float length = 0;
  // The latest key time is the clip's length, so a later last row makes the death longer.
  for (const DeathKey& k : keys) length = std::max(length, k.t);
  auto clip = std::make_shared<AnimationClip>("Death" + std::to_string(type), length, false);
  for (const DeathKey& k : keys) {
    RigPose pose(Shape());
    // The chest adds half the spine's bend on top of it: a spine of 30 gives a chest of 15.
    pose.HipsPosition(k.hips)
        .Local(L::Hips, k.hipsRot)
        .Local(L::Spine, Vec3{k.spine, 0, 0})
        .Local(L::Chest, Vec3{k.spine * 0.5f, 0, 0})
        .Local(L::Head, k.head)
        .Local(L::ThighL, Vec3{k.thighL, 0, -6})
        .Local(L::ShinL, Vec3{k.kneeL, 0, 0})
        .Local(L::ThighR, Vec3{k.thighR, 0, 6})
        .Local(L::ShinR, Vec3{k.kneeR, 0, 0})
        .Local(L::UpperArmL, k.armL)
        .Local(L::ForearmL, Vec3{-25, 0, 0})
        .Local(L::UpperArmR, k.armR)
        .Local(L::ForearmR, Vec3{-25, 0, 0});
    pose.Key(*clip, k.t, RigPose::FullBody());
  }
  return clip;
}

std::shared_ptr<AnimatorController> Make() {
  auto c = std::make_shared<AnimatorController>("Zombie");
  c->AddBool("idle");
  c->AddBool("dead");
  c->AddInt("deathType");
  c->AddBool("eat");
  const Vec3 up = Shape().hips;

  int walk = c->AddState(0, "Walk", WalkClip());
  int idle = c->AddState(0, "Idle", IdleClip());
  int eat = c->AddState(0, "Eat", EatClip());
  // The index here is the "deathType" that plays the clip. Each first key stands at full hip
  // height with the arms held out in front, close to Walk, so the short fade into a death has
  // little to bridge. The last rows bring the hips down to between 0.13 and 0.16.
  ClipRef deaths[ZombieAnimations::kDeathTypes] = {
      // Thrown onto the back.
      DeathClip(0, {{0.0f, up, {}, 10, -15, 15, 10, 15, {-60, 0, -8}, {-60, 0, 8}, {}},
                    {0.3f,
                     {0, 0.8f, -0.1f},
                     {-20, 0, 0},
                     -20,
                     -25,
                     30,
                     0,
                     25,
                     {-120, 0, -30},
                     {-110, 0, 30},
                     {-30, 0, 0}},
                    {0.75f,
                     {0, 0.3f, -0.45f},
                     {-70, 10, 0},
                     -10,
                     -15,
                     20,
                     -5,
                     15,
                     {-140, 0, -60},
                     {-100, 0, 70},
                     {-20, 20, 0}},
                    {1.0f,
                     {0, 0.14f, -0.6f},
                     {-90, 12, 0},
                     0,
                     -10,
                     10,
                     -4,
                     8,
                     {-150, 0, -70},
                     {-90, 0, 80},
                     {0, 35, 0}}}),
      // Pitches forward onto the face.
      DeathClip(1, {{0.0f, up, {}, 12, -15, 15, 10, 15, {-70, 0, -8}, {-70, 0, 8}, {}},
                    {0.35f,
                     {0, 0.75f, 0.15f},
                     {30, 0, 0},
                     20,
                     -30,
                     40,
                     -10,
                     30,
                     {-100, 0, -20},
                     {-95, 0, 20},
                     {20, 0, 10}},
                    {0.8f,
                     {0, 0.22f, 0.55f},
                     {82, 0, 0},
                     5,
                     0,
                     10,
                     0,
                     15,
                     {-150, 0, -25},
                     {-140, 0, 25},
                     {-30, 0, 20}},
                    {1.0f,
                     {0, 0.13f, 0.65f},
                     {88, 0, 0},
                     0,
                     0,
                     5,
                     0,
                     8,
                     {-160, 0, -25},
                     {-150, 0, 25},
                     {-40, 30, 20}}}),
      // Knees give way, then it keels over sideways.
      DeathClip(2, {{0.0f, up, {}, 12, -15, 15, 10, 15, {-70, 0, -8}, {-70, 0, 8}, {}},
                    {0.45f,
                     {0, 0.55f, 0},
                     {5, 0, 0},
                     30,
                     -10,
                     95,
                     -10,
                     95,
                     {-20, 0, -15},
                     {-25, 0, 15},
                     {30, 0, 0}},
                    {0.9f,
                     {0.25f, 0.35f, 0},
                     {10, 0, 55},
                     25,
                     -30,
                     90,
                     -20,
                     80,
                     {-10, 0, -50},
                     {-40, 0, 20},
                     {20, 0, 30}},
                    {1.3f,
                     {0.4f, 0.16f, 0},
                     {5, 0, 85},
                     15,
                     -40,
                     80,
                     -30,
                     70,
                     {0, 0, -70},
                     {-60, 0, 10},
                     {10, 0, 40}}}),
      // Spun round by the hit and dropped on its side.
      DeathClip(3, {{0.0f, up, {}, 12, -15, 15, 10, 15, {-70, 0, -8}, {-70, 0, 8}, {}},
                    {0.35f,
                     {0, 0.85f, 0},
                     {0, 80, -10},
                     -10,
                     -20,
                     20,
                     10,
                     30,
                     {-30, 0, -80},
                     {-20, 0, 90},
                     {0, 30, 0}},
                    {0.8f,
                     {-0.25f, 0.35f, 0},
                     {0, 140, -60},
                     5,
                     -30,
                     40,
                     0,
                     30,
                     {-60, 0, -60},
                     {-10, 0, 70},
                     {0, 20, -20}},
                    {1.1f,
                     {-0.4f, 0.15f, 0},
                     {0, 150, -88},
                     10,
                     -25,
                     35,
                     5,
                     25,
                     {-80, 0, -40},
                     {-30, 0, 60},
                     {0, 10, -30}}}),
  };

  c->AddTransition(0, walk, idle).When(Cond::If("idle")).Duration(0.25f);
  c->AddTransition(0, idle, walk).When(Cond::IfNot("idle")).Duration(0.25f);
  for (int k = 0; k < ZombieAnimations::kDeathTypes; ++k) {
    int d = c->AddState(0, "Death" + std::to_string(k), deaths[k]);
    // Any state may go to a death, so a zombie can die walking, idle or eating. Have "deathType"
    // right by the time "dead" is set and leave it alone afterwards: a number outside 0 to 3
    // matches no death, and a changed one meets the conditions of another. Clearing "dead" alone
    // opens no way back to Walk.
    c->AddAnyStateTransition(0, d)
        .When(Cond::If("dead"))
        .When(Cond::Equals("deathType", k))
        .Duration(0.15f);
  }
  // Without the check on "dead", a zombie with both flags set would meet the conditions of Eat and
  // of a death at once. The way out leads through Walk, from where "idle" can lead on to Idle.
  c->AddAnyStateTransition(0, eat).When(Cond::If("eat")).When(Cond::IfNot("dead")).Duration(0.3f);
  c->AddTransition(0, eat, walk).When(Cond::IfNot("eat")).Duration(0.3f);
  // Keep this last, after all states and transitions have been added.
  c->Compile();
  return c;
}

}  // namespace

std::shared_ptr<const AnimatorController> ZombieAnimations::Controller() {
  static const std::shared_ptr<const AnimatorController> controller = Make();
  return controller;
}

}  // namespace ts
