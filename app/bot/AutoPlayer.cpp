#include "app/bot/AutoPlayer.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <string>
#include <vector>

#include "app/bot/BotView.h"
#include "combat/Hero.h"
#include "enemies/Enemy.h"
#include "enemies/Spawner.h"
#include "game/GameManager.h"
#include "game/LevelManager.h"
#include "game/LevelStats.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/Navigation.h"
#include "platform/physics/Physics.h"
#include "platform/render/Screen.h"
#include "platform/ui/UiHit.h"

namespace ts {

namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();

// The walk goes on without a new tap while the hero is farther than this from the point tapped
// and the tap is younger than kWalkRetap.
constexpr float kArrived = 1.5f;
constexpr double kWalkRetap = 4.0;
// A goal this close to the one being walked to is the same goal.
constexpr float kSameGoal = 2.0f;
// Without this much progress in kStallTime, the place walked to is given up for kBlockTime.
constexpr float kStallDistance = 1.0f;
constexpr double kStallTime = 4.0;
constexpr double kBlockTime = 20.0;
// Zombies that left the screen this recently still count as threats where they were seen.
constexpr double kRememberGone = 2.5;
// How far from a tomb the walkable ground next to it is looked for.
constexpr float kTombReach = 4.0f;
// After a retreating tap the hero is let walk this long before it is stopped to shoot.
constexpr double kRetreatWalk = 1.2;
// This many shots at a target without its health going down: they hit something else.
constexpr int kMissedShots = 5;
// Another zombie replaces the one aimed at when it is this much closer.
constexpr float kCloserBy = 3.0f;

float PathLength(Vec3 from, Vec3 to) {
  NavMeshPath path;
  if (!Navigation::CalculatePath(from, to, path) || path.corners.empty()) return kInf;
  float length = path.Length();
  // A partial path ends short of the goal: count the gap as extra.
  if (path.status == NavMeshPathStatus::Partial) length += Distance(path.corners.back(), to) * 3;
  return length;
}

// The point `ahead` units along the path's corners (the last corner when the path is shorter).
Vec3 PointAlong(const std::vector<Vec3>& corners, float ahead) {
  for (size_t i = 1; i < corners.size(); ++i) {
    const float leg = Distance(corners[i - 1], corners[i]);
    if (ahead <= leg && leg > 0)
      return corners[i - 1] + (corners[i] - corners[i - 1]) * (ahead / leg);
    ahead -= leg;
  }
  return corners.back();
}

// Shortest distance from `p` to the segment a-b, on the ground plane.
float DistanceToSegment(Vec3 p, Vec3 a, Vec3 b) {
  const Vec3 ab{b.x - a.x, 0, b.z - a.z};
  const Vec3 ap{p.x - a.x, 0, p.z - a.z};
  const float len2 = Dot(ab, ab);
  const float t = len2 > 0 ? std::clamp(Dot(ap, ab) / len2, 0.0f, 1.0f) : 0.0f;
  const Vec3 d = ap - ab * t;
  return d.Length();
}

bool IsTomb(const GameObject* g) {
  return g && g->CompareTag("Spawner");
}

const BotView::Thing* FindThing(const std::vector<BotView::Thing>& list, const GameObject* g) {
  for (const BotView::Thing& t : list)
    if (t.object == g) return &t;
  return nullptr;
}

}  // namespace

void AutoPlayer::BeginFrame() {
  const double now = Time::RealtimeSinceStartup();
  if (levelLoad_ != SceneManager::LoadCount()) {
    // A new scene: look at it for a moment before the first tap.
    levelLoad_ = SceneManager::LoadCount();
    memory_ = BotMemory{};
    boss_.Reset();
    walk_.reset();
    nextDecision_ = now + settings_.startDelay;
  }
  if (now < nextDecision_) return;
  nextDecision_ = now + settings_.decisionPeriod;

  BotView view;
  if (!view.Capture()) return;
  if (memory_.Empty()) StartLevel(view, now);
  ++decisions_;
  Decide(view, now);
}

void AutoPlayer::StartLevel(const BotView& view, double) {
  memory_.Reset(view);
}

void AutoPlayer::Decide(BotView& view, double now) {
  GameManager& gm = *view.gm;
  if (gm.m_levelFinished || view.hero->m_dead) return;
  if (gm.m_paused) {
    // A press while paused only resumes the game.
    Tap({Screen::Width() * 0.5f, Screen::Height() * 0.5f});
    return;
  }
  memory_.See(view, now);
  if (view.hero->m_health <= 1 && UsePowerup(view, {})) return;
  if (view.lm->IsBossFight()) {
    boss_.Decide(view, now, [this](Vec2 p) { Tap(p); });
    return;
  }

  // How far each zombie in view has to walk to the hero: one behind a wall is farther than it
  // looks.
  for (BotView::Thing& z : view.zombies)
    if (z.distance < settings_.sightRange)
      z.distance = std::max(z.distance, PathLength(view.heroPosition, z.position));
  // The threats: the zombies in view, and those that have just left it, where they were seen.
  std::vector<BotView::Thing> threats = view.zombies;
  for (const BotMemory::Sighting& s : memory_.RecentlyGone(now, kRememberGone)) {
    BotView::Thing t;
    t.object = s.zombie.get();
    t.position = s.position;
    t.distance = Distance(s.position, view.heroPosition);
    if (t.distance < settings_.sightRange)
      t.distance = std::max(t.distance, PathLength(view.heroPosition, s.position));
    threats.push_back(t);
  }
  float nearest = kInf;
  int crowding = 0;
  for (const BotView::Thing& z : threats) {
    nearest = std::min(nearest, z.distance);
    if (z.distance < settings_.crowdDistance) ++crowding;
  }

  // Keep farther away while the gun cannot fire (an empty magazine is being reloaded) and with
  // the last heart; back off from a crowd before it closes in.
  float danger = settings_.dangerDistance;
  if (gm.m_ammo <= 1) danger += settings_.reloadMargin;
  if (view.hero->m_health <= 1) danger += settings_.lastHeartMargin;
  // A stream of zombies from tombs out of sight would keep the hero in one place for ever: when
  // no tomb has fallen for a while and he has both hearts, he stops backing off from crowds
  // (only from a zombie about to bite), shoots a tomb in sight before any zombie but the
  // nearest, and walks on toward the nearest known tomb while shooting.
  const int tombsDown = LevelStats::Current().tombsDestroyed;
  if (tombsDown != tombsDown_ || levelLoad_ != tombsLoad_) {
    tombsDown_ = tombsDown;
    tombsLoad_ = levelLoad_;
    tombFellAt_ = now;
  }
  const bool pushing =
      now - tombFellAt_ > settings_.pushAfter && view.hero->m_health >= Hero::MAX_HEALTH;
  const bool crowded = crowding >= settings_.crowdSize && !pushing;
  if (UsePowerup(view, threats)) return;
  const GameObject* target = view.CurrentTarget();
  const BotView::Thing* aimed = FindThing(IsTomb(target) ? view.tombs : view.zombies, target);
  const float zombieFirst = pushing ? danger + 1.5f : settings_.zombieFirstDistance;
  if (nearest < danger || crowded) {
    // While backing off, the hero fires over his shoulder at a target in sight: a walk goes on
    // when a zombie is tapped.
    if (now - retreatedAt_ < kRetreatWalk && !(aimed && aimed->inSight) &&
        ChooseTarget(view, zombieFirst))
      return;
    if (Retreat(view, threats, now)) return;
  }
  if (ChooseTarget(view, zombieFirst)) return;
  target = view.CurrentTarget();
  aimed = FindThing(IsTomb(target) ? view.tombs : view.zombies, target);

  // Shooting at something in sight: stand still so the shots fly true, or close in when it is
  // far.
  if (aimed && aimed->inSight) {
    int place = -1;
    std::optional<Vec3> goal;
    if (pushing && !IsTomb(target)) goal = ChooseGoal(view, now, place);
    if (goal && !memory_.KnownTombs().empty()) {
      WalkToward(view, *goal, place, now);
    } else if (aimed->distance > settings_.engageDistance || ShotsMissing(*aimed->object)) {
      // Far off, or the shots hit a wall corner although the hero sees it: go closer.
      WalkToward(view, WalkableNear(aimed->position), -1, now);
    } else if (const NavMeshAgent* agent = view.hero->navMeshAgent.get();
               agent && agent->Velocity().Length() > 0.5f && now - retreatedAt_ > kRetreatWalk) {
      // A tap at the hero's feet ends the walk.
      if (std::optional<Vec2> tap = view.FloorTap(view.heroPosition)) {
        Tap(*tap);
        walk_.reset();
      }
    }
    return;
  }

  int place = -1;
  if (std::optional<Vec3> goal = ChooseGoal(view, now, place)) {
    if (!WalkToward(view, *goal, place, now) && !gm.m_levelStarted)
      Tap({Screen::Width() * 0.5f, Screen::Height() * 0.5f});  // any press starts the level
  } else if (!gm.m_levelStarted) {
    Tap({Screen::Width() * 0.5f, Screen::Height() * 0.5f});
  }
}

bool AutoPlayer::ShotsMissing(const GameObject& target) {
  const int shots = LevelStats::Current().shots;
  float health = 0;
  if (const Spawner* tomb = target.GetComponent<Spawner>())
    health = tomb->m_health;
  else if (const Enemy* enemy = target.GetComponent<Enemy>())
    health = enemy->m_health;
  if (aim_.target != &target || aim_.health != health || shots < aim_.shots) {
    aim_ = Aim{&target, health, shots};
    return false;
  }
  return shots - aim_.shots >= kMissedShots;
}

Vec3 AutoPlayer::WalkableNear(Vec3 position) {
  NavMeshHit near;
  return Navigation::SamplePosition(position, near, kTombReach) ? near.position : position;
}

bool AutoPlayer::ChooseTarget(BotView& view, float zombieFirstDistance) {
  const GameObject* current = view.CurrentTarget();
  const BotView::Thing* aimed = FindThing(IsTomb(current) ? view.tombs : view.zombies, current);
  const bool aimedOk = aimed && aimed->inSight;

  const BotView::Thing* zombie = nullptr;
  for (const BotView::Thing& z : view.zombies)
    if (z.inSight && (!zombie || z.distance < zombie->distance)) zombie = &z;
  const BotView::Thing* tomb = nullptr;
  for (const BotView::Thing& t : view.tombs)
    if (t.inSight && (!tomb || t.distance < tomb->distance)) tomb = &t;

  // Zombies that come close first; a tomb in sight whenever none does (it stops the zombies
  // at their source); a far zombie when nothing else is in sight.
  const bool zombieClose = zombie && zombie->distance < zombieFirstDistance;
  const BotView::Thing* wanted = nullptr;
  if (zombieClose) {
    if (!aimedOk || IsTomb(current) || zombie->distance < aimed->distance - kCloserBy)
      wanted = zombie;
  } else if (tomb) {
    if (!aimedOk || !IsTomb(current)) wanted = tomb;
  } else if (zombie && !aimedOk &&
             (memory_.KnownTombs().empty() || zombie->distance < settings_.farZombieDistance)) {
    // Killing zombies far off only frees room for the tombs to raise more.
    wanted = zombie;
  }
  if (!wanted || wanted->object == current) return false;
  std::optional<Vec2> tap = view.TargetTap(*wanted->object);
  if (!tap) return false;
  Tap(*tap);
  return true;
}

bool AutoPlayer::Retreat(BotView& view, const std::vector<BotView::Thing>& threats, double now) {
  const Vec3 from = view.heroPosition;
  std::vector<Vec3> tombs;
  for (GameObject* t : memory_.KnownTombs()) tombs.push_back(t->transform().Position());
  const uint32_t sight = Hero::SightMask();

  float bestScore = -kInf;
  Vec3 bestPoint;
  Vec2 bestTap;
  constexpr int kDirections = 16;
  for (float radius : {3.5f, 5.5f, 7.5f}) {
    for (int i = 0; i < kDirections; ++i) {
      const float a = 2 * std::numbers::pi_v<float> * static_cast<float>(i) / kDirections;
      NavMeshHit hit;
      const Vec3 probe = from + Vec3{std::cos(a) * radius, 0, std::sin(a) * radius};
      if (!Navigation::SamplePosition(probe, hit, 1.0f)) continue;
      NavMeshPath path;
      if (!Navigation::CalculatePath(from, hit.position, path) ||
          path.status != NavMeshPathStatus::Complete || path.corners.size() < 2)
        continue;
      const float length = path.Length();
      if (length < 2.5f || length > radius * 1.5f + 1) continue;  // a long way round is no escape
      float clearance = kInf;  // how near the way passes the zombies
      float endDistance = kInf;
      bool shootable = false;
      for (const BotView::Thing& z : threats) {
        if (z.distance > settings_.sightRange) continue;
        endDistance = std::min(endDistance, Distance(hit.position, z.position));
        for (size_t k = 1; k < path.corners.size(); ++k)
          clearance = std::min(clearance,
                               DistanceToSegment(z.position, path.corners[k - 1], path.corners[k]));
        // From there the hero could shoot back.
        const Vec3 aim = z.position + Vec3::Up();
        RaycastHit los;
        if (Physics::Raycast(hit.position, aim - hit.position, los, Hero::RAY_LENGTH, sight) &&
            los.gameObject && los.gameObject->CompareTag("Enemy"))
          shootable = true;
      }
      float score =
          std::min(endDistance, 8.0f) * 1.5f + std::min(clearance, 3.0f) * 2 - length * 0.3f;
      if (clearance < 1.5f) score -= 20;  // the way runs through them
      if (shootable) score += 3;
      for (Vec3 t : tombs)
        if (Distance(t, hit.position) < 4) score -= 6;                         // zombies rise there
      if (memory_.InDeadEnd(hit.position)) score -= settings_.deadEndPenalty;  // a trap
      if (score <= bestScore) continue;
      std::optional<Vec2> tap = view.FloorTap(hit.position);
      if (!tap) continue;
      bestScore = score;
      bestPoint = hit.position;
      bestTap = *tap;
    }
  }
  if (bestScore == -kInf) return false;
  Tap(bestTap);
  retreatedAt_ = now;
  walk_ = Walk{bestPoint, bestPoint, now, from, now, -1};
  return true;
}

std::optional<Vec3> AutoPlayer::ChooseGoal(BotView& view, double now, int& place) {
  place = -1;
  const Vec3 from = view.heroPosition;
  // The nearest tomb seen and still standing; tombs stand off the walkable ground, so the walk
  // goes to the ground next to it.
  float best = kInf;
  std::optional<Vec3> goal;
  for (GameObject* tomb : memory_.KnownTombs()) {
    NavMeshHit near;
    if (!Navigation::SamplePosition(tomb->transform().Position(), near, kTombReach)) continue;
    const float length = PathLength(from, near.position);
    if (length < best) {
      best = length;
      goal = near.position;
    }
  }
  if (goal) return goal;

  // Else explore: never-seen places first, nearest first; then the ones seen longest ago. A
  // place being walked to is kept until it is reached or given up: the scores change as the
  // hero walks, and switching back and forth between two places would keep him where he is.
  std::vector<BotMemory::Place>& places = memory_.Places();
  if (walk_ && walk_->place >= 0 && walk_->place < static_cast<int>(places.size())) {
    const BotMemory::Place& p = places[static_cast<size_t>(walk_->place)];
    if (p.blockedUntil <= now && Distance(from, p.position) >= kArrived * 2) {
      place = walk_->place;
      return p.position;
    }
  }
  float bestScore = kInf;
  for (size_t i = 0; i < places.size(); ++i) {
    const BotMemory::Place& p = places[i];
    if (p.blockedUntil > now) continue;
    const float d = Distance(from, p.position);
    if (d < kArrived * 2) continue;  // here already
    const float score = p.lastSeen < 0 ? d - 1000 : d - static_cast<float>(now - p.lastSeen) * 0.5f;
    if (score >= bestScore) continue;
    bestScore = score;
    place = static_cast<int>(i);
  }
  if (place < 0) return std::nullopt;
  return places[static_cast<size_t>(place)].position;
}

bool AutoPlayer::WalkToward(BotView& view, Vec3 goal, int place, double now) {
  const Vec3 from = view.heroPosition;
  if (walk_ && Distance(walk_->goal, goal) < kSameGoal) {
    // Stalled: give the place up for a while.
    if (now - walk_->progressTime > kStallTime) {
      if (Distance(from, walk_->progressAt) < kStallDistance) {
        if (walk_->place >= 0 && walk_->place < static_cast<int>(memory_.Places().size()))
          memory_.Places()[static_cast<size_t>(walk_->place)].blockedUntil = now + kBlockTime;
        walk_.reset();
        return false;
      }
      walk_->progressAt = from;
      walk_->progressTime = now;
    }
    if (Distance(from, walk_->tapped) > kArrived && now - walk_->tappedAt < kWalkRetap)
      return false;  // on the way
  } else {
    walk_ = Walk{goal, goal, 0, from, now, place};
  }

  NavMeshPath path;
  if (!Navigation::CalculatePath(from, goal, path) || path.corners.size() < 2) return false;
  const float length = path.Length();
  // The farthest point along the path, up to walkAhead, that a tap can reach. A wall may hide
  // the path itself from the camera: then a point of the same corridor next to it will do.
  for (float ahead = std::min(length, settings_.walkAhead); ahead > 0.5f; ahead -= 1.0f) {
    const Vec3 point = PointAlong(path.corners, ahead);
    std::optional<Vec2> tap = view.FloorTap(point);
    Vec3 tapped = point;
    for (int k = 0; !tap && k < 16; ++k) {
      const float a = std::numbers::pi_v<float> * static_cast<float>(k % 8) / 4;
      const float r = k < 8 ? 1.2f : 2.4f;
      NavMeshHit near;
      if (!Navigation::SamplePosition(point + Vec3{std::cos(a) * r, 0, std::sin(a) * r}, near,
                                      0.5f))
        continue;
      // As far along the way as the point it stands for, not across a wall from it.
      if (std::abs(PathLength(from, near.position) - ahead) > r + 1) continue;
      tap = view.FloorTap(near.position);
      tapped = near.position;
    }
    if (!tap) continue;
    Tap(*tap);
    walk_->tapped = tapped;
    walk_->tappedAt = now;
    return true;
  }
  return false;
}

bool AutoPlayer::UsePowerup(const BotView& view, const std::vector<BotView::Thing>& threats) {
  // The buttons show only while one is held; after any use all three wait bars run down first.
  if (view.PowerupsWaiting()) return false;
  auto press = [this](const char* path) {
    std::string why;
    std::optional<Vec2> p = UiHit::PressPoint(path, why);
    if (p) Tap(*p);
    return p.has_value();
  };
  if (view.hero->m_health <= 1 && press("HUD/Medkit")) return true;
  int close = 0;
  float nearest = kInf;
  Vec3 centre;
  for (const BotView::Thing& z : threats)
    if (z.distance < settings_.powerupCrowdDistance) {
      ++close;
      nearest = std::min(nearest, z.distance);
      centre = centre + z.position;
    }
  if (close < settings_.crowdSize) return false;
  if (press("HUD/Drugs")) return true;
  // The grenade flies along the hero's facing: only at a crowd in front, not at his feet.
  centre = centre / static_cast<float>(close);
  Vec3 toCrowd = centre - view.heroPosition;
  toCrowd.y = 0;
  const Vec3 facing = view.hero->transform().Forward();
  const bool ahead = toCrowd.Length() > 0.1f && Dot(toCrowd.Normalized(), facing) > 0.7f;
  return ahead && nearest >= settings_.grenadeMinDistance && press("HUD/Grenade");
}

void AutoPlayer::Tap(Vec2 screen) {
  Input::Tap(screen);
  ++taps_;
}

}  // namespace ts
