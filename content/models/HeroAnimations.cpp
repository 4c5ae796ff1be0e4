/*
 * Poses the hero in code: small builders key rig poses into looping and one-shot clips, and Make
 * wires the clips into a two-layer animator controller. The base layer blends idle, walk and run
 * and falls over on death, while the upper layer aims, shoots, reloads and throws over the legs.
 * Hold is the common source of the gun poses, so aim, recoil and reload share one geometry for
 * torso, grip and left hand. The ShootCycles table drives the shooting clips as well as their
 * states and transitions. Controller builds everything on first use and returns the same object
 * afterwards.
 */
#include "content/models/HeroAnimations.h"

#include <algorithm>
#include <cmath>

#include "content/models/RigPose.h"
#include "content/models/SoldierModel.h"
#include "content/models/WeaponModel.h"

namespace ts {

namespace {

using Cond = AnimatorController::Condition;
using L = Rig::Limb;
using ClipRef = std::shared_ptr<AnimationClip>;

const Rig::Shape& Shape() {
  return SoldierModel::Shape();
}

// A positive turn about the right axis tips forward downwards, so the angle is negated here and
// positive degrees raise the aim.
Vec3 RotateX(Vec3 v, float degrees) {
  return Quat::AngleAxis(-degrees, Vec3::Right()) * v;
}

// --- whole body ---

struct Gait {
  // Angles are in degrees; bob is a length, the drop of the hips. Make fills these by position, so
  // a change of order has to be repeated there.
  float thigh, knee, arm, elbow, lean, bob, twist;
};

// One step cycle; phase 0 has the left foot forward.
ClipRef GaitClip(const char* name, float length, const Gait& g) {
  auto clip = std::make_shared<AnimationClip>(name, length, true);
  const Vec3 hips = Shape().hips;
  // Nine keys for eight steps: the one at p = 1 repeats the pose of p = 0, so the loop closes
  // without a jump.
  for (int k = 0; k <= 8; ++k) {
    float p = static_cast<float>(k) / 8;
    float s = std::sin(2 * kPi * p), c = std::cos(2 * kPi * p);
    // Legs swing opposite each other; the knee bends while its leg swings forward.
    float thighL = -g.thigh * c, thighR = g.thigh * c;
    float kneeL = g.knee * std::max(0.0f, s) + 5, kneeR = g.knee * std::max(0.0f, -s) + 5;
    RigPose pose(Shape());
    // The yaw cancels out on the way up: twist times c, -1.6c and 0.6c add up to zero, so the head
    // keeps facing ahead. The hips sink by the full bob when c is 1 or -1, twice per cycle, with
    // the thighs furthest apart. Each foot takes back 60% of its leg's tilt: a walking thigh at
    // -24 and knee at 5 turn it by 11.4 degrees. Each arm swings against the thigh on its own
    // side.
    pose.HipsPosition({0, hips.y - g.bob * std::fabs(c), 0})
        .Local(L::Hips, Vec3{0, g.twist * c, 0})
        .Local(L::Spine, Vec3{g.lean, 0, 0})
        .Local(L::Chest, Vec3{0, -g.twist * 1.6f * c, 0})
        .Local(L::Head, Vec3{-g.lean * 0.8f, g.twist * 0.6f * c, 0})
        .Local(L::ThighL, Vec3{thighL, 0, 0})
        .Local(L::ShinL, Vec3{kneeL, 0, 0})
        .Local(L::FootL, Vec3{-(thighL + kneeL) * 0.6f, 0, 0})
        .Local(L::ThighR, Vec3{thighR, 0, 0})
        .Local(L::ShinR, Vec3{kneeR, 0, 0})
        .Local(L::FootR, Vec3{-(thighR + kneeR) * 0.6f, 0, 0})
        .Local(L::UpperArmL, Vec3{g.arm * c, 0, -6})
        .Local(L::ForearmL, Vec3{-g.elbow - g.arm * 0.3f * std::max(0.0f, -c), 0, 0})
        .Local(L::UpperArmR, Vec3{-g.arm * c, 0, 6})
        .Local(L::ForearmR, Vec3{-g.elbow - g.arm * 0.3f * std::max(0.0f, c), 0, 0});
    pose.Key(*clip, p * length, RigPose::FullBody());
  }
  return clip;
}

ClipRef IdleClip() {
  auto clip = std::make_shared<AnimationClip>("Idle", 2.4f, true);
  const Vec3 hips = Shape().hips;
  for (int k = 0; k <= 4; ++k) {
    float p = static_cast<float>(k) / 4;
    // At the five keys b is 0, 1, 0, -1, 0, so the first and last poses match and the loop has no
    // seam.
    float b = std::sin(2 * kPi * p);  // breathing
    RigPose pose(Shape());
    // The chest undoes the tilt of the spine, so breathing does not rock the arms back and forth.
    // The yaw of the head works out to the same sine as b, up to 3 degrees each way.
    pose.HipsPosition({0, hips.y - 0.01f, 0})
        .Local(L::Spine, Vec3{1.5f * b, 0, 0})
        .Local(L::Chest, Vec3{-1.5f * b, 0, 0})
        .Local(L::Head, Vec3{1.0f * b, 3 * std::sin(4 * kPi * p * 0.5f), 0})
        .Local(L::ThighL, Vec3{-3, 0, -3})
        .Local(L::ShinL, Vec3{6, 0, 0})
        .Local(L::FootL, Vec3{-3, 0, 3})
        .Local(L::ThighR, Vec3{2, 0, 4})
        .Local(L::ShinR, Vec3{4, 0, 0})
        .Local(L::FootR, Vec3{-4, 0, -4})
        .Local(L::UpperArmL, Vec3{-4 - b, 0, -7})
        .Local(L::ForearmL, Vec3{-18, 0, 0})
        .Local(L::UpperArmR, Vec3{-6 - b, 0, 7})
        .Local(L::ForearmR, Vec3{-25, 0, 0});
    pose.Key(*clip, p * 2.4f, RigPose::FullBody());
  }
  return clip;
}

ClipRef DeathClip() {
  // Not looped, because the body has to stay down. The time of the last key equals this length, so
  // the two change together.
  auto clip = std::make_shared<AnimationClip>("Death", 1.1f, false);
  struct Key {
    float t;
    Vec3 hips, hipsRot;
    float spine, knee, thigh, armOut, armUp, head;
  };
  // Hit, knees give, falls on his back with the arms thrown out.
  const Key keys[] = {
      {0.0f, Shape().hips, {0, 0, 0}, 0, 5, 0, 8, 0, 0},
      {0.25f, {0, 0.85f, -0.05f}, {-12, 8, 0}, -18, 35, -20, 35, -30, -15},
      {0.6f, {0, 0.45f, -0.3f}, {-55, 15, 4}, -10, 30, -30, 60, -60, -25},
      {0.9f, {0, 0.16f, -0.55f}, {-88, 20, 4}, 0, 10, -8, 75, -40, 10},
      {1.1f, {0, 0.15f, -0.56f}, {-90, 20, 4}, 2, 8, -6, 78, -35, 25},
  };
  for (const Key& k : keys) {
    RigPose pose(Shape());
    // The hips carry the fall, sinking to 0.15 and turning to -90 degrees about x, while the other
    // limbs only bend relative to them. The right leg uses scaled copies of the left leg's angles
    // (0.4 of the thigh, 1.3 of the knee), so the legs do not fold alike. The head's yaw grows
    // with time to 25 degrees at the end.
    pose.HipsPosition(k.hips)
        .Local(L::Hips, k.hipsRot)
        .Local(L::Spine, Vec3{k.spine, 0, 0})
        .Local(L::Chest, Vec3{k.spine * 0.5f, 0, 0})
        .Local(L::Head, Vec3{k.head, 25 * k.t / 1.1f, 0})
        .Local(L::ThighL, Vec3{k.thigh, 0, -8})
        .Local(L::ShinL, Vec3{k.knee, 0, 0})
        .Local(L::ThighR, Vec3{k.thigh * 0.4f, 0, 10})
        .Local(L::ShinR, Vec3{k.knee * 1.3f, 0, 0})
        .Local(L::UpperArmL, Vec3{k.armUp, 0, -k.armOut})
        .Local(L::ForearmL, Vec3{-20, 0, 0})
        .Local(L::UpperArmR, Vec3{k.armUp * 0.7f, 0, k.armOut})
        .Local(L::ForearmR, Vec3{-35, 0, 0});
    pose.Key(*clip, k.t, RigPose::FullBody());
  }
  return clip;
}

// --- upper body ---

// The gun held ready in front of the chest, aimed `pitch` degrees up; `kick` (0..1) is the
// recoil of a shot. Two-handed weapons put the left hand on their `support` point.
RigPose Hold(const WeaponModel::Look& look, float pitch, float kick, float kickDegrees) {
  RigPose pose(Shape());
  // Kick turns only the directions of the gun, not the swing of the grip below, so recoil tips the
  // weapon about the hand. A shotgun at pitch 0 and full kick points 16 degrees up.
  float aim = pitch + kick * kickDegrees;
  Vec3 f = RotateX(Vec3::Forward(), aim);
  Vec3 u = RotateX(Vec3::Up(), aim);
  Vec3 r = Cross(u, f);
  bool minigun = look.animType == 9;
  bool pistol = !look.twoHanded;
  float yaw = pistol ? 12.0f : (minigun ? 8.0f : 22.0f);
  float lean = minigun ? -7.0f : 3.0f;
  // Spine and chest share the yaw 0.4 to 0.6, and neck and head take 95% of it back, so the
  // shoulders turn while the face stays on the target. For a two-handed gun that is 8.8 + 13.2 =
  // 22 degrees, less 11 + 9.9, leaving 1.1.
  pose.Local(L::Spine, Vec3{lean - kick * 2, yaw * 0.4f, 0})
      .Local(L::Chest, Vec3{-kick * 3, yaw * 0.6f, 0})
      .Local(L::Neck, Vec3{-pitch * 0.3f, -yaw * 0.5f, 0})
      .Local(L::Head, Vec3{-pitch * 0.3f, -yaw * 0.45f, 0});
  // Grip point of the right hand, swung about the shoulder by the aim pitch.
  Vec3 pivot{0.12f, 1.5f, 0};
  Vec3 grip = pistol    ? Vec3{0.1f, 1.44f, 0.5f}
              : minigun ? Vec3{0.17f, 1.02f, 0.26f}
                        : Vec3{0.1f, 1.33f, 0.22f};
  grip = pivot + RotateX(grip - pivot, pitch) - f * (0.03f * kick);
  // The wrist goes 0.055 behind the grip along the barrel, which leaves room for the hand itself
  // to lie on the grip.
  pose.Reach(true, grip - f * 0.055f, {1, -1, -0.4f}, u).Point(L::HandR, f, u);
  if (look.twoHanded) {
    // The support offset is measured along the gun's own right, up and forward axes, so the left
    // hand follows both pitch and recoil.
    Vec3 support = grip + r * look.support.x + u * look.support.y + f * look.support.z;
    Vec3 palm = minigun ? f : (u * 0.3f + r * 0.7f).Normalized();  // from below and the side
    Vec3 along = minigun ? -u : (f * 0.5f + r * 0.5f).Normalized();
    pose.Reach(false, support - palm * 0.04f - along * 0.05f, {-1, -1, -0.2f}, palm)
        .Point(L::HandL, along, palm);
  }
  return pose;
}

// Only these limbs are keyed by a one-handed hold, so the free arm keeps walking.
std::vector<L> HoldLimbs(const WeaponModel::Look& look) {
  if (look.twoHanded) return RigPose::UpperBody();
  return {L::Spine, L::Chest, L::Neck, L::Head, L::UpperArmR, L::ForearmR, L::HandR};
}

// The ready pose and the reload use this one weapon whatever the hero carries. The result is
// dereferenced at once, so the catalogue has to contain the name.
const WeaponModel::Look& ReadyLook() {
  return *WeaponModel::Find("AssaultRifle01");
}

ClipRef AimClip(float pitch) {
  auto clip = std::make_shared<AnimationClip>("Aim", 2.0f, true);
  for (int k = 0; k <= 2; ++k) {
    // A slow sway: 1.5 degrees up after one second and back at two, where the pose equals the
    // first key and the loop closes.
    float sway = k == 1 ? 1.5f : 0;
    Hold(ReadyLook(), pitch + sway, 0, 0).Key(*clip, k * 1.0f, RigPose::UpperBody());
  }
  return clip;
}

// How far the muzzle jumps at full kick. The types are those of ShootCycles; 9 is the only one in
// that table without a case of its own and takes the default.
float KickDegrees(int type) {
  switch (type) {
    case 4:
      return 16;  // shotgun
    case 5:
      return 12;  // rifle
    case 1:
      return 10;  // pistol
    case 2:
      return 6;  // assault rifle
    case 7:
      return 5;  // submachine gun
    default:
      return 2;  // minigun
  }
}

ClipRef ShootClip(const HeroAnimations::ShootCycle& cycle) {
  const WeaponModel::Look& look = *WeaponModel::Find(cycle.weapon);
  auto clip = std::make_shared<AnimationClip>(cycle.state, cycle.length, true);
  const float kickDeg = KickDegrees(cycle.weaponType);
  const std::vector<L> limbs = HoldLimbs(look);
  // Drops keys that fall outside the cycle. The "Shoot" events below do not pass through this
  // check, so the shot times in the table must lie within the length themselves.
  auto key = [&](float t, float kick) {
    if (t < 0 || t > cycle.length) return;
    Hold(look, 0, kick, kickDeg).Key(*clip, t, limbs);
  };
  key(0, 0);
  key(cycle.length, 0);
  // The recoil peaks 0.04 s after the shot, or sooner in a very short cycle: the minigun's 0.09 s
  // gives 0.027.
  float peak = std::min(0.04f, cycle.length * 0.3f);
  for (size_t i = 0; i < cycle.shots.size(); ++i) {
    float t = cycle.shots[i];
    float next = i + 1 < cycle.shots.size() ? cycle.shots[i + 1] : cycle.length;
    key(t, 0);
    key(t + peak, 1);
    // Recovery takes twice as long as the kick but ends by the next shot, so each shot starts from
    // rest. For the assault rifle, the shot at 0.05 peaks at 0.09 and would settle at 0.17, but is
    // cut to 0.15, the time of the second shot.
    key(std::min(t + peak * 3, next), 0);
    clip->AddEvent(t, "Shoot");
  }
  return clip;
}

ClipRef ReloadClip() {
  // Looped, so each pass ends in another "ReloadGun" as long as the state lasts. The key times
  // below are written for a length of 1 s and do not scale with the constant.
  auto clip = std::make_shared<AnimationClip>("Reload", HeroAnimations::kReloadLength, true);
  const WeaponModel::Look& look = ReadyLook();
  struct Key {
    float t, tilt;
    Vec3 leftWrist;  // absent when zero: on the foregrip
  };
  const Key keys[] = {{0.0f, 0, {}},
                      {0.2f, -30, {0.02f, 1.2f, 0.3f}},      // on the magazine
                      {0.45f, -35, {-0.12f, 1.02f, 0.14f}},  // to the belt pouch
                      {0.7f, -30, {0.02f, 1.2f, 0.3f}},      // new magazine in
                      {0.85f, -15, {0.06f, 1.42f, 0.25f}},   // works the action
                      {1.0f, 0, {}}};
  for (const Key& k : keys) {
    // A negative tilt drops the muzzle, and Hold bows neck and head along with it: at -30 each of
    // them turns 9 degrees down towards the gun.
    RigPose pose = Hold(look, k.tilt, 0, 0);
    // Hold has already placed the left hand on the support point; this second Reach moves it away
    // only for keys that name a wrist position.
    if (k.leftWrist.SqrLength() > 0)
      pose.Reach(false, k.leftWrist, {-1, -1, -0.3f}, Vec3::Up())
          .Point(L::HandL, Vec3{0.4f, 0.2f, 1}.Normalized(), Vec3::Up());
    pose.Key(*clip, k.t, RigPose::UpperBody());
  }
  clip->AddEvent(HeroAnimations::kReloadLength, "ReloadGun");
  return clip;
}

ClipRef ThrowClip() {
  auto clip = std::make_shared<AnimationClip>("Throw", HeroAnimations::kThrowLength, false);
  struct Key {
    float t, yaw, lean;
    Vec3 wrist, hint;
  };
  const Key keys[] = {
      {0.0f, 0, 0, {-0.16f, 1.05f, 0.12f}, {-1, -0.5f, -0.5f}},       // takes a grenade
      {0.3f, -30, -10, {-0.32f, 1.72f, -0.28f}, {-1, -0.3f, -0.4f}},  // winds up
      {HeroAnimations::kThrowReleaseTime, 20, 8, {-0.1f, 1.78f, 0.42f}, {-1, 0.2f, 0}},
      {0.75f, 30, 18, {0.04f, 1.22f, 0.42f}, {-1, -0.6f, 0}},  // follows through
      {1.2f, 0, 0, {-0.24f, 1.04f, 0.05f}, {-1, -1, 0}},
  };
  for (const Key& k : keys) {
    RigPose pose(Shape());
    // The left arm throws, while the right keeps fixed angles relative to the turning torso. The
    // head takes back 0.8 of the yaw, so at the wind-up's -30 degrees it looks only 6 off the
    // front.
    pose.Local(L::Spine, Vec3{k.lean, k.yaw * 0.4f, 0})
        .Local(L::Chest, Vec3{k.lean * 0.5f, k.yaw * 0.6f, 0})
        .Local(L::Head, Vec3{-k.lean, -k.yaw * 0.8f, 0})
        .Local(L::UpperArmR, Vec3{-25, 0, 12})
        .Local(L::ForearmR, Vec3{-45, 0, 0})
        .Reach(false, k.wrist, k.hint, Vec3::Forward());
    pose.Key(*clip, k.t, RigPose::UpperBody());
  }
  // The same constant times the key with the arm thrown forward, so pose and event move together.
  // It has to stay between the neighbouring keys at 0.3 and 0.75.
  clip->AddEvent(HeroAnimations::kThrowReleaseTime, "ThrowGrenade");
  return clip;
}

std::shared_ptr<AnimatorController> Make() {
  auto c = std::make_shared<AnimatorController>("Hero");
  c->AddBool("Shoot_b");
  c->AddBool("Reload_b");
  c->AddBool("Death_b");
  c->AddFloat("Speed_f");
  c->AddFloat("Body_Horizontal_f");
  c->AddFloat("Body_Vertical_f");
  c->AddInt("WeaponType_int", 1);

  // Base layer.
  const Gait walk{24, 38, 18, 14, 3, 0.025f, 4};
  const Gait run{42, 85, 38, 70, 9, 0.045f, 6};
  int loco = c->AddState(0, "Locomotion",
                         AnimatorMotion::Blend("Speed_f", {{0.0f, IdleClip()},
                                                           {0.45f, GaitClip("Walk", 1.0f, walk)},
                                                           {1.0f, GaitClip("Run", 0.66f, run)}}));
  int death = c->AddState(0, "Death", DeathClip());
  // Any state can lead here, so death interrupts whatever plays. Clearing "Death_b" is the way
  // back to locomotion, which lets a revived hero use the same controller.
  c->AddAnyStateTransition(0, death).When(Cond::If("Death_b")).Duration(0.15f);
  c->AddTransition(0, death, loco).When(Cond::IfNot("Death_b")).Duration(0.3f);

  // Upper body over the legs.
  const int up = c->AddLayer("UpperBody", {std::string(Rig::Path(Rig::Spine))});
  AnimatorMotion ready = AnimatorMotion::Blend(
      "Body_Vertical_f", {{-1.0f, AimClip(-25)}, {0.0f, AimClip(0)}, {1.0f, AimClip(25)}});
  int aim = c->AddState(
      up, "Aim",
      AnimatorMotion::Blend("Body_Horizontal_f", {{0.0f, AnimatorMotion()}, {0.5f, ready}}));
  int dead = c->AddState(up, "Dead");
  int reload = c->AddState(up, "Reload", ReloadClip());
  int toss = c->AddState(up, "Throw", ThrowClip());

  // The conditions of the three any-state transitions exclude each other, so their order does not
  // decide anything: death rules out the other two, and the throwing weapon type rules out the
  // reload even while "Reload_b" is set.
  c->AddAnyStateTransition(up, dead).When(Cond::If("Death_b")).Duration(0.2f);
  c->AddAnyStateTransition(up, toss)
      .When(Cond::Equals("WeaponType_int", HeroAnimations::kThrowWeaponType))
      .When(Cond::IfNot("Death_b"))
      .Duration(0.1f);
  c->AddAnyStateTransition(up, reload)
      .When(Cond::If("Reload_b"))
      .When(Cond::IfNot("Death_b"))
      .When(Cond::NotEqual("WeaponType_int", HeroAnimations::kThrowWeaponType))
      .Duration(0.15f);
  c->AddTransition(up, dead, aim).When(Cond::IfNot("Death_b")).Duration(0.2f);
  c->AddTransition(up, reload, aim).When(Cond::IfNot("Reload_b")).Duration(0.15f);
  // The end of the clip does not leave this state; only a change of weapon type does. Until then
  // the throw stays on its last pose.
  c->AddTransition(up, toss, aim)
      .When(Cond::NotEqual("WeaponType_int", HeroAnimations::kThrowWeaponType))
      .Duration(0.2f);
  for (const auto& cycle : HeroAnimations::ShootCycles()) {
    int s = c->AddState(up, cycle.state, ShootClip(cycle));
    // Shooting is entered from "Aim" alone. Changing weapons with "Shoot_b" held therefore goes
    // back through "Aim" and from there into the new weapon's state.
    c->AddTransition(up, aim, s)
        .When(Cond::If("Shoot_b"))
        .When(Cond::IfNot("Reload_b"))
        .When(Cond::Equals("WeaponType_int", cycle.weaponType))
        .Duration(0.08f);
    c->AddTransition(up, s, aim).When(Cond::IfNot("Shoot_b")).Duration(0.15f);
    c->AddTransition(up, s, aim)
        .When(Cond::NotEqual("WeaponType_int", cycle.weaponType))
        .Duration(0.1f);
  }
  // Comes after the last state and transition; from here on the controller is handed out as const.
  c->Compile();
  return c;
}

}  // namespace

// Shots must be in ascending order and inside the length, since ShootClip takes the following
// entry as the end of each recoil. Each weapon name has to exist in the catalogue, where it is
// looked up without a fallback.
const std::vector<HeroAnimations::ShootCycle>& HeroAnimations::ShootCycles() {
  // One call per cycle for the pistol, shotgun, rifle and minigun, a volley of two for the
  // submachine gun and of three for the assault rifle.
  static const std::vector<ShootCycle> cycles = {
      {1, "Pistol", "Shoot_Pistol", 0.45f, {0.05f}},
      {2, "AssaultRifle01", "Shoot_AssaultRifle", 0.75f, {0.05f, 0.15f, 0.25f}},
      {4, "Shotgun", "Shoot_Shotgun", 0.9f, {0.08f}},
      {5, "Rifle", "Shoot_Rifle", 1.1f, {0.3f}},
      {7, "SubMachineGun", "Shoot_SubMachineGun", 0.5f, {0.05f, 0.15f}},
      {9, "Minigun", "Shoot_Minigun", 0.09f, {0.02f}},
  };
  return cycles;
}

std::shared_ptr<const AnimatorController> HeroAnimations::Controller() {
  // Built on the first call, and only once even if several threads ask together, as the language
  // guarantees for a local static.
  static const std::shared_ptr<const AnimatorController> controller = Make();
  return controller;
}

}  // namespace ts
