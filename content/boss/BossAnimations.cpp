/*
 * Makes the boss's animation clips from formulas and small pose tables, and the controller that
 * switches between them. A clip function poses the rig anew for each key time and writes the pose
 * into the clip; Make puts the clips into states and links them by parameters. The looping clips
 * end on the pose they began with, so they repeat without a jump. Angles are in degrees, and left
 * and right limbs take opposite signs sideways.
 */
#include "content/boss/BossAnimations.h"

#include <cmath>

#include "content/boss/BossModel.h"
#include "content/models/RigPose.h"

namespace ts {

namespace {

using Cond = AnimatorController::Condition;
using L = Rig::Limb;
using ClipRef = std::shared_ptr<AnimationClip>;

// The poses must be built on the boss model's own proportions, as the hip heights below start from
// them.
const Rig::Shape& Shape() {
  return BossModel::Shape();
}

// A heavy stomp: the body rolls over each planted leg, the fists swing low.
ClipRef WalkClip() {
  const float length = 1.6f;
  auto clip = std::make_shared<AnimationClip>("Walk", length, true);
  const Vec3 hips = Shape().hips;
  // Nine keys 0.2 s apart. The ninth, at p = 1, repeats the first because sine and cosine have
  // come full circle; stopping at k < 8 would leave the loop open.
  for (int k = 0; k <= 8; ++k) {
    const float p = static_cast<float>(k) / 8;
    const float s = std::sin(2 * kPi * p), c = std::cos(2 * kPi * p);
    const float thighL = -24 * c, thighR = 24 * c;
    // A knee bends only in its half of the cycle; the other half is cut to 0 and keeps the base of
    // 10. At k = 2, s = 1 and c = 0: the left knee is at 40, the right at 10, and both thighs pass
    // through 0.
    const float kneeL = 10 + 30 * std::max(0.0f, s), kneeR = 10 + 30 * std::max(0.0f, -s);
    RigPose pose(Shape());
    // The absolute value lowers the hips twice per cycle, once for each leg: 0.06 below standing
    // height at k = 0 and 0.11 below at k = 2 and k = 6.
    pose.HipsPosition({0, hips.y - 0.06f - 0.05f * std::fabs(s), 0})
        .Local(L::Hips, Vec3{0, 8 * c, 4 * s})
        .Local(L::Spine, Vec3{14, 0, -4 * s})
        .Local(L::Chest, Vec3{8, -10 * c, -3 * s})
        .Local(L::Neck, Vec3{-4, 0, 0})
        .Local(L::Head, Vec3{-6, 6 * c, 0})
        .Local(L::ThighL, Vec3{thighL, 0, -4})
        .Local(L::ShinL, Vec3{kneeL, 0, 0})
        .Local(L::FootL, Vec3{-(thighL + kneeL) * 0.5f, 0, 0})
        .Local(L::ThighR, Vec3{thighR, 0, 4})
        .Local(L::ShinR, Vec3{kneeR, 0, 0})
        .Local(L::FootR, Vec3{-(thighR + kneeR) * 0.5f, 0, 0})
        .Local(L::UpperArmL, Vec3{20 * c - 10, 0, -18})
        .Local(L::ForearmL, Vec3{-30 - 10 * s, 0, 0})
        .Local(L::UpperArmR, Vec3{-20 * c - 10, 0, 18})
        .Local(L::ForearmR, Vec3{-30 + 10 * s, 0, 0});
    pose.Key(*clip, p * length, RigPose::FullBody());
  }
  return clip;
}

// Arms raised to the sky, hands clawing, the head thrown back, swaying as it calls.
ClipRef SummonClip() {
  const float length = 1.2f;
  auto clip = std::make_shared<AnimationClip>("Summon", length, true);
  const Vec3 hips = Shape().hips;
  // Seven keys, again 0.2 s apart, with the last equal to the first. The arms use opposite signs
  // of s and c, so they sway in turn: at p = 0.25 the left upper arm is at -140 and the right at
  // -160.
  for (int k = 0; k <= 6; ++k) {
    const float p = static_cast<float>(k) / 6;
    const float s = std::sin(2 * kPi * p), c = std::cos(2 * kPi * p);
    RigPose pose(Shape());
    pose.HipsPosition({0, hips.y - 0.1f, 0})
        .Local(L::Hips, Vec3{0, 0, 3 * s})
        .Local(L::Spine, Vec3{-12 - 3 * c, 0, -3 * s})
        .Local(L::Chest, Vec3{-8, 0, -2 * s})
        .Local(L::Head, Vec3{-25 - 5 * c, 0, 6 * s})
        .Local(L::ThighL, Vec3{-8, 0, -14})
        .Local(L::ShinL, Vec3{18, 0, 0})
        .Local(L::ThighR, Vec3{-8, 0, 14})
        .Local(L::ShinR, Vec3{18, 0, 0})
        .Local(L::UpperArmL, Vec3{-150 + 10 * s, 0, -25})
        .Local(L::ForearmL, Vec3{-20 - 15 * c, 0, 0})
        .Local(L::HandL, Vec3{-30, 0, 0})
        .Local(L::UpperArmR, Vec3{-150 - 10 * s, 0, 25})
        .Local(L::ForearmR, Vec3{-20 + 15 * c, 0, 0})
        .Local(L::HandR, Vec3{-30, 0, 0});
    pose.Key(*clip, p * length, RigPose::FullBody());
  }
  return clip;
}

// Struck: the upper body snaps back, the arms fly up, then it recovers.
ClipRef HitClip() {
  const float length = 0.4f;
  auto clip = std::make_shared<AnimationClip>("Hit", length, false);
  const Vec3 hips = Shape().hips;
  // How far the blow has thrown the body at 0, 0.2 and 0.4 s. The spine goes from 14 to -12 and
  // back to 6.2, so the clip ends short of upright rest and the blend into the next state does the
  // remainder. At 0 the spine, chest and head pitch match the base values of the walk.
  const float keys[] = {0, 1, 0.3f};
  for (int k = 0; k < 3; ++k) {
    const float a = keys[k];
    RigPose pose(Shape());
    pose.HipsPosition({0, hips.y - 0.06f - 0.04f * a, -0.05f * a})
        .Local(L::Spine, Vec3{14 - 26 * a, 0, 4 * a})
        .Local(L::Chest, Vec3{8 - 14 * a, 0, 0})
        .Local(L::Head, Vec3{-6 - 20 * a, 10 * a, 0})
        .Local(L::ThighL, Vec3{-5, 0, -6})
        .Local(L::ShinL, Vec3{12 + 10 * a, 0, 0})
        .Local(L::ThighR, Vec3{5, 0, 6})
        .Local(L::ShinR, Vec3{12 + 10 * a, 0, 0})
        .Local(L::UpperArmL, Vec3{-10 - 40 * a, 0, -18 - 20 * a})
        .Local(L::ForearmL, Vec3{-30 - 20 * a, 0, 0})
        .Local(L::UpperArmR, Vec3{-10 - 40 * a, 0, 18 + 20 * a})
        .Local(L::ForearmR, Vec3{-30 - 20 * a, 0, 0});
    pose.Key(*clip, length * static_cast<float>(k) / 2, RigPose::FullBody());
  }
  return clip;
}

// Fists beating the chest, the head thrown back in a roar.
ClipRef RoarClip() {
  const float length = 1.0f;
  auto clip = std::make_shared<AnimationClip>("Roar", length, true);
  const Vec3 hips = Shape().hips;
  for (int k = 0; k <= 4; ++k) {
    const float p = static_cast<float>(k) / 4;
    const float s = std::sin(4 * kPi * p);
    RigPose pose(Shape());
    pose.HipsPosition({0, hips.y - 0.08f, 0})
        .Local(L::Spine, Vec3{-8, 0, 0})
        .Local(L::Head, Vec3{-30, 0, 0})
        .Local(L::ThighL, Vec3{-6, 0, -12})
        .Local(L::ShinL, Vec3{14, 0, 0})
        .Local(L::ThighR, Vec3{-6, 0, 12})
        .Local(L::ShinR, Vec3{14, 0, 0})
        .Local(L::UpperArmL, Vec3{-70 + 15 * s, 30, -10})
        .Local(L::ForearmL, Vec3{-110, 0, 0})
        .Local(L::UpperArmR, Vec3{-70 - 15 * s, -30, 10})
        .Local(L::ForearmR, Vec3{-110, 0, 0});
    pose.Key(*clip, p * length, RigPose::FullBody());
  }
  return clip;
}

// Staggers back, drops to its knees and crashes forward on its face.
ClipRef DeathClip() {
  struct Key {
    float t;
    Vec3 hips, hipsRot;
    float spine, thigh, knee, head;
    Vec3 arm;
  };
  // The first two keys take their hip height from the rig, while the later ones use absolute
  // heights down to 0.16, near the floor. A change to the rig's proportions therefore needs those
  // three checked by hand.
  const Vec3 up = Shape().hips;
  const Key keys[] = {
      {0.0f, up, {}, 10, -10, 15, 0, {-10, 0, 18}},
      {0.5f, {0, up.y - 0.05f, -0.1f}, {-12, 0, 0}, -20, -25, 30, -30, {-120, 0, 40}},
      {1.1f, {0, 0.55f, 0.05f}, {8, 0, 0}, 25, -5, 100, 10, {-40, 0, 30}},
      {1.6f, {0, 0.35f, 0.45f}, {60, 0, 0}, 20, 20, 90, -20, {-150, 0, 30}},
      {1.9f, {0, 0.16f, 0.7f}, {86, 0, 0}, 4, 60, 40, -30, {-165, 0, 35}},
  };
  // The length must agree with the time of the last key, 1.9 s. The clip does not loop, so the
  // body stays down.
  auto clip = std::make_shared<AnimationClip>("Death", 1.9f, false);
  for (const Key& k : keys) {
    RigPose pose(Shape());
    pose.HipsPosition(k.hips)
        .Local(L::Hips, k.hipsRot)
        .Local(L::Spine, Vec3{k.spine, 0, 0})
        .Local(L::Chest, Vec3{k.spine * 0.5f, 0, 0})
        .Local(L::Head, Vec3{k.head, 0, 0})
        .Local(L::ThighL, Vec3{k.thigh, 0, -8})
        .Local(L::ShinL, Vec3{k.knee, 0, 0})
        .Local(L::ThighR, Vec3{k.thigh, 0, 8})
        .Local(L::ShinR, Vec3{k.knee, 0, 0})
        .Local(L::UpperArmL, Vec3{k.arm.x, 0, -k.arm.z})
        .Local(L::ForearmL, Vec3{-25, 0, 0})
        .Local(L::UpperArmR, Vec3{k.arm.x, 0, k.arm.z})
        .Local(L::ForearmR, Vec3{-25, 0, 0});
    pose.Key(*clip, k.t, RigPose::FullBody());
  }
  return clip;
}

std::shared_ptr<AnimatorController> Make() {
  auto c = std::make_shared<AnimatorController>("Boss");
  c->AddBool("idle");
  c->AddBool("dead");
  c->AddInt("deathType");
  c->AddBool("eat");
  c->AddTrigger("hit");

  const int walk = c->AddState(0, "Walk", WalkClip());
  const int summon = c->AddState(0, "Summon", SummonClip());
  const int hit = c->AddState(0, "Hit", HitClip());
  const int roar = c->AddState(0, "Roar", RoarClip());
  const int death = c->AddState(0, "Death", DeathClip());

  // Death can be entered from any state. The hit and roar transitions below demand that dead is
  // off, so a late blow cannot pull the boss out of it.
  c->AddAnyStateTransition(0, death).When(Cond::If("dead")).Duration(0.2f);
  // ToSelf lets a new hit restart the clip while the last one is still playing; the short blend of
  // 0.06 s keeps the blow sharp.
  c->AddAnyStateTransition(0, hit)
      .When(Cond::If("hit"))
      .When(Cond::IfNot("dead"))
      .Duration(0.06f)
      .ToSelf();
  c->AddAnyStateTransition(0, roar).When(Cond::If("eat")).When(Cond::IfNot("dead")).Duration(0.3f);
  c->AddTransition(0, walk, summon).When(Cond::If("idle")).Duration(0.3f);
  c->AddTransition(0, summon, walk).When(Cond::IfNot("idle")).Duration(0.3f);
  // Exit time 1 lets the hit play to its end before the boss goes on; idle then decides between
  // Summon and Walk, so exactly one of the two conditions holds.
  c->AddTransition(0, hit, summon).When(Cond::If("idle")).ExitTime(1).Duration(0.15f);
  c->AddTransition(0, hit, walk).When(Cond::IfNot("idle")).ExitTime(1).Duration(0.15f);
  // Roar leads back only to Walk; with idle set, the walk-to-summon transition then carries on to
  // Summon.
  c->AddTransition(0, roar, walk).When(Cond::IfNot("eat")).Duration(0.3f);
  c->Compile();
  return c;
}

}  // namespace

// The controller is built on the first call and shared from then on; it is handed out as const, so
// no user can alter it for the others.
std::shared_ptr<const AnimatorController> BossAnimations::Controller() {
  static const std::shared_ptr<const AnimatorController> controller = Make();
  return controller;
}

}  // namespace ts
